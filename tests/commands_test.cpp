// The user commands: captions, what each does to the state, and where the buttons go.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/state/app_state.h"
#include "app/state/commands.h"
#include "app/state/window_services.h"
#include "tests/support/window_recorder.h"
#include "tests/support/app_state_scope.h"

namespace {

// Compares exactly, with no tolerance: a reset must leave the stored centre untouched, so even a
// rounding difference from recomputing it would count as a failure.
bool sameDirection(Vector3 a, Vector3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

// Each test starts magnified, with a selection and a centre away from the default axis, so a
// command that resets too much or too little shows up. Commands act on the global appState, and
// their effects on the window are read back from windowServiceRecord.
class CommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        appState.mode = SkyMode::LiveSky;
        appState.zoom = 2;
        appState.viewCentre = {0.0, 0.6, 0.8};
        appState.hasSelection = true;
        appState.selection = SkyObject{};
        appState.selection.ref = {ObjectKind::Catalog, 4321};
        appState.dpiScale = 1.0f;
        appState.spanish = false;
        windowServiceRecord = {};
        // Has to follow the reset of the record on the line above, which would otherwise wipe this
        // width. At scale 1.0 it matches the first row of the rectangle table further down.
        windowServiceRecord.clientWidth = 1030;
    }

    // The view was reset: full sky, no selection, but the centre and the selection record kept.
    static void expectFullSkyKeepingTheRest(const char* label) {
        // These values mirror SetUp: the centre and the Catalog 4321 reference must be changed in
        // both places together. The selection ends through hasSelection alone, so the old
        // reference stays readable but no longer counts as selected.
        EXPECT_EQ(appState.zoom, 0) << label;
        EXPECT_FALSE(appState.hasSelection) << label;
        EXPECT_TRUE(sameDirection(appState.viewCentre, {0.0, 0.6, 0.8})) << label;
        EXPECT_EQ(appState.selection.ref.kind, ObjectKind::Catalog) << label;
        EXPECT_EQ(appState.selection.ref.index, 4321) << label;
    }

    // As a fixture member it is constructed before SetUp runs and destroyed after the test body,
    // so its lifetime encloses every write these tests make to the global state.
    AppStateScope stateScope;
};

// The last four rows use bare numbers to pin the fallback: an id without a caption of its own,
// zero and negative ones included, gets the Quit caption and not a null or empty string.
TEST_F(CommandsTest, CaptionsInBothLanguages) {
    const struct {
        int id;
        const wchar_t* english;
        const wchar_t* spanish;
    } cases[] = {
        {LiveSkyCommand, L"Live sky", L"Cielo actual"},
        {TonightCommand, L"Tonight", L"Esta noche"},
        {SetCoordinatesCommand, L"Set coordinates", L"Fijar coordenadas"},
        {FullSkyCommand, L"Full sky", L"Todo el cielo"},
        {GuideCommand, L"Guide", L"Gu\u00eda"},
        {QuitCommand, L"Quit", L"Salir"},
        {NightVisionCommand, L"Night vision", L"Visi\u00f3n nocturna"},
        {PrintCommand, L"Print", L"Imprimir"},
        {9, L"Quit", L"Salir"},
        {18, L"Quit", L"Salir"},
        {0, L"Quit", L"Salir"},
        {-1, L"Quit", L"Salir"},
    };
    for (const auto& c : cases) {
        // Set again on each pass because the previous one left the language Spanish. The caption
        // is looked up at the time of the call, so switching the flag between two calls with the
        // same id is enough to change the text.
        appState.spanish = false;
        EXPECT_EQ(std::wstring(commandCaption(c.id)), c.english) << c.id;
        appState.spanish = true;
        EXPECT_EQ(std::wstring(commandCaption(c.id)), c.spanish) << c.id;
    }
}

