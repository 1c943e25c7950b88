#include "app/edit_filter.h"

namespace {

EditKeyAction readOnlyAction(unsigned character) {
    if (character == CtrlC) return EditKeyAction::Pass;
    if (character == CtrlA) return EditKeyAction::SelectAllAndDrop;
    return EditKeyAction::Drop;
}

}  // namespace

EditKeyAction editKeyAction(unsigned character, const EditControlState& control) {
    if (control.readOnly) return readOnlyAction(character);
    const bool hasSelection = control.selectionStart != control.selectionEnd;
    if (character >= 32) {
        // Typing over a selection replaces it, so the limit only stops typing at a bare caret.
        return hasSelection || control.textLength < control.limit ? EditKeyAction::Pass : EditKeyAction::Drop;
    }
    switch (character) {
    case CtrlZ:
        return control.canUndo ? EditKeyAction::Pass : EditKeyAction::Drop;
    case CtrlA:
        return EditKeyAction::SelectAllAndDrop;
    case Backspace:
        // Nothing to delete before a caret at the start: the control would only beep.
        return !hasSelection && control.selectionStart == 0 ? EditKeyAction::Drop : EditKeyAction::Pass;
    case CtrlC:
    case CtrlV:
    case CtrlX:
        return EditKeyAction::Pass;
    default:
        return EditKeyAction::Drop;  // Tab, Enter, Escape and the other control codes
    }
}
