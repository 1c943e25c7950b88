// The find box's rules, as both programs follow them: the window's shortcut table with Ctrl+F, the
// list and answer for a typed text, Up and Down, Return on a row (over Greenwich on 2025-01-01 at
// 22:00 UTC, the Moon 38 degrees below the horizon), and where its parts go.
#include <gtest/gtest.h>

#include "app/find_box.h"
#include "app/shortcuts.h"
#include "app/state/app_state.h"
#include "app/state/commands.h"
#include "tests/support/app_state_scope.h"
#include "tests/support/window_recorder.h"

namespace {

// Each test gets its own fixture object, so the box starts empty, while the state and the window
// recorder are globals that SetUp has to put back; otherwise a selection or the Spanish setting of
// one test would reach the next.
class FindBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        appState = AppState{};
        // 2025-01-01 22:00 UTC; the Moon's 38 degrees below the horizon further down holds for
        // this instant.
        appState.chartInstant = 1735768800;
        // Clears the counters of earlier tests, and has to come before the width is set, which it
        // would wipe.
        windowServiceRecord = {};
        windowServiceRecord.clientWidth = 1030;
    }
    // As a member it is constructed before SetUp changes appState and destroyed after the test
    // body has ended.
    AppStateScope stateScope;
    FindBoxState box;
};

}  // namespace

TEST_F(FindBoxTest, TheWindowsShortcutsAreCtrlWithALetterAlone) {
    EXPECT_EQ(shortcutCommand(U'F', ControlKey), FindCommand);
    EXPECT_EQ(shortcutCommand(U'N', ControlKey), NightVisionCommand);
    EXPECT_EQ(shortcutCommand(U'P', ControlKey), PrintCommand);
    // The modifiers must match exactly: Ctrl with Shift or Alt added is no shortcut, so a test of
    // the Ctrl bit alone would fail here.
    for (const unsigned modifiers : {0u, ControlKey | ShiftKey, ControlKey | AltKey, AltKey}) {
        EXPECT_EQ(shortcutCommand(U'F', modifiers), 0) << modifiers;  // AltGr is Ctrl+Alt: it types
    }
    EXPECT_EQ(shortcutCommand(U'G', ControlKey), 0);
    EXPECT_EQ(shortcutCommand(U'f', ControlKey), 0) << "the shells give the letter as on the key";
    runCommand(shortcutCommand(U'F', ControlKey));
    EXPECT_EQ(windowServiceRecord.findBoxOpenings, 1);
    EXPECT_EQ(windowServiceRecord.repaintRequests, 0);
}

TEST_F(FindBoxTest, TheListAndTheAnswerFollowTheText) {
    findTextChanged(box, L"sir");
    // An assertion that ends the test, since the next line indexes the list.
    ASSERT_EQ(box.matches.size(), 1u);
    EXPECT_EQ(box.matches[0].name, L"Sirius");
    EXPECT_EQ(box.highlighted, 0);
    EXPECT_EQ(box.answer, L"");

    findTextChanged(box, L"xyzzy");
    EXPECT_TRUE(box.matches.empty());
    EXPECT_EQ(box.highlighted, -1);
    EXPECT_EQ(box.answer, L"No object of that name");
    // The answer still holds the failed search for xyzzy, so the first pass also shows that
    // emptying the field clears it. U+200F is an invisible direction mark and counts as nothing
    // typed, like the spaces.
    for (const wchar_t* text : {L"", L"  ", L"\u200f"}) {
        findTextChanged(box, text);
        EXPECT_EQ(box.answer, L"") << "nothing typed yet is no failed search";
    }
    appState.spanish = true;
    findTextChanged(box, L"marte xyz");
    EXPECT_EQ(box.answer, L"Ning\u00fan objeto con ese nombre");
    // The English name is found in Spanish too, but the row shows the Spanish one.
    findTextChanged(box, L"mars");
    EXPECT_EQ(box.matches[0].name, L"Marte");
    EXPECT_STREQ(findFieldName(), L"Buscar");
    appState.spanish = false;
    EXPECT_STREQ(findFieldName(), L"Find");
}

