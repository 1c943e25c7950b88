// The Linux program's notification-area item: a StatusNotifierItem published by libayatana-
// appindicator, with the tray menu's four commands exported over com.canonical.dbusmenu.
//
// The library answers every method of the item but Activate, the primary click of most hosts: the
// program answers that one itself from a filter on the session bus, by showing and raising the
// window. Whether a host shows the item is what the library last reported of the item's
// registration with the StatusNotifierWatcher.
#include <libayatana-appindicator/app-indicator.h>

#include <gtk/gtk.h>

#include <cstring>
#include <string>

#include "app/gtk/program.h"
#include "app/state/app_state.h"
#include "app/state/commands.h"
#include "app/tray_menu.h"
#include "page/surface/utf8_text.h"

namespace {

constexpr char ItemInterface[] = "org.kde.StatusNotifierItem";
constexpr char ItemPathPrefix[] = "/org/ayatana/NotificationItem/";

// The item and the bus filter belong to the main window and go with it.
struct TrayItem {
    AppIndicator* indicator = nullptr;  // null while no item is published
    GDBusConnection* bus = nullptr;
    guint activateFilter = 0;
    bool shown = false;                 // registered with a watcher, whose host shows it
    GtkWidget* menuItems[TrayMenuCommands.size()] = {};  // in the order of TrayMenuCommands
};
TrayItem tray;
bool changingItem = false;  // the program itself sets the Night vision item's state

// The command of a menu item at its place in the menu.
int commandOf(GtkMenuItem* item) {
    for (std::size_t i = 0; i < TrayMenuCommands.size(); ++i) {
        if (tray.menuItems[i] == GTK_WIDGET(item)) return TrayMenuCommands[i];
    }
    return 0;
}

// The host shows the menu even while a modal dialog is open; its commands then only bring that
// dialog forward, so that no second dialog opens over the first.
void onMenuItem(GtkMenuItem* item, gpointer) {
    if (changingItem) return;
    if (trayResponse(TrayEvent::MenuRequest, openModalDialog() != nullptr) == TrayResponse::RaiseDialog) {
        showAndRaiseMainWindow();
        updateTrayItem();  // a check item checked itself
        return;
    }
    const int id = commandOf(item);
    switch (trayChoice(id)) {
        case TrayChoice::ShowThenRun:
            showAndRaiseMainWindow();
            runUserCommand(id);
            break;
        case TrayChoice::RunAtOnce: runCommand(id); break;  // Quit, without showing the window
        case TrayChoice::Nothing: break;
    }
}

GtkWidget* createMenu() {
    GtkWidget* menu = gtk_menu_new();
    for (std::size_t i = 0; i < TrayMenuCommands.size(); ++i) {
        const int id = TrayMenuCommands[i];
        const std::string caption = utf8FromWide(commandCaption(id));
        GtkWidget* item = isCheckableTrayItem(id) ? gtk_check_menu_item_new_with_label(caption.c_str())
                                                  : gtk_menu_item_new_with_label(caption.c_str());
        tray.menuItems[i] = item;
        g_signal_connect(item, "activate", G_CALLBACK(onMenuItem), nullptr);
        gtk_menu_shell_append(GTK_MENU_SHELL(menu), item);
        gtk_widget_show(item);
    }
    updateTrayItem();
    return menu;
}

gboolean showFromActivate(gpointer) {
    showAndRaiseMainWindow();
    return G_SOURCE_REMOVE;
}

// Runs on GDBus's own thread: the answer goes out from here, the window is shown on the main loop.
GDBusMessage* answerActivate(GDBusConnection* bus, GDBusMessage* message, gboolean incoming, gpointer) {
    if (!incoming || g_dbus_message_get_message_type(message) != G_DBUS_MESSAGE_TYPE_METHOD_CALL) return message;
    const char* interface = g_dbus_message_get_interface(message);
    const char* member = g_dbus_message_get_member(message);
    const char* path = g_dbus_message_get_path(message);
    if (interface == nullptr || member == nullptr || path == nullptr || std::strcmp(interface, ItemInterface) != 0 ||
        std::strcmp(member, "Activate") != 0 || std::strncmp(path, ItemPathPrefix, sizeof ItemPathPrefix - 1) != 0) {
        return message;
    }
    GDBusMessage* reply = g_dbus_message_new_method_reply(message);
    g_dbus_connection_send_message(bus, reply, G_DBUS_SEND_MESSAGE_FLAGS_NONE, nullptr, nullptr);
    g_object_unref(reply);
    g_main_context_invoke(nullptr, showFromActivate, nullptr);
    g_object_unref(message);
    return nullptr;
}

// The library reports each change of the item's registration: a host that goes away takes the item
// with it, and one that comes back gets it again. A hidden window would then be out of reach: it
// comes back.
void onConnectionChanged(AppIndicator*, gboolean connected, gpointer) {
    tray.shown = connected != FALSE;
    GtkWidget* window = static_cast<GtkWidget*>(appState.mainWindow);
    if (!tray.shown && window != nullptr && !gtk_widget_get_visible(window)) showAndRaiseMainWindow();
}

}  // namespace

void addTrayItem() {
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
    if (bus == nullptr) return;
    if (appState.mainWindow == nullptr || tray.indicator != nullptr) {
        g_object_unref(bus);
        return;
    }
    tray.bus = bus;
    tray.activateFilter = g_dbus_connection_add_filter(bus, answerActivate, nullptr, nullptr);
    tray.indicator = app_indicator_new(ApplicationId, TrayIconName, APP_INDICATOR_CATEGORY_APPLICATION_STATUS);
    // Without a watcher the library would fall back to a GtkStatusIcon, which Wayland does not have
    // and which no close decision here counts on: the item is shown where a host shows items, or
    // not at all.
    APP_INDICATOR_GET_CLASS(tray.indicator)->fallback = nullptr;
    const std::string icons = uninstalledIconFolder();
    if (!icons.empty()) app_indicator_set_icon_theme_path(tray.indicator, icons.c_str());
    app_indicator_set_title(tray.indicator, ProductTitle);
    app_indicator_set_menu(tray.indicator, GTK_MENU(createMenu()));
    g_signal_connect(tray.indicator, APP_INDICATOR_SIGNAL_CONNECTION_CHANGED, G_CALLBACK(onConnectionChanged), nullptr);
    app_indicator_set_status(tray.indicator, APP_INDICATOR_STATUS_ACTIVE);
}

void removeTrayItem() {
    if (tray.indicator == nullptr) return;
    g_object_unref(tray.indicator);
    g_dbus_connection_remove_filter(tray.bus, tray.activateFilter);
    g_object_unref(tray.bus);
    tray = {};
}

bool trayHostPresent() { return tray.shown; }

// A check item toggles itself when clicked: its state is set back to the choice without a command.
void updateTrayItem() {
    for (std::size_t i = 0; i < TrayMenuCommands.size(); ++i) {
        GtkWidget* item = tray.menuItems[i];
        if (item == nullptr || !isCheckableTrayItem(TrayMenuCommands[i])) continue;
        const gboolean checked = isTrayItemChecked(TrayMenuCommands[i]) ? TRUE : FALSE;
        if (gtk_check_menu_item_get_active(GTK_CHECK_MENU_ITEM(item)) == checked) continue;
        changingItem = true;
        gtk_check_menu_item_set_active(GTK_CHECK_MENU_ITEM(item), checked);
        changingItem = false;
    }
}
