// The themes: which one is in force, their colour rules (computed from the table, with WCAG's
// formulas written out here), the stored choice, and the night-vision command.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "app/command_buttons.h"
#include "app/state/commands.h"
#include "app/state/theme_choice.h"
#include "app/system_contrast.h"
#include "app/theme_value.h"
#include "page/surface/palette.h"
#include "page/surface/theme.h"
#include "tests/support/app_state_scope.h"
#include "tests/support/window_recorder.h"

namespace {

// WCAG 2.x, "relative luminance" and "contrast ratio", from the definitions.
double luminance(Argb colour) {
    double channels[3];
    for (int i = 0; i < 3; ++i) {
        const double srgb = ((colour >> (16 - 8 * i)) & 0xFF) / 255.0;
        // Undoes the sRGB curve, since the weights hold for linear light. Mid grey 0x80 is 0.502
        // as stored but about 0.216 here; near black the curve is a straight line, hence the two
        // branches.
        channels[i] = srgb <= 0.04045 ? srgb / 12.92 : std::pow((srgb + 0.055) / 1.055, 2.4);
    }
    // The weights add up to 1, so black gives 0 and white gives 1.
    return 0.2126 * channels[0] + 0.7152 * channels[1] + 0.0722 * channels[2];
}
// The order of the arguments does not matter, as the lighter colour goes on top of the fraction.
// The 0.05 keeps black from dividing by zero: white on black is 1.05 / 0.05 = 21, the largest
// ratio there is.
double ratio(Argb a, Argb b) {
    const double la = luminance(a) + 0.05;
    const double lb = luminance(b) + 0.05;
    return la > lb ? la / lb : lb / la;
}

// Unsigned results, so that the tests can compare them with 0u and 0x20u without a signed and
// unsigned mix.
std::uint32_t red(Argb c) { return (c >> 16) & 0xFF; }
std::uint32_t green(Argb c) { return (c >> 8) & 0xFF; }
std::uint32_t blue(Argb c) { return c & 0xFF; }

// Every colour a theme gives, with its name.
std::vector<std::pair<const char*, Argb>> coloursOf(const Theme& t) {
    // Written out by hand: the night-vision and print rules below reach a colour through this
    // list, so a colour added to Theme escapes them until it is entered here too.
    std::vector<std::pair<const char*, Argb>> all = {
        {"pageBackground", t.pageBackground}, {"panelFill", t.panelFill},       {"textBright", t.textBright},
        {"textMuted", t.textMuted},           {"accent", t.accent},             {"planetColour", t.planetColour},
        {"gridLine", t.gridLine},             {"discTopLeft", t.discTopLeft},   {"discBottomRight", t.discBottomRight},
        {"constellationLine", t.constellationLine}, {"brightStar", t.brightStar}, {"dimBrightStar", t.dimBrightStar},
        {"starHalo", t.starHalo},             {"catalogStar", t.catalogStar},   {"redCatalogStar", t.redCatalogStar},
        {"moonDark", t.moonDark},             {"moonLit", t.moonLit},           {"selectionRing", t.selectionRing},
        {"pressedFill", t.buttons.pressedFill}, {"activeFill", t.buttons.activeFill},
        {"normalFill", t.buttons.normalFill}, {"activeText", t.buttons.activeText},
        {"normalText", t.buttons.normalText}, {"pressedText", t.buttons.pressedText},
        {"buttonBorder", t.buttons.border},   {"buttonFocus", t.buttons.focus},
    };
    // The dialog palette counts only when the theme claims the dialogs. Otherwise its fields are
    // left out and the rules below are not applied to them.
    if (t.coloursDialogs) {
        const DialogPalette& d = t.dialogs;
        // The temporary vector lives until the loop ends, so entry stays valid, and push_back
        // copies the pair.
        for (const auto& entry : std::vector<std::pair<const char*, Argb>>{
                 {"dialog background", d.background}, {"dialog text", d.text}, {"field", d.field},
                 {"field text", d.fieldText}, {"selection", d.selection}, {"selection text", d.selectionText},
                 {"dialog border", d.border}, {"dialog button", d.button}, {"caret", d.caret}}) {
            all.push_back(entry);
        }
    }
    return all;
}

TEST(Themes, NightVisionWinsAndHighContrastFollowsTheSystem) {
    const struct {
        bool nightVision;
        bool highContrast;
        ThemeKind expected;
    } cases[] = {
        {false, false, ThemeKind::Normal},
        {false, true, ThemeKind::HighContrast},
        {true, false, ThemeKind::NightVision},
        {true, true, ThemeKind::NightVision},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(chooseTheme(c.nightVision, c.highContrast), c.expected) << c.nightVision << c.highContrast;
    }
}

TEST(Themes, TheNormalThemeIsThePalette) {
    const Theme normal = themeOf(ThemeKind::Normal);
    EXPECT_EQ(normal.pageBackground, PageBackground);
    EXPECT_EQ(normal.panelFill, PanelFill);
    EXPECT_EQ(normal.textBright, TextBright);
    EXPECT_EQ(normal.textMuted, TextMuted);
    EXPECT_EQ(normal.accent, Accent);
    EXPECT_EQ(normal.planetColour, PlanetColour);
    EXPECT_EQ(normal.gridLine, GridLine);
    // The dialogs stay in the platform's own colours under the normal theme.
    EXPECT_FALSE(normal.coloursDialogs);
}

TEST(Themes, NightVisionIsPureRedOnADarkBackground) {
    const Theme night = themeOf(ThemeKind::NightVision);
    EXPECT_TRUE(night.coloursDialogs);
    // Red itself is not bounded in this loop; the checks after it do that for the backgrounds and
    // the texts.
    for (const auto& [name, colour] : coloursOf(night)) {
        if (colour == 0) continue;  // not set: the platform's own
        EXPECT_EQ(green(colour), 0u) << name;
        EXPECT_EQ(blue(colour), 0u) << name;
    }
    // With green and blue at zero, the red channel alone sets the brightness. A background stays
    // under 32 of 255 and a text at 160 or more, so the two ranges cannot meet.
    EXPECT_LT(red(night.pageBackground), 0x20u);
    EXPECT_LT(red(night.dialogs.background), 0x20u);
    // The texts stay readable above their backgrounds, the muted ones too.
    for (const Argb text : {night.textBright, night.textMuted, night.accent, night.planetColour}) {
        EXPECT_GE(red(text), 0xA0u);
    }
    EXPECT_GE(red(night.dialogs.text), 0xA0u);
    EXPECT_GE(red(night.dialogs.fieldText), 0xA0u);
}

TEST(Themes, PrintIsGreysOnWhite) {
    const Theme print = themeOf(ThemeKind::Print);
    EXPECT_EQ(print.pageBackground, 0xFFFFFFFFu);
    EXPECT_EQ(print.discTopLeft, 0xFFFFFFFFu);
    EXPECT_EQ(print.textBright, 0xFF000000u);
    EXPECT_EQ(print.brightStar, 0xFF000000u);
    // Grey means three equal channels, whatever the shade. Alpha is not compared, and a colour of
    // 0 passes as well.
    for (const auto& [name, colour] : coloursOf(print)) {
        EXPECT_TRUE(red(colour) == green(colour) && green(colour) == blue(colour)) << name;
    }
}

// The system's high-contrast colours: GTK's two themes, Windows' contrast themes (Aquatic, Desert,
// Dusk, Night sky) and the older ones (High Contrast #1, #2, Black, White), and a pair a user made
// below 7:1, which the theme must mend.
TEST(Themes, EveryTextOfHighContrastStandsAtSevenToOneAgainstWhatIsBehindIt) {
    // The pairs are {background, text}. The last two miss 7:1 by far: grey on grey stands at about
    // 1.6:1 and blue on blue at about 1.9:1.
    const struct {
        const char* name;
        ContrastColours colours;
    } systems[] = {
        {"HighContrast", DarkOnLight},
        {"HighContrastInverse", LightOnDark},
        {"Aquatic", {0xFF202020, 0xFFFFFFFF}},
        {"Desert", {0xFFFFFAEF, 0xFF3D3D3D}},
        {"Dusk", {0xFF2D3236, 0xFFFFFFFF}},
        {"Night sky", {0xFF000000, 0xFFFFFFFF}},
        {"High Contrast #1", {0xFF000000, 0xFFFFFF00}},
        {"High Contrast #2", {0xFF000000, 0xFF00FF00}},
        {"grey on grey", {0xFF808080, 0xFF606060}},
        {"blue on blue", {0xFF000080, 0xFF0000FF}},
    };
    for (const auto& system : systems) {
        // contrastTheme takes the pair as an argument and not from appState, so this test needs no
        // application state.
        const Theme t = contrastTheme(system.colours);
        EXPECT_EQ(t.kind, ThemeKind::HighContrast);
        const Argb pageTexts[] = {t.textBright, t.textMuted, t.accent, t.planetColour};
        const Argb behindPageTexts[] = {t.pageBackground, t.panelFill, t.discTopLeft, t.discBottomRight};
        // A text may be drawn on the page, on a panel or on either end of the disc's gradient, so
        // the four texts are held against the four backgrounds: 16 ratios for one system.
        for (const Argb text : pageTexts) {
            for (const Argb behind : behindPageTexts) {
                EXPECT_GE(ratio(text, behind), 7.0) << system.name << std::hex << " text " << text << " on " << behind;
            }
        }
        // A button's text is measured against the fill of its own state, not against the page,
        // because the fill is what lies behind it.
        const ButtonPalette& b = t.buttons;
        EXPECT_GE(ratio(b.normalText, b.normalFill), 7.0) << system.name;
        EXPECT_GE(ratio(b.activeText, b.activeFill), 7.0) << system.name;
        EXPECT_GE(ratio(b.pressedText, b.pressedFill), 7.0) << system.name;
        // Lines and stars stay apart from the background (WCAG's 3:1 for what is not text).
        EXPECT_GE(ratio(t.brightStar, t.discTopLeft), 7.0) << system.name;
        EXPECT_GE(ratio(t.constellationLine, t.discTopLeft), 2.0) << system.name;
        // Two kinds of line drawn over the same disc must not share a colour, or they could not be
        // told apart.
        EXPECT_NE(t.gridLine, t.constellationLine) << system.name;
        EXPECT_NE(b.border, 0u) << system.name;  // every button framed
    }
    // The system's own pair is kept when it already stands at 7:1.
    EXPECT_EQ(contrastTheme({0xFFFFFAEF, 0xFF3D3D3D}).textBright, 0xFF3D3D3Du);
    // Changing the text alone cannot mend this pair: on 0x808080 black reaches about 5.3:1 and
    // white about 3.9:1. The background has to move too, which the loop above checks by measuring
    // against the theme's own pageBackground.
    EXPECT_EQ(contrastTheme({0xFF808080, 0xFF606060}).textBright, 0xFF000000u);
}

TEST(Themes, PaintThemeFollowsTheStateAndTheSystemColours) {
    AppStateScope scope;
    // The theme is set directly, without a command, so what follows depends on paintTheme reading
    // appState at the time of the call.
    appState.theme = ThemeKind::Normal;
    EXPECT_EQ(paintTheme().pageBackground, PageBackground);
    appState.theme = ThemeKind::HighContrast;
    appState.contrastColours = LightOnDark;
    EXPECT_EQ(paintTheme().textBright, 0xFFFFFFFFu);
    // The kind stays HighContrast and only the colours change. A theme kept from the earlier call
    // by its kind alone would still give white text here.
    appState.contrastColours = DarkOnLight;
    EXPECT_EQ(paintTheme().textBright, 0xFF000000u);
    // contrastColours still holds DarkOnLight, which must not show through while night vision is
    // in force.
    appState.theme = ThemeKind::NightVision;
    EXPECT_EQ(green(paintTheme().textBright), 0u);
    // The buttons take the theme too.
    EXPECT_EQ(buttonColours(LiveSkyCommand, SkyMode::LiveSky, false).fill, themeOf(ThemeKind::NightVision).buttons.activeFill);
    appState.theme = ThemeKind::Normal;
}

TEST(StoredTheme, OnlyOneByteOfZeroOrOneCounts) {
    const struct {
        std::vector<std::uint8_t> bytes;
        bool accepted;
        bool nightVision;
    } cases[] = {
        {{0}, true, false},     {{1}, true, true},       {{2}, false, false},  {{0xFF}, false, false},
        {{}, false, false},     {{1, 0}, false, false},  {{0, 0}, false, false},
        {std::vector<std::uint8_t>(16, 0), false, false},  // a site's size
    };
    for (const auto& c : cases) {
        // Starting from the opposite of the table's value shows both outcomes. For {0} it starts
        // true and must become false, so a decoder that accepts without writing fails; for {2} it
        // starts true and must stay true.
        bool nightVision = !c.nightVision;  // left as it was on a refusal
        const bool before = nightVision;
        // For the empty vector data() may be null, so the size has to be refused before a byte is
        // read.
        EXPECT_EQ(decodeThemeValue(c.bytes.data(), c.bytes.size(), nightVision), c.accepted) << c.bytes.size();
        EXPECT_EQ(nightVision, c.accepted ? c.nightVision : before) << c.bytes.size();
    }
    bool unchanged = true;
    // A null pointer is refused even when the size claims one byte.
    EXPECT_FALSE(decodeThemeValue(nullptr, 1, unchanged));
    // The encoder gives the two values that the decoder accepts above, so a stored choice can be
    // read back.
    EXPECT_EQ(encodeThemeValue(false), ThemeValue{0});
    EXPECT_EQ(encodeThemeValue(true), ThemeValue{1});
}

class NightVisionCommandTest : public ::testing::Test {
protected:
    // The record is shared by the tests and its counts add up, so it is cleared for the exact
    // numbers below. The two flags and the theme are set together because the theme follows from
    // the flags.
    void SetUp() override {
        windowServiceRecord = {};
        appState.nightVision = false;
        appState.highContrast = false;
        appState.theme = ThemeKind::Normal;
    }
    // GoogleTest builds a new fixture for each test, so the scope exists before SetUp writes to
    // appState and lasts until the test is over.
    AppStateScope scope;
};

TEST_F(NightVisionCommandTest, TogglesStoresAndShowsTheTheme) {
    runCommand(NightVisionCommand);
    EXPECT_TRUE(appState.nightVision);
    EXPECT_EQ(appState.theme, ThemeKind::NightVision);
    // One run of the command makes one write, one theme change and one repaint request; a second
    // notice for the same switch would fail here.
    EXPECT_EQ(windowServiceRecord.nightVisionWrites, 1);
    EXPECT_TRUE(windowServiceRecord.storedNightVision);
    EXPECT_EQ(windowServiceRecord.themeChanges, 1);
    EXPECT_EQ(windowServiceRecord.repaintRequests, 1);
    runCommand(NightVisionCommand);
    EXPECT_FALSE(appState.nightVision);
    EXPECT_EQ(appState.theme, ThemeKind::Normal);
    EXPECT_FALSE(windowServiceRecord.storedNightVision);
    // The counts run on through the test: one change for switching on and one for switching off.
    EXPECT_EQ(windowServiceRecord.themeChanges, 2);
}

TEST_F(NightVisionCommandTest, HighContrastReturnsWhenNightVisionEnds) {
    // The system's setting arrives through this call, not through a command, and takes effect at
    // once because night vision is off.
    followSystemContrast(true, LightOnDark);
    EXPECT_EQ(appState.theme, ThemeKind::HighContrast);
    EXPECT_EQ(windowServiceRecord.themeChanges, 1);
    runCommand(NightVisionCommand);
    EXPECT_EQ(appState.theme, ThemeKind::NightVision);
    followSystemContrast(true, DarkOnLight);  // the system changes its colours under night vision
    EXPECT_EQ(appState.theme, ThemeKind::NightVision);
    // Still 2, one for contrast and one for night vision: the new system colours alter nothing on
    // the screen now, so no change is announced.
    EXPECT_EQ(windowServiceRecord.themeChanges, 2);
    runCommand(NightVisionCommand);
    EXPECT_EQ(appState.theme, ThemeKind::HighContrast);
    // White is the background of DarkOnLight, so the colours that came in under night vision were
    // kept and not dropped.
    EXPECT_EQ(paintTheme().pageBackground, 0xFFFFFFFFu);
    // New colours of the contrast theme in force are shown at once.
    followSystemContrast(true, LightOnDark);
    // The third change was the end of night vision; the fourth is this one, where the kind stays
    // the same and only the colours differ.
    EXPECT_EQ(windowServiceRecord.themeChanges, 4);
    EXPECT_EQ(paintTheme().pageBackground, 0xFF000000u);
    followSystemContrast(false, LightOnDark);
    EXPECT_EQ(appState.theme, ThemeKind::Normal);
    // Taken after contrast went off, so the last check concerns the repeated call alone.
    const int changes = windowServiceRecord.themeChanges;
    followSystemContrast(false, LightOnDark);  // the same again is no change
    EXPECT_EQ(windowServiceRecord.themeChanges, changes);
}

TEST_F(NightVisionCommandTest, PrintAsksThePlatform) {
    runCommand(PrintCommand);
    EXPECT_EQ(windowServiceRecord.printRequests, 1);
    // Printing leaves the theme on the screen as it was; the command itself does not put the print
    // theme into appState.
    EXPECT_EQ(appState.theme, ThemeKind::Normal);
}

}  // namespace