TEST_F(FindBoxTest, UpAndDownStopAtTheEndsAndReturnTakesTheHighlightedRow) {
    findTextChanged(box, L"s");  // Sun, Saturn, Sirius, ...
    moveFindHighlight(box, -1);
    EXPECT_EQ(box.highlighted, 0);
    moveFindHighlight(box, +1);
    moveFindHighlight(box, +1);
    EXPECT_EQ(box.matches[box.highlighted].name, L"Sirius");
    for (int i = 0; i < 20; ++i) moveFindHighlight(box, +1);
    EXPECT_EQ(box.highlighted, static_cast<int>(box.matches.size()) - 1);
    // A move may span several rows: with ten rows the highlight is at 9, the step is -7, and it
    // lands on row 2, Sirius.
    moveFindHighlight(box, -(box.highlighted - 2));
    EXPECT_TRUE(takeFindHighlight(box)) << "Sirius is up: the box is done with";
    EXPECT_TRUE(appState.hasSelection);
    EXPECT_EQ(appState.selection.ref.kind, ObjectKind::Bright);
    EXPECT_EQ(appState.selection.ref.index, 1419);

    // The first row when nothing was moved; below the horizon the box stays with its answer.
    appState.hasSelection = false;
    // The Spanish name is found while the program is in English, and the answer then says Moon.
    findTextChanged(box, L"luna");
    EXPECT_FALSE(takeFindHighlight(box));
    EXPECT_EQ(box.answer, L"Moon is below the horizon (\u221238\u00b0)");
    EXPECT_FALSE(appState.hasSelection);
    findTextChanged(box, L"xyzzy");
    EXPECT_FALSE(takeFindHighlight(box));
    EXPECT_EQ(box.answer, L"No object of that name");
    // With no rows the highlight stays at -1; moving down must not make it 0, an index into an
    // empty list.
    moveFindHighlight(box, +1);
    EXPECT_EQ(box.highlighted, -1);
}

TEST_F(FindBoxTest, ThePartsStackUnderTheFieldAndScaleWithTheDisplay) {
    const FindBoxLayout empty = findBoxLayout(1.0f, 0, false);
    EXPECT_EQ(empty.panel.x, 26);
    EXPECT_EQ(empty.panel.y, 130);  // under the Full sky button (91 + 30)
    EXPECT_EQ(empty.panel.width, 300);
    EXPECT_EQ(empty.panel.height, 42);
    EXPECT_EQ(empty.list.height, 0);
    EXPECT_EQ(empty.answer.height, 0);
    // Field, list and answer are placed relative to the panel, so its own x of 26 does not enter
    // here.
    EXPECT_EQ(empty.field.x, empty.label.x + empty.label.width);
    EXPECT_EQ(empty.field.x + empty.field.width, 300 - 8);

    const FindBoxLayout full = findBoxLayout(1.0f, ShownMatchLimit, true);
    EXPECT_EQ(full.list.y, empty.field.y + empty.field.height + 6);
    EXPECT_EQ(full.list.height, 10 * full.rowHeight);
    EXPECT_EQ(full.answer.y, full.list.y + full.list.height + 6);
    EXPECT_EQ(full.panel.height, full.answer.y + full.answer.height + 8);

    const FindBoxLayout scaled = findBoxLayout(1.5f, 3, false);
    EXPECT_EQ(scaled.panel.x, 39);
    // Margin, field, gap, three rows of 22 and margin make 114, times 1.5 gives 171; without an
    // answer no gap follows the list.
    EXPECT_EQ(scaled.panel.height, static_cast<int>((8 + 26 + 6 + 3 * 22 + 8) * 1.5f));
    EXPECT_EQ(scaled.rowHeight, 33);
    EXPECT_FLOAT_EQ(scaled.fontSize, 21.0f);
}
