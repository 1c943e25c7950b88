// orlendis: the Linux program's start-up, one instance per session, and the orderly end.
//
// One GtkApplication per session bus: a second start hands "activate" to the running instance,
// which shows and raises its window, and ends with 0. Without a session bus GLib runs the program
// as a non-unique application, unguarded.
#include <gtk/gtk.h>

#include "app/language.h"
#include "app/message_texts.h"
#include "app/gtk/program.h"
#include "app/site_store.h"
#include "app/state/app_state.h"
#include "data/catalog_resource.h"
#include "data/catalog_state.h"

namespace {

enum ExitCode : int { NormalEnd = 0, CatalogUnreadable = 1, WindowNotCreated = 3 };

struct Startup {
    int exitCode = NormalEnd;
    bool windowCreated = false;
};

// The first instance only: the catalogue is checked before any window exists.
void onStartup(GApplication*, gpointer data) {
    Startup& startup = *static_cast<Startup*>(data);
    const ResourceBytes catalog = findCatalogResource();
    if (!attachCatalog(catalog.data, catalog.size)) {
        showMessageDialog(catalogUnreadableMessage(appState.spanish));
        startup.exitCode = CatalogUnreadable;
        return;
    }
    buildBrightHips();
}

// The first activation creates the window; later ones (a second start) bring it forward.
void onActivate(GApplication* application, gpointer data) {
    Startup& startup = *static_cast<Startup*>(data);
    if (startup.exitCode != NormalEnd) return;
    if (startup.windowCreated) {
        showAndRaiseMainWindow();
        return;
    }
    if (createMainWindow(GTK_APPLICATION(application)) == nullptr) {
        startup.exitCode = WindowNotCreated;
        return;
    }
    startup.windowCreated = true;
}

}  // namespace

int main() {
    chooseLanguage();
    loadStoredSite();

    Startup startup;
    GtkApplication* application = gtk_application_new(ApplicationId, G_APPLICATION_DEFAULT_FLAGS);
    g_signal_connect(application, "startup", G_CALLBACK(onStartup), &startup);
    g_signal_connect(application, "activate", G_CALLBACK(onActivate), &startup);
    // The program takes no options: GTK and GLib see none either.
    g_set_prgname("orlendis");
    const int status = g_application_run(G_APPLICATION(application), 0, nullptr);
    g_object_unref(application);
    return status != 0 ? status : startup.exitCode;
}
