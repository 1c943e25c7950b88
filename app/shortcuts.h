// The window's own keyboard shortcuts: one table of keys and the commands they run. Both programs
// consult it before any child control sees a key, wherever the focus is in the main window (the
// find box's field and list included); modal dialogs keep their own keys.
#pragma once

// The modifier keys held with a shortcut's key, as bits.
inline constexpr unsigned ControlKey = 1;
inline constexpr unsigned ShiftKey = 2;
inline constexpr unsigned AltKey = 4;

struct Shortcut {
    char letter;         // an upper-case Latin letter, as on the key
    unsigned modifiers;  // exactly these are held
    int command;         // a command id of app/state/commands.h
};

// The command of a key pressed with exactly these modifiers: the key as the upper-case Latin letter
// it bears (a shell reads the letter of the keyboard's Latin layout where the active one types
// another script); 0 when the key is no shortcut.
int shortcutCommand(char32_t letter, unsigned modifiers);
