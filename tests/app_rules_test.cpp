// The programs' portable rules: the interface language, the tray menu and where its popup opens,
// the site dialog's Save, and what the window does when the clock moves.
#include <gtest/gtest.h>

#include "app/clock_events.h"
#include "app/command_buttons.h"
#include "app/language_rule.h"
#include "app/popup_placement.h"
#include "app/site_file_path.h"
#include "app/site_dialog_rules.h"
#include "app/tray_menu.h"
#include "app/window_size.h"
#include "tests/support/app_state_scope.h"
#include "tests/support/window_recorder.h"

namespace {

// The rows tie the rule to the low ten bits of a Windows language id, which hold the primary
// language: 0x080A, 0x000A and 0x0C0A all leave 0x0A, Spanish, while 0x0403 leaves 0x03 and 0x0416
// leaves 0x16. A preferred language outranks the default, so Catalan preferred over a Spanish
// default gives false; the default counts only when the preferred value is 0.
TEST(LanguageRule, PrimarySpanishOfTheFirstPreferredLanguageDecides) {
    constexpr std::uint16_t English = 1033;
    // 3082 is 0x0C0A, whose low ten bits are 0x0A. The Argentine default 0x2C0A leaves the same
    // 0x0A, so comparing whole ids with this constant would fail that row.
    constexpr std::uint16_t Spanish = 3082;
    const struct {
        const char* label;
        std::uint16_t defaultLanguage;
        // Wider than a language id because an LCID carries a sort id above its low 16 bits;
        // 0x0001040A has bit 16 set and must still count as 0x040A.
        std::uint32_t firstPreferred;  // LocaleNameToLCID of the first preferred name; 0 = none
        bool spanish;
    } cases[] = {
        {"es-MX preferred", English, 0x080A, true},
        {"es (neutral) preferred", English, 0x000A, true},
        {"es-ES preferred", English, 0x0C0A, true},
        {"ca-ES preferred", Spanish, 0x0403, false},
        {"pt-BR preferred", Spanish, 0x0416, false},
        {"query failed, Spanish default", Spanish, 0, true},
        {"query failed, English default", English, 0, false},
        {"query failed, Spanish (Argentina) default", 0x2C0A, 0, true},
        {"sort bits above the language id are ignored", English, 0x0001040A, true},
    };
    // The label names the failing row, and EXPECT instead of ASSERT lets the remaining rows run
    // after a failure.
    for (const auto& c : cases) EXPECT_EQ(spanishInterface(c.defaultLanguage, c.firstPreferred), c.spanish) << c.label;
}

// The Linux program's inputs to the same rule: which variable names the preferred language, and
// what a POSIX locale name counts as.
TEST(LanguageRule, LinuxEnvironmentNamesThePreferredLanguage) {
    // A null pointer stands for an unset variable. An empty LANGUAGE or LC_ALL is passed over like
    // an unset one, as the rows with "" show. Of LANGUAGE only the first entry counts: "en_GB:es"
    // is not Spanish, and ":es" does not fall through to its second entry.
    const struct {
        const char* label;
        const char* language;
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        bool spanish;
    } cases[] = {
        {"LANG alone", nullptr, nullptr, nullptr, "es_ES.UTF-8", true},
        {"LANGUAGE's first entry before LANG", "en_GB:es", nullptr, nullptr, "es_ES.UTF-8", false},
        {"LANGUAGE's first entry is Spanish", "es_MX:en", nullptr, nullptr, "en_US.UTF-8", true},
        {"empty LANGUAGE is skipped", "", nullptr, nullptr, "es_AR.UTF-8", true},
        {"LANGUAGE with an empty first entry", ":es", "en_US.UTF-8", nullptr, nullptr, false},
        {"LC_ALL before LC_MESSAGES", nullptr, "es_ES.UTF-8", "en_US.UTF-8", "en_US.UTF-8", true},
        {"LC_MESSAGES before LANG", nullptr, "", "es_CL.UTF-8", "de_DE.UTF-8", true},
        {"Catalan is not Spanish", nullptr, nullptr, nullptr, "ca_ES.UTF-8", false},
        {"Portuguese of Brazil", nullptr, nullptr, nullptr, "pt_BR.UTF-8", false},
        {"a neutral name", "es", nullptr, nullptr, nullptr, true},
        {"a modifier", nullptr, nullptr, nullptr, "es_ES@euro", true},
        {"the C locale", nullptr, "C.UTF-8", nullptr, "es_ES.UTF-8", false},
        {"POSIX", nullptr, nullptr, nullptr, "POSIX", false},
        {"nothing set", nullptr, nullptr, nullptr, nullptr, false},
        {"Asturian, a three-letter code", nullptr, nullptr, nullptr, "ast_ES.UTF-8", false},
    };
    for (const auto& c : cases) {
        // The four arguments have the same type, so a swapped pair would compile; their order here
        // follows the fields of the table.
        const std::string_view name = firstPreferredLocaleName(c.language, c.lcAll, c.lcMessages, c.lang);
        // The default is English in every row, so a true result can come only from the locale
        // name. "ast_ES.UTF-8" guards against taking a longer language code for Spanish, and
        // "es_ES@euro" against tripping over a modifier.
        EXPECT_EQ(spanishInterface(EnglishUnitedStatesLanguage, localeIdOfPosixName(name)), c.spanish) << c.label;
    }
}

// The wanted corner is x = pointer x and y = pointer y minus height, then limited to the work
// area. For the tray icon, 1890 becomes 1920 - 165 = 1755, and 1060 - 120 = 940 becomes 1040 - 120
// = 920. When the popup is larger than the area the left and top edges win, giving {0, 0} and not
// a negative corner.
TEST(PopupPlacement, BottomLeftAtThePointerPushedIntoTheWorkArea) {
    const ScreenRect primary{0, 0, 1920, 1040};  // a taskbar of 40 pixels at the bottom
    const struct {
        const char* label;
        ScreenPoint pointer;
        int width, height;
        // The fields are left, top, right and bottom in screen coordinates, not a size: on the
        // monitor left of the primary the right edge is 0, so a popup 165 wide goes to x = -165.
        // Coordinates may be negative, so limiting to zero instead of to these edges would be
        // wrong.
        ScreenRect work;
        ScreenPoint expected;
    } cases[] = {
        {"room everywhere", {500, 600}, 165, 120, primary, {500, 480}},
        {"tray icon at the bottom right", {1890, 1060}, 165, 120, primary, {1755, 920}},
        {"pointer above the popup's height", {10, 50}, 165, 120, primary, {10, 0}},
        {"popup larger than the work area", {300, 300}, 2000, 1200, primary, {0, 0}},
        {"secondary monitor left of the primary", {-100, 700}, 165, 120, {-1280, 0, 0, 1024}, {-165, 580}},
        {"secondary monitor above, pointer on its left edge", {-5, -300}, 165, 120, {0, -1024, 1280, 0}, {0, -420}},
        {"exactly fits at the corner", {1755, 1040}, 165, 120, primary, {1755, 920}},
    };
    for (const auto& c : cases) {
        const ScreenPoint p = popupPosition(c.pointer, c.width, c.height, c.work);
        EXPECT_EQ(p.x, c.expected.x) << c.label;
        EXPECT_EQ(p.y, c.expected.y) << c.label;
    }
}

// Colours of the window's buttons: the active mode button light with dark text, the others dark
// with light text, a pressed button in its own fill.
// The window never opens, nor can be dragged, larger than the work area of its monitor.
TEST(WindowSize, ScaledToTheDisplayAndLimitedToTheWorkArea) {
    // The 96 dpi sizes are multiplied by the scale, fractions dropped, and width and height are
    // then limited separately. At 1.5 the minimum width is 825 * 1.5 = 1237.5, so 1237. At 1.25 on
    // 1366 x 768 the first width is 1287, but the height 742 * 1.25 = 927.5 is cut to 768.
    const struct {
        const char* label;
        float scale;
        // Already in device pixels, so the scale does not apply to it: at 1.25 the limit stays
        // 768.
        WindowSize work;
        WindowSize first;
        WindowSize minimum;
    } cases[] = {
        {"96 dpi on a large screen", 1.0f, {1920, 1160}, {1030, 742}, {825, 620}},
        {"96 dpi on a 1024 x 700 work area", 1.0f, {1024, 700}, {1024, 700}, {825, 620}},
        {"144 dpi", 1.5f, {2560, 1400}, {1545, 1113}, {1237, 930}},
        {"120 dpi on a 1366 x 768 screen", 1.25f, {1366, 768}, {1287, 768}, {1031, 768}},
        {"120 dpi above a taskbar", 1.25f, {1366, 728}, {1287, 728}, {1031, 728}},
        {"a work area smaller than the 96 dpi minimum", 1.0f, {800, 600}, {800, 600}, {800, 600}},
    };
    for (const auto& c : cases) {
        const WindowSize first = firstWindowSize(c.scale, c.work);
        // The minimum obeys the same limit, since a minimum above the work area would force the
        // window past it: at 1.25, 620 * 1.25 = 775 becomes 768, or 728 above a taskbar.
        const WindowSize minimum = minimumWindowSize(c.scale, c.work);
        EXPECT_EQ(first.width, c.first.width) << c.label;
        EXPECT_EQ(first.height, c.first.height) << c.label;
        EXPECT_EQ(minimum.width, c.minimum.width) << c.label;
        EXPECT_EQ(minimum.height, c.minimum.height) << c.label;
    }
}

// Fill and text are decided separately. A press replaces the fill whatever the mode, while the
// text colour still follows the mode: pressed in Tonight, TonightCommand keeps dark text and
// LiveSkyCommand keeps light text. Commands that are not a mode are never expected in the active
// fill.
TEST(CommandButtons, ColoursFollowTheModeAndThePress) {
    constexpr Argb Pressed = 0xFF5E9187, Active = 0xFF9FD6C3, Normal = 0xFF1E383C;
    constexpr Argb DarkText = 0xFF122A2B, LightText = 0xFFE2EFE4;
    const struct {
        int id;
        SkyMode mode;
        bool pressed;
        Argb fill, text;
    } cases[] = {
        {LiveSkyCommand, SkyMode::LiveSky, false, Active, DarkText},
        {TonightCommand, SkyMode::LiveSky, false, Normal, LightText},
        {LiveSkyCommand, SkyMode::Tonight, false, Normal, LightText},
        {TonightCommand, SkyMode::Tonight, false, Active, DarkText},
        {TonightCommand, SkyMode::Tonight, true, Pressed, DarkText},
        {LiveSkyCommand, SkyMode::Tonight, true, Pressed, LightText},
        {SetCoordinatesCommand, SkyMode::LiveSky, false, Normal, LightText},
        {FullSkyCommand, SkyMode::Tonight, false, Normal, LightText},
        {GuideCommand, SkyMode::LiveSky, true, Pressed, LightText},
    };
    for (const auto& c : cases) {
        const ButtonColours colours = buttonColours(c.id, c.mode, c.pressed);
        EXPECT_EQ(colours.fill, c.fill) << "command " << c.id << " pressed " << c.pressed;
        EXPECT_EQ(colours.text, c.text) << "command " << c.id << " pressed " << c.pressed;
    }
}

// QuitCommand and NightVisionCommand both run without bringing up the window first. Ids that the
// tray does not offer, among them 0 and valid commands such as PrintCommand, must give Nothing, so
// a stray id cannot start a command.
TEST(TrayMenu, ChoosingACommandShowsTheWindowFirstExceptForQuit) {
    const struct {
        int id;
        TrayChoice expected;
    } cases[] = {
        {LiveSkyCommand, TrayChoice::ShowThenRun},       {TonightCommand, TrayChoice::ShowThenRun},
        {SetCoordinatesCommand, TrayChoice::ShowThenRun}, {QuitCommand, TrayChoice::RunAtOnce},
        {NightVisionCommand, TrayChoice::RunAtOnce},     {PrintCommand, TrayChoice::Nothing},
        {2, TrayChoice::Nothing} /* dismissed */,        {FullSkyCommand, TrayChoice::Nothing},
        {GuideCommand, TrayChoice::Nothing},             {0, TrayChoice::Nothing},
    };
    for (const auto& c : cases) EXPECT_EQ(trayChoice(c.id), c.expected) << "command " << c.id;
    // Ties the rule to the menu's own list: a command added to TrayMenuCommands without a choice
    // in trayChoice fails here, even if the table above was not extended.
    for (const int id : TrayMenuCommands) EXPECT_NE(trayChoice(id), TrayChoice::Nothing) << "menu command " << id;
}

// The table crosses the three events with both dialog states. An open dialog changes the answer to
// Activate and MenuRequest alike, so no menu opens over it, but Other stays without effect and
// does not raise the dialog.
TEST(TrayMenu, AClickWhileAModalDialogIsOpenOnlyRaisesTheDialog) {
    const struct {
        TrayEvent event;
        bool modalDialogOpen;
        TrayResponse expected;
    } cases[] = {
        {TrayEvent::Activate, false, TrayResponse::ShowWindow},    {TrayEvent::MenuRequest, false, TrayResponse::OpenMenu},
        {TrayEvent::Activate, true, TrayResponse::RaiseDialog},    {TrayEvent::MenuRequest, true, TrayResponse::RaiseDialog},
        {TrayEvent::Other, false, TrayResponse::Nothing},          {TrayEvent::Other, true, TrayResponse::Nothing},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(trayResponse(c.event, c.modalDialogOpen), c.expected)
            << "event " << static_cast<int>(c.event) << (c.modalDialogOpen ? " with a dialog open" : "");
    }
}

// Save checks the latitude first, stores only two good fields, and changes the state only when
// the store took the value.
TEST(SiteSave, OnlyAStoredValueChangesTheState) {
    // The starting site differs from the values typed in the rejected rows, so a partial change
    // would show: with longitude "-180.5" the latitude "10" is good, yet the site must keep
    // 51.4779.
    const ObservingSite example{51.4779, 0.0};
    const struct {
        const char* label;
        // Typed text as the user leaves it: a decimal comma and surrounding spaces are accepted,
        // so "45,5" reads as 45.5 and " -73.25 " as -73.25.
        const wchar_t* latitude;
        const wchar_t* longitude;
        // Set only in a row whose two fields are good, so the refusal of the store is the sole
        // cause of NotStored.
        bool storeRefuses;
        SiteSaveOutcome expected;
        ObservingSite saved;  // the site afterwards
    } cases[] = {
        {"both good", L"45,5", L" -73.25 ", false, SiteSaveOutcome::Saved, {45.5, -73.25}},
        {"bounds included", L"-90", L"180", false, SiteSaveOutcome::Saved, {-90.0, 180.0}},
        {"both bad: the latitude is named", L"91", L"x", false, SiteSaveOutcome::LatitudeRejected, example},
        {"longitude bad", L"10", L"-180.5", false, SiteSaveOutcome::LongitudeRejected, example},
        {"empty latitude", L"", L"0", false, SiteSaveOutcome::LatitudeRejected, example},
        {"the store refuses", L"10", L"20", true, SiteSaveOutcome::NotStored, example},
    };
    for (const auto& c : cases) {
        AppStateScope scope;
        // The state is set again for each row, with values a successful save must change: the
        // example flag starts true and the day key starts non-empty. Starting with an empty key
        // would make the later check of the cleared cache pass without proving anything.
        appState.site = example;
        appState.siteIsExample = true;
        appState.evening.dayKey = L"cached day";
        // The record is cleared before storeRefuses is set, because clearing it afterwards would
        // drop the refusal. It also restarts the write count, which is checked per row.
        windowServiceRecord = {};
        windowServiceRecord.storeRefuses = c.storeRefuses;

        EXPECT_EQ(saveTypedSite(c.latitude, c.longitude), c.expected) << c.label;
        const bool saved = c.expected == SiteSaveOutcome::Saved;
        EXPECT_EQ(appState.site.latitude, c.saved.latitude) << c.label;
        EXPECT_EQ(appState.site.longitude, c.saved.longitude) << c.label;
        EXPECT_EQ(appState.siteIsExample, !saved) << c.label;
        EXPECT_EQ(appState.evening.dayKey.empty(), saved) << c.label;  // the next Tonight paint searches again
        // A refused write is not counted either, so the count is 0 for NotStored as well as for
        // the rejected fields.
        EXPECT_EQ(windowServiceRecord.storeWrites, saved ? 1 : 0) << c.label;
        if (saved) {
            // Compared through encodeSiteValue, so this test checks which site was stored without
            // fixing the text format.
            EXPECT_EQ(windowServiceRecord.storedValue, encodeSiteValue(c.saved)) << c.label;
        }
    }
}

// An absolute XDG_CONFIG_HOME is used and needs no HOME. If it is unset, empty or relative, the
// path falls back to .config under HOME, which must be absolute too: "cfg" with "home" gives an
// empty path, the sign that there is no place for the file.
TEST(SiteFilePath, TheConfigurationFolderOfTheEnvironment) {
    const struct {
        const char* xdgConfigHome;
        const char* home;
        const char* expected;
    } cases[] = {
        {"/home/ana/.cfg", "/home/ana", "/home/ana/.cfg/orlendis/observer"},
        {nullptr, "/home/ana", "/home/ana/.config/orlendis/observer"},
        {"", "/home/ana", "/home/ana/.config/orlendis/observer"},
        {"relative/cfg", "/home/ana", "/home/ana/.config/orlendis/observer"},  // only an absolute path counts
        {"/cfg", nullptr, "/cfg/orlendis/observer"},
        {nullptr, nullptr, ""},
        {"cfg", "home", ""},
    };
    for (const auto& c : cases) {
        // Null is printed as "(unset)", which keeps an unset variable apart from an empty one in
        // the message.
        EXPECT_EQ(siteFilePath(c.xdgConfigHome, c.home), c.expected)
            << (c.xdgConfigHome ? c.xdgConfigHome : "(unset)") << " " << (c.home ? c.home : "(unset)");
    }
}

}  // namespace

