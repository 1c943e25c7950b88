// The keyboard filter of the program's edit fields (the site dialog's two fields and the guide
// text): which typed characters reach the control. Only WM_CHAR is filtered; a dropped character
// is answered without reaching the control, so that it neither changes nor beeps.
#pragma once

enum class EditKeyAction {
    Pass,              // the control handles the character
    Drop,              // nothing happens
    SelectAllAndDrop,  // the whole text is selected, the character goes no further
};

// What the filter needs to know of the control when a character arrives.
struct EditControlState {
    bool readOnly = false;
    bool canUndo = false;
    int selectionStart = 0;
    int selectionEnd = 0;
    int textLength = 0;
    int limit = 0;  // the control's text limit
};

inline constexpr unsigned CtrlA = 1;
inline constexpr unsigned CtrlC = 3;
inline constexpr unsigned Backspace = 8;
inline constexpr unsigned CtrlV = 22;
inline constexpr unsigned CtrlX = 24;
inline constexpr unsigned CtrlZ = 26;

// character is the UTF-16 code of the WM_CHAR message.
EditKeyAction editKeyAction(unsigned character, const EditControlState& control);
