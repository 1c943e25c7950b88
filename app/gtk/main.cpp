// orlendis: the platform calls of the shared start (app/program_start.h), one instance per
// session, and the orderly end.
//
// One GtkApplication per session bus. Registering it decides whether this process is the first
// instance or a second start, which hands "activate" to the running instance, where it shows and
// raises the window, and ends with 0. Without a session bus GLib runs the program as a non-unique
// application, unguarded.
#include <gtk/gtk.h>

#include <cstring>

#include "app/cli/cli.h"
#include "app/gtk/program.h"
#include "app/program_start.h"

namespace {

GtkApplication* application = nullptr;
// Set once the catalogue has been read: an activation that arrives earlier (a second start while
// the catalogue message is shown) opens nothing.
bool windowMayOpen = false;
bool windowCreated = false;

// The first activation creates the window; later ones (a second start) bring it forward.
void onActivate(GApplication*, gpointer) {
    if (!windowMayOpen) return;
    if (windowCreated) {
        showAndRaiseMainWindow();
        return;
    }
    windowCreated = createMainWindow(application) != nullptr;
}

bool handOverToRunningInstance() {
    GError* error = nullptr;
    if (!g_application_register(G_APPLICATION(application), nullptr, &error)) {
        // The bus refused the name: run unguarded, as without a bus. Should that fail too, the
        // window step reports it.
        g_printerr("orlendis: %s\n", error->message);
        g_error_free(error);
        g_application_set_flags(G_APPLICATION(application), G_APPLICATION_NON_UNIQUE);
        return false;
    }
    if (!g_application_get_is_remote(G_APPLICATION(application))) return false;
    // Run as a second instance, the application hands "activate" to the first and returns at
    // once, leaving the bus as GLib expects.
    g_application_run(G_APPLICATION(application), 0, nullptr);
    return true;
}

void showStartupMessage(const wchar_t* text) { showMessageDialog(text); }

int runWindow() {
    windowMayOpen = true;
    const int status = g_application_run(G_APPLICATION(application), 0, nullptr);
    // The item goes with the program, not inside the menu handler that may have ended it (Quit).
    removeTrayItem();
    return status == 0 && windowCreated ? NormalEnd : WindowNotCreated;
}

// Installed, the companion is this program under its own name (a link): the catalogue inside the
// executable is installed once.
bool calledAsCompanion(const char* programPath) {
    const char* slash = std::strrchr(programPath, '/');
    return std::strcmp(slash != nullptr ? slash + 1 : programPath, "orlendis-cli") == 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 0 && calledAsCompanion(argv[0])) {
        prepareStandardOutput();
        return runCompanion(argc, argv);
    }
    // The program takes no options: GTK and GLib see none either.
    g_set_prgname("orlendis");
    // Left to itself, GTK would end the process with 1, the code of an unreadable catalogue.
    if (!gtk_init_check(nullptr, nullptr)) {
        g_printerr("orlendis: no display to open: neither DISPLAY nor WAYLAND_DISPLAY names a display "
                   "that answers\n");
        return NoDisplay;
    }
    application = gtk_application_new(ApplicationId, G_APPLICATION_DEFAULT_FLAGS);
    g_signal_connect(application, "activate", G_CALLBACK(onActivate), nullptr);
    const int exitCode = runProgram({handOverToRunningInstance, showStartupMessage, runWindow});
    g_object_unref(application);
    return exitCode;
}
