/*
 * Looks a key up in a small constant table by linear search.
 */
#include "app/shortcuts.h"

#include "app/state/commands.h"

namespace {

constexpr Shortcut WindowShortcuts[] = {
    {'F', ControlKey, FindCommand},
    {'N', ControlKey, NightVisionCommand},
    {'P', ControlKey, PrintCommand},
};

}  // namespace

int shortcutCommand(char32_t letter, unsigned modifiers) {
    for (const Shortcut& shortcut : WindowShortcuts) {
        // Modifiers are compared whole: Ctrl+Shift+F has 3, not 1, and gives 0.
        if (static_cast<char32_t>(shortcut.letter) == letter && shortcut.modifiers == modifiers) return shortcut.command;
    }
    return 0;
}
