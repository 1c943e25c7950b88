// A command asked for by a button or by the notification-area item's menu. The commands that open a
// modal dialog run once the event that asked for them is handled: a press through a button's
// accessible action arrives inside the accessibility layer's dispatch, and a menu item's inside
// the host's call over the bus; a dialog's loop run there would keep every later request of a
// screen reader, a voice-control tool or the host waiting until the dialog closed.
#include <gtk/gtk.h>

#include "app/gtk/program.h"
#include "app/state/commands.h"

namespace {

guint pendingDialog = 0;  // the idle source that opens the asked-for dialog, or 0

bool opensDialog(int id) { return id == SetCoordinatesCommand || id == GuideCommand || id == PrintCommand; }

gboolean runDialogCommand(gpointer data) {
    pendingDialog = 0;
    if (openModalDialog() == nullptr) runCommand(GPOINTER_TO_INT(data));
    return G_SOURCE_REMOVE;
}

}  // namespace

// A second request before the dialog is up asks for nothing more, as a press on the covered window
// would not reach it.
void runUserCommand(int id) {
    if (modeButtonsChanging()) return;
    if (!opensDialog(id)) {
        runCommand(id);
        updateModeButtonStates();  // the mode decides which one is checked
        return;
    }
    if (pendingDialog == 0) pendingDialog = g_idle_add(runDialogCommand, GINT_TO_POINTER(id));
}