TEST_F(CommandsTest, LiveSkyAndTonightSetTheModeAndAlwaysLeaveTheMagnifiedField) {
    // A change of mode draws both mode buttons again; the buttons do not repaint with the page.
    const struct {
        const char* label;
        int command;
        SkyMode before;
        ZoomLevel zoomBefore;
        SkyMode after;
        // Counted per mode button, not in total: 1 means that Live sky and Tonight are each
        // redrawn once, the one losing the mode as well as the one gaining it.
        int modeButtonRedraws;
    } cases[] = {
        {"Tonight from Live sky", TonightCommand, SkyMode::LiveSky, 2, SkyMode::Tonight, 1},
        {"Tonight again", TonightCommand, SkyMode::Tonight, 3, SkyMode::Tonight, 0},
        {"Live sky from Tonight", LiveSkyCommand, SkyMode::Tonight, 1, SkyMode::LiveSky, 1},
        {"Live sky again", LiveSkyCommand, SkyMode::LiveSky, 2, SkyMode::LiveSky, 0},
        {"Tonight at full sky", TonightCommand, SkyMode::LiveSky, 0, SkyMode::Tonight, 1},
    };
    for (const auto& c : cases) {
        appState.mode = c.before;
        appState.zoom = c.zoomBefore;
        appState.hasSelection = true;
        // Only the redraw counts start afresh for each case; the repaint count is left to add up
        // and is checked after the loop.
        for (RecordedButton& button : windowServiceRecord.buttons) button.redrawRequests = 0;
        runCommand(c.command);
        EXPECT_EQ(appState.mode, c.after) << c.label;
        expectFullSkyKeepingTheRest(c.label);
        for (int slot = 0; slot < ButtonCount; ++slot) {
            // A button's slot is its command id minus FirstButtonCommand, so the buttons lie in
            // the order of their ids. The other three slots must stay at 0 even when the mode
            // changes.
            const bool modeButton = slot == LiveSkyCommand - FirstButtonCommand || slot == TonightCommand - FirstButtonCommand;
            EXPECT_EQ(windowServiceRecord.buttons[slot].redrawRequests, modeButton ? c.modeButtonRedraws : 0)
                << c.label << ", button " << slot;
        }
    }
    // One repaint for each of the five commands, including the two that repeat the current mode
    // and the one already at full sky: the page is repainted even when no button needs it.
    EXPECT_EQ(windowServiceRecord.repaintRequests, 5);
    EXPECT_FALSE(windowServiceRecord.buttons[FullSkyButtonSlot].shown);
}

TEST_F(CommandsTest, FullSkyKeepsTheMode) {
    for (const SkyMode mode : {SkyMode::Tonight, SkyMode::LiveSky}) {
        appState.mode = mode;
        appState.zoom = 3;
        // The previous pass cleared the selection and left zoom at 0, so both are set again;
        // otherwise the second mode would pass without the command doing anything.
        appState.hasSelection = true;
        runCommand(FullSkyCommand);
        EXPECT_EQ(appState.mode, mode);
        expectFullSkyKeepingTheRest("Full sky");
    }
}

TEST_F(CommandsTest, ReturnToFullSkyKeepsTheViewCentreAndTheSelectionRecord) {
    appState.mode = SkyMode::Tonight;
    returnToFullSky();
    expectFullSkyKeepingTheRest("return to full sky");
    EXPECT_EQ(appState.mode, SkyMode::Tonight);
    EXPECT_EQ(windowServiceRecord.repaintRequests, 1);
    EXPECT_FALSE(windowServiceRecord.buttons[FullSkyButtonSlot].shown);
    EXPECT_EQ(windowServiceRecord.buttons[FullSkyButtonSlot].showRequests, 1);
    // One placement per button shows that the reset runs the layout exactly once, for the whole
    // row and not just for the button that hides.
    for (const RecordedButton& button : windowServiceRecord.buttons) EXPECT_EQ(button.placements, 1);
}

// Escape on the window: out of a magnified field first; at the full sky it ends only the highlight
// of a constellation found by name, and otherwise is not the view's.
TEST_F(CommandsTest, EscapeLeavesTheFieldThenEndsAConstellationsHighlight) {
    EXPECT_TRUE(escapeFromView());
    expectFullSkyKeepingTheRest("Escape while magnified");

    appState.hasSelection = true;
    // Drops the repaint recorded by the first Escape, so that the 0 below speaks for the second
    // one alone. The selection is still the Catalog object from SetUp, which Escape must not end.
    windowServiceRecord = {};
    EXPECT_FALSE(escapeFromView()) << "a star selected at the full sky stays";
    EXPECT_TRUE(appState.hasSelection);
    EXPECT_EQ(windowServiceRecord.repaintRequests, 0);

    // Only the kind of the selected object differs from the previous step, and it alone turns the
    // refused Escape into an accepted one.
    appState.selection.ref = {ObjectKind::Constellation, 59};
    EXPECT_TRUE(escapeFromView());
    EXPECT_FALSE(appState.hasSelection);
    EXPECT_EQ(windowServiceRecord.repaintRequests, 1);
    // The return value tells the caller whether Escape was used up. With zoom at 0 and
    // hasSelection false it must be false, whatever the selection record still holds.
    EXPECT_FALSE(escapeFromView()) << "then Escape has nothing left to end";
}

