// The keyboard filter of the edit fields: what each typed character does in a read-only and in an
// editable field, at the text limit, with and without a selection.
#include <gtest/gtest.h>

#include "app/edit_filter.h"

namespace {

// Feeds typed character codes, each with a made-up control state, to editKeyAction and compares
// its answer with a table of expected actions. The states are plain values built by field() and
// guide(), so no real edit control takes part and no row depends on another. One table covers the
// read-only state, the other the editable one.
constexpr EditKeyAction Pass = EditKeyAction::Pass;
constexpr EditKeyAction Drop = EditKeyAction::Drop;
constexpr EditKeyAction SelectAll = EditKeyAction::SelectAllAndDrop;

// Tab, Enter and Escape share their codes with Ctrl+I, Ctrl+M and Ctrl+[, so a filter given only
// the character cannot tell these keys apart.
constexpr unsigned Tab = 9;
constexpr unsigned Enter = 13;
constexpr unsigned Escape = 27;

// The site dialog's field: 24 characters at most.
EditControlState field(int textLength, int selectionStart, int selectionEnd, bool canUndo = false) {
    // The values are positional and must keep the member order of EditControlState. Equal
    // selection ends mean a bare caret: field(8, 8, 8) has it after the eighth character, while
    // field(24, 0, 24) has the whole text selected.
    return {false, canUndo, selectionStart, selectionEnd, textLength, 24};
}

// The guide text: read-only, long, with any selection.
EditControlState guide(int selectionStart, int selectionEnd) {
    // Undo is available and 3000 is far below 30000, so a Drop here can come neither from an empty
    // undo buffer nor from the limit, only from the field being read-only.
    return {true, true, selectionStart, selectionEnd, 3000, 30000};
}

TEST(EditFilter, ReadOnlyFieldLetsOnlyCopyAndSelectAllThrough) {
    const struct {
        const char* label;
        unsigned character;
        EditControlState control;
        EditKeyAction expected;
    } cases[] = {
        {"Ctrl+C copies", CtrlC, guide(0, 40), Pass},
        {"Ctrl+A selects all", CtrlA, guide(0, 0), SelectAll},
        {"a letter changes nothing", 'a', guide(0, 0), Drop},
        {"a letter over a selection changes nothing", 'a', guide(5, 9), Drop},
        {"Ctrl+V pastes nothing", CtrlV, guide(0, 0), Drop},
        {"Ctrl+X cuts nothing", CtrlX, guide(0, 10), Drop},
        {"Ctrl+Z undoes nothing, even when the control could", CtrlZ, guide(0, 0), Drop},
        {"Backspace deletes nothing", Backspace, guide(10, 10), Drop},
        {"Enter is no new line", Enter, guide(0, 0), Drop},
        {"Tab", Tab, guide(0, 0), Drop},
        {"Escape does not beep", Escape, guide(0, 0), Drop},
        {"a non-ASCII character", 0x00E9, guide(0, 0), Drop},
    };
    // EXPECT_EQ lets the loop go on after a mismatch, so one run reports every failing row by its
    // label.
    for (const auto& c : cases) EXPECT_EQ(editKeyAction(c.character, c.control), c.expected) << c.label;
}

// At 23 characters a digit still fits and makes 24; at 24 it passes only if it replaces a
// selection, as in field(24, 10, 11). The 30-character row rules out a limit test by equality
// alone. Backspace needs a selection or a caret past 0, so field(5, 0, 3) passes and field(5, 0,
// 0) does not.
TEST(EditFilter, EditableFieldPassesEditingKeysAndStopsAtTheLimit) {
    const struct {
        const char* label;
        unsigned character;
        EditControlState control;
        EditKeyAction expected;
    } cases[] = {
        {"digit below the limit", '5', field(8, 8, 8), Pass},
        {"space is printable", ' ', field(0, 0, 0), Pass},
        {"letter: rejected only at Save", 'N', field(3, 0, 0), Pass},
        {"non-ASCII character", 0x00B0, field(3, 3, 3), Pass},
        {"DEL code 127 counts as printable", 127, field(3, 3, 3), Pass},
        {"one below the limit", '5', field(23, 23, 23), Pass},
        {"25th character is dropped silently", '5', field(24, 24, 24), Drop},
        {"at the limit with the caret inside", '5', field(24, 3, 3), Drop},
        {"beyond the limit (text set by the program)", '5', field(30, 30, 30), Drop},
        {"typing over a selection at the limit", '5', field(24, 0, 24), Pass},
        {"typing over one selected character at the limit", '5', field(24, 10, 11), Pass},
        {"Ctrl+Z with something to undo", CtrlZ, field(5, 5, 5, true), Pass},
        {"Ctrl+Z with nothing to undo", CtrlZ, field(5, 5, 5, false), Drop},
        {"Ctrl+A selects all", CtrlA, field(5, 2, 2), SelectAll},
        {"Backspace at the very start", Backspace, field(5, 0, 0), Drop},
        {"Backspace at the start of an empty field", Backspace, field(0, 0, 0), Drop},
        {"Backspace after a character", Backspace, field(5, 1, 1), Pass},
        {"Backspace over a selection from the start", Backspace, field(5, 0, 3), Pass},
        {"Backspace at the end", Backspace, field(5, 5, 5), Pass},
        {"Ctrl+C", CtrlC, field(5, 0, 5), Pass},
        {"Ctrl+V, even at the limit (the control cuts the paste)", CtrlV, field(24, 24, 24), Pass},
        {"Ctrl+X", CtrlX, field(5, 0, 5), Pass},
        {"Tab", Tab, field(5, 5, 5), Drop},
        {"Enter", Enter, field(5, 5, 5), Drop},
        {"Escape", Escape, field(5, 5, 5), Drop},
        {"NUL", 0, field(5, 5, 5), Drop},
        {"Ctrl+B", 2, field(5, 5, 5), Drop},
        {"code 31", 31, field(5, 5, 5), Drop},
    };
    for (const auto& c : cases) EXPECT_EQ(editKeyAction(c.character, c.control), c.expected) << c.label;
}

}  // namespace
