// The two mode buttons are toggle buttons, so that GTK's accessibility reports the mode as the
// checked state of the active one and announces its changes; they look and act as the other
// buttons do, and the mode alone decides which one is checked. A click on one is a press of its
// command and no change of state: GTK's own toggle button flips its state before "clicked" reaches
// the command, which would then flip it back, and a screen reader would hear the active button
// unchecked and checked again. Here the state changes only when the mode sets it.
#include <gtk/gtk.h>

#include "app/command_buttons.h"
#include "app/gtk/program.h"
#include "app/state/app_state.h"
#include "app/state/commands.h"

namespace {

bool changingModeButtons = false;  // the program itself sets a mode button's state

}  // namespace

// GObject's records.
struct OrlendisModeButton {
    GtkToggleButton parent;
};
struct OrlendisModeButtonClass {
    GtkToggleButtonClass parentClass;
};

G_DEFINE_TYPE(OrlendisModeButton, orlendis_mode_button, GTK_TYPE_TOGGLE_BUTTON)

namespace {

// "clicked"'s own handler: the toggle button's, which flips the state, only when the mode sets it
// (gtk_toggle_button_set_active changes the state by emitting "clicked").
void onClickedFirst(GtkButton* button) {
    if (changingModeButtons) GTK_BUTTON_CLASS(orlendis_mode_button_parent_class)->clicked(button);
}

}  // namespace

static void orlendis_mode_button_class_init(OrlendisModeButtonClass* buttonClass) {
    GTK_BUTTON_CLASS(buttonClass)->clicked = onClickedFirst;
}
static void orlendis_mode_button_init(OrlendisModeButton*) {}

GtkWidget* newCommandButton(int id) {
    return isModeButton(id) ? GTK_WIDGET(g_object_new(orlendis_mode_button_get_type(), nullptr)) : gtk_button_new();
}

// Meanwhile a "clicked" is no press, and runs no command.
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