// The record is not cleared between the two runs, so the counts add up: two dialogs but one
// repaint, which shows that the unsaved run contributed none.
TEST_F(CommandsTest, SetCoordinatesResetsTheViewOnlyWhenTheSiteWasSaved) {
    windowServiceRecord.siteDialogResult = SiteNotSaved;
    runCommand(SetCoordinatesCommand);
    EXPECT_EQ(windowServiceRecord.siteDialogRuns, 1);
    EXPECT_EQ(appState.zoom, 2);
    EXPECT_TRUE(appState.hasSelection);
    EXPECT_EQ(windowServiceRecord.repaintRequests, 0);

    windowServiceRecord.siteDialogResult = SiteSaved;
    runCommand(SetCoordinatesCommand);
    EXPECT_EQ(windowServiceRecord.siteDialogRuns, 2);
    expectFullSkyKeepingTheRest("saved site");
    EXPECT_EQ(appState.mode, SkyMode::LiveSky);
    EXPECT_EQ(windowServiceRecord.repaintRequests, 1);
}

TEST_F(CommandsTest, GuideAndQuitLeaveTheViewAlone) {
    runCommand(GuideCommand);
    EXPECT_EQ(windowServiceRecord.guideDialogRuns, 1);
    runCommand(QuitCommand);
    // Quit only asks for the window to be destroyed; the view state stays as it was, without a
    // last repaint.
    EXPECT_EQ(windowServiceRecord.destroyRequests, 1);
    EXPECT_EQ(appState.zoom, 2);
    EXPECT_TRUE(appState.hasSelection);
    EXPECT_EQ(windowServiceRecord.repaintRequests, 0);
    EXPECT_EQ(windowServiceRecord.siteDialogRuns, 0);
}

// The client width is in device pixels: 1545 at scale 1.5 is the same logical 1030 as the first
// row. Positions are scaled first and truncated afterwards, so 519 becomes 778.5 and then 778, and
// the width 99 becomes 148.5 and then 148.
TEST_F(CommandsTest, ButtonRectanglesScaleAndTruncateTowardZero) {
    struct Expected {
        int x, y, width, height;
    };
    const struct {
        const char* label;
        int clientWidth;
        float dpiScale;
        // In slot order, with Full sky at index 3. That one keeps its x of 39 at both widths for
        // scale 1.5, while the other four move with the right edge: 830 logical pixels less width
        // takes 519 to -311, which scales to -466.5. Rounding down instead of toward zero would
        // give -467.
        Expected rects[ButtonCount];
    } cases[] = {
        {"W 1030 at 96 dpi", 1030, 1.0f,
         {{519, 24, 99, 35}, {622, 24, 106, 35}, {761, 188, 245, 33}, {26, 91, 104, 30}, {932, 24, 74, 35}}},
        {"W 1030 at 144 dpi", 1545, 1.5f,
         {{778, 36, 148, 52}, {933, 36, 159, 52}, {1141, 282, 367, 49}, {39, 136, 156, 45}, {1398, 36, 111, 52}}},
        // W 200: the buttons left of the side column fall off the left edge; -466.5 truncates to -466.
        {"W 200 at 144 dpi", 300, 1.5f,
         {{-466, 36, 148, 52}, {-312, 36, 159, 52}, {-103, 282, 367, 49}, {39, 136, 156, 45}, {153, 36, 111, 52}}},
    };
    for (const auto& c : cases) {
        const auto rects = buttonRectangles(c.clientWidth, c.dpiScale);
        for (int slot = 0; slot < ButtonCount; ++slot) {
            EXPECT_EQ(rects[slot].x, c.rects[slot].x) << c.label << " slot " << slot;
            EXPECT_EQ(rects[slot].y, c.rects[slot].y) << c.label << " slot " << slot;
            EXPECT_EQ(rects[slot].width, c.rects[slot].width) << c.label << " slot " << slot;
            EXPECT_EQ(rects[slot].height, c.rects[slot].height) << c.label << " slot " << slot;
        }
    }
}

TEST_F(CommandsTest, LayoutButtonsPlacesAllFiveAndShowsFullSkyExactlyWhenMagnified) {
    windowServiceRecord.clientWidth = 1545;
    appState.dpiScale = 1.5f;
    const auto expected = buttonRectangles(1545, 1.5f);
    // The levels rise through every magnified field and end at 0 again, so the button is also seen
    // to hide after having been shown.
    for (const ZoomLevel zoom : {0, 1, 2, 3, 0}) {
        appState.zoom = zoom;
        layoutButtons();
        EXPECT_EQ(windowServiceRecord.buttons[FullSkyButtonSlot].shown, zoom > 0) << zoom;
    }
    for (int slot = 0; slot < ButtonCount; ++slot) {
        const RecordedButton& button = windowServiceRecord.buttons[slot];
        // Five passes of the loop give five placements, as the layout places the buttons on each
        // call even if nothing moved. Full sky likewise gets a show request each time, also from 1
        // to 2 to 3, where its visibility stays the same.
        EXPECT_EQ(button.placements, 5) << slot;
        EXPECT_EQ(button.placement.x, expected[slot].x) << slot;
        EXPECT_EQ(button.placement.y, expected[slot].y) << slot;
        EXPECT_EQ(button.placement.width, expected[slot].width) << slot;
        EXPECT_EQ(button.placement.height, expected[slot].height) << slot;
        // Only the Full sky button comes and goes.
        EXPECT_EQ(button.showRequests, slot == FullSkyButtonSlot ? 5 : 0) << slot;
    }
    // Laying out does not repaint the page by itself; a command that changes the view has to
    // request that separately.
    EXPECT_EQ(windowServiceRecord.repaintRequests, 0);
}

