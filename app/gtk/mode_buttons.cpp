// The two mode buttons are toggle buttons, so that GTK's accessibility reports the mode as the
// checked state of the active one and announces its changes; they look and act as the other
// buttons do, and the mode alone decides which one is checked.
#include <gtk/gtk.h>

#include "app/command_buttons.h"
#include "app/gtk/program.h"
#include "app/state/app_state.h"
#include "app/state/commands.h"

namespace {

bool changingModeButtons = false;  // the program itself sets a mode button's state

}  // namespace

GtkWidget* newCommandButton(int id) { return isModeButton(id) ? gtk_toggle_button_new() : gtk_button_new(); }

// A toggle button changes its state by emitting "clicked": meanwhile a click is no press, and runs
// no command.
bool modeButtonsChanging() { return changingModeButtons; }

void updateModeButtonStates() {
    for (int slot = 0; slot < ButtonCount; ++slot) {
        const int id = FirstButtonCommand + slot;
        GtkWidget* button = static_cast<GtkWidget*>(appState.buttons[slot]);
        if (button == nullptr || !isModeButton(id)) continue;
        const gboolean active = isActiveModeButton(id, appState.mode) ? TRUE : FALSE;
        if (gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(button)) == active) continue;
        changingModeButtons = true;
        gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(button), active);
        changingModeButtons = false;
    }
}
