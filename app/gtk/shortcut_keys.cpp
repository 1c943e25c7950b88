// A GTK key event as the window's shortcut table reads it: the modifiers held, and the Latin
// letter on the key, also where the active keyboard layout types another script (the layout of
// group 0 is asked for the key's letter then, as GTK's own accelerators do).
#include <gtk/gtk.h>

#include "app/gtk/program.h"
#include "app/shortcuts.h"

namespace {

char32_t latinLetter(guint keyval) {
    const guint upper = gdk_keyval_to_upper(keyval);
    return upper >= GDK_KEY_A && upper <= GDK_KEY_Z ? static_cast<char32_t>(U'A' + (upper - GDK_KEY_A)) : 0;
}

}  // namespace

int shortcutCommandOf(const GdkEventKey& event) {
    const guint held = event.state & gtk_accelerator_get_default_mod_mask();
    const unsigned modifiers = ((held & GDK_CONTROL_MASK) ? ControlKey : 0) | ((held & GDK_SHIFT_MASK) ? ShiftKey : 0) |
                               ((held & GDK_MOD1_MASK) ? AltKey : 0);
    if (modifiers == 0) return 0;  // no shortcut is a bare key: typing stays typing
    char32_t letter = latinLetter(event.keyval);
    guint groupZero = 0;
    if (letter == 0 && gdk_keymap_translate_keyboard_state(gdk_keymap_get_for_display(gdk_window_get_display(event.window)),
                                                           event.hardware_keycode, static_cast<GdkModifierType>(0), 0,
                                                           &groupZero, nullptr, nullptr, nullptr)) {
        letter = latinLetter(groupZero);
    }
    return letter != 0 ? shortcutCommand(letter, modifiers) : 0;
}