// A refresh tick does nothing while the window is hidden and never clears the evening cache. A set
// clock clears the cache and rereads the locale even when hidden, since the cached evening may no
// longer fit the new time; only the repaint depends on the window being shown.
TEST(ClockEvents, ASetClockClearsTheEveningWhetherShownOrNotAndOnlyAShownWindowRepaints) {
    struct Case {
        ClockEvent event;
        bool shown;
        // The braces in the table fill clearEveningCache, readLocaleAgain and repaint in that
        // order, so reordering those members would silently change what the rows mean.
        ClockResponse expected;
    };
    const Case cases[] = {
        {ClockEvent::RefreshTick, true, {false, true, true}},
        {ClockEvent::RefreshTick, false, {false, false, false}},
        {ClockEvent::WallClockSet, true, {true, true, true}},
        {ClockEvent::WallClockSet, false, {true, true, false}},
    };
    for (const Case& c : cases) {
        const ClockResponse response = respondToClock(c.event, c.shown);
        // The trace lasts for one pass of the loop and adds the event and visibility to a failure
        // of any of the three checks below, which carry no message of their own.
        SCOPED_TRACE(testing::Message() << "event " << static_cast<int>(c.event) << ", shown " << c.shown);
        EXPECT_EQ(response.clearEveningCache, c.expected.clearEveningCache);
        EXPECT_EQ(response.readLocaleAgain, c.expected.readLocaleAgain);
        EXPECT_EQ(response.repaint, c.expected.repaint);
    }
}