// The keyboard never rests on a hidden button: Full sky gives it to the chart before it hides, and
// no other stop moves. A dialog gives it back to the stop that opened it, before a saved site
// returns the view to the full sky.
TEST_F(CommandsTest, TheFocusStaysOnAShownStop) {
    const struct {
        const char* label;
        FocusStop focus;
        int command;
        // The expected moves in order, compared as a whole, so an extra or repeated move fails
        // too. The tray case with a saved site needs two: back to Full sky when the dialog closes,
        // then on to the chart as that button is about to hide.
        std::vector<FocusStop> moves;
    } cases[] = {
        {"Full sky pressed", FocusStop::FullSky, FullSkyCommand, {FocusStop::Chart}},
        {"Live sky pressed", FocusStop::LiveSky, LiveSkyCommand, {}},
        {"Tonight from the tray, Full sky focused", FocusStop::FullSky, TonightCommand, {FocusStop::Chart}},
        {"the chart's Escape", FocusStop::Chart, FullSkyCommand, {}},
        {"nothing focused", FocusStop::None, FullSkyCommand, {}},
        {"the guide", FocusStop::Guide, GuideCommand, {FocusStop::Guide}},
        {"a saved site from Set coordinates", FocusStop::SetCoordinates, SetCoordinatesCommand, {FocusStop::SetCoordinates}},
        {"a saved site from the tray, Full sky focused", FocusStop::FullSky, SetCoordinatesCommand,
         {FocusStop::FullSky, FocusStop::Chart}},
        {"the print dialog", FocusStop::Guide, PrintCommand, {FocusStop::Guide}},
    };
    windowServiceRecord.siteDialogResult = SiteSaved;
    for (const auto& c : cases) {
        appState.zoom = 2;
        windowServiceRecord.focus = c.focus;
        windowServiceRecord.focusMoves.clear();
        windowServiceRecord.buttons[FullSkyButtonSlot].showRequests = 0;
        // A count can't be -1, so finding 0 after the command proves both that a move was recorded
        // and that it came before the show request.
        windowServiceRecord.showRequestsAtFocusMove = -1;
        runCommand(c.command);
        EXPECT_EQ(windowServiceRecord.focusMoves, c.moves) << c.label;
        // Checked only where the focus ends on the chart; the empty test comes first because
        // back() on an empty vector is undefined.
        if (!c.moves.empty() && c.moves.back() == FocusStop::Chart) {
            EXPECT_EQ(windowServiceRecord.showRequestsAtFocusMove, 0) << c.label << ": moved before the button hid";
            EXPECT_EQ(windowServiceRecord.buttons[FullSkyButtonSlot].showRequests, 1) << c.label;
        }
    }
    // Full sky is the focus of the last Set coordinates case, not of the print case after it:
    // while that dialog is open the focus has not yet been moved on to the chart.
    EXPECT_EQ(windowServiceRecord.focusDuringDialog, FocusStop::FullSky);
}

// Live sky and Tonight, and only they, have the next paint announce where the chart stands.
TEST_F(CommandsTest, ModeCommandsAskForTheirAnnouncement) {
    // SetUp does not touch the flag, so this loop relies on it being false when the test begins.
    for (const int command : {FullSkyCommand, GuideCommand, SetCoordinatesCommand}) {
        runCommand(command);
        EXPECT_FALSE(appState.modeAnnouncementDue) << command;
    }
    // Live sky first repeats the mode from SetUp, and the second Tonight repeats the first, so the
    // announcement is due even when the mode does not change. Clearing the flag before each
    // command keeps an earlier one from answering for it.
    for (const int command : {LiveSkyCommand, TonightCommand, TonightCommand}) {
        appState.modeAnnouncementDue = false;
        runCommand(command);
        EXPECT_TRUE(appState.modeAnnouncementDue) << command;
    }
}

}  // namespace