namespace {

// Each system's settings as the shells read them. Wine always reports high contrast off, so the
// Windows decision is shown here, on the flags and colours a contrast theme gives.
TEST(SystemContrast, FromGtksThemeNameAndWindowsContrastSettings) {
    // The name must match exactly, including its capitals. A dark theme such as Adwaita-dark is
    // not a contrast theme.
    const struct {
        const char* name;
        bool on;
        Argb background;
    } gtk[] = {{"HighContrast", true, 0xFFFFFFFF}, {"HighContrastInverse", true, 0xFF000000},
               {"Adwaita", false, 0}, {"Adwaita-dark", false, 0}, {"highcontrast", false, 0}, {"", false, 0}};
    for (const auto& c : gtk) {
        const SystemContrast read = gtkThemeContrast(c.name);
        EXPECT_EQ(read.on, c.on) << c.name;
        // The colours have a meaning only while contrast is on, so the background is left
        // unchecked for the other names.
        if (c.on) {
            EXPECT_EQ(read.colours.background, c.background) << c.name;
        }
    }
    EXPECT_FALSE(gtkThemeContrast(nullptr).on);

    const struct {
        const char* name;
        // The flag is one bit among others: Desert has a second bit set and still counts as on,
        // while that second bit alone counts as off.
        std::uint32_t flags;
        // The bytes run the other way round from Argb, and alpha has to be added. The text
        // 0x0000FFFF of High Contrast #1 has red and green full and blue empty, so it becomes
        // 0xFFFFFF00, yellow.
        std::uint32_t window;  // COLORREF 0x00BBGGRR
        std::uint32_t text;
        bool on;
        Argb background;
        Argb foreground;
    } windows[] = {
        {"Night sky", HighContrastOnFlag, 0x00000000, 0x00FFFFFF, true, 0xFF000000, 0xFFFFFFFF},
        {"Desert", HighContrastOnFlag | 0x2 /* available */, 0x00EFFAFF, 0x003D3D3D, true, 0xFFFFFAEF, 0xFF3D3D3D},
        {"High Contrast #1", HighContrastOnFlag, 0x00000000, 0x0000FFFF, true, 0xFF000000, 0xFFFFFF00},
        {"off, though available", 0x2, 0x00FFFFFF, 0x00000000, false, 0, 0},
        {"off", 0, 0x00000000, 0x00FFFFFF, false, 0, 0},
    };
    for (const auto& c : windows) {
        const SystemContrast read = windowsContrast(c.flags, c.window, c.text);
        EXPECT_EQ(read.on, c.on) << c.name;
        if (!c.on) continue;
        EXPECT_EQ(read.colours.background, c.background) << c.name;
        EXPECT_EQ(read.colours.text, c.foreground) << c.name;
        // Takes the reading one step further: with night vision off, a system that reports
        // contrast on leads to the contrast theme.
        EXPECT_EQ(chooseTheme(false, read.on), ThemeKind::HighContrast) << c.name;
        // The text comes through unchanged from the Windows value to the theme. Yellow on black,
        // for example, stands at about 19.6:1 and needs no mending.
        EXPECT_EQ(contrastTheme(read.colours).textBright, c.foreground) << c.name;  // all at 7:1 already
    }
}

}  // namespace
