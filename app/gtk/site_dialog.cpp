// The observing-site dialog on GTK: the shared texts, two fields of at most 24 characters under the
// shared keyboard filter, and the shared Save; Enter saves, Escape and the close box cancel.
#include <gtk/gtk.h>

#include <string>

#include "app/gtk/program.h"
#include "app/site_dialog_rules.h"
#include "app/state/app_state.h"
#include "app/state/window_services.h"
#include "page/surface/utf8_text.h"

namespace {

enum Response : int { SaveResponse = 1, CancelResponse = 2 };

struct SiteDialog {
    GtkWidget* dialog = nullptr;
    GtkWidget* latitude = nullptr;
    GtkWidget* longitude = nullptr;
    GtkWidget* message = nullptr;
};

GtkWidget* label(const wchar_t* text) {
    GtkWidget* widget = gtk_label_new(utf8FromWide(text).c_str());
    gtk_label_set_xalign(GTK_LABEL(widget), 0.0f);
    return widget;
}

// The label names its field for screen readers: GTK relates the two (labelled-by), and the field's
// accessible name is the label's text, which GTK does not copy on its own.
GtkWidget* fieldLabel(const wchar_t* text, GtkWidget* field) {
    GtkWidget* widget = label(text);
    gtk_label_set_mnemonic_widget(GTK_LABEL(widget), field);
    atk_object_set_name(gtk_widget_get_accessible(field), gtk_label_get_text(GTK_LABEL(widget)));
    return widget;
}

GtkWidget* field(double degrees) {
    GtkWidget* entry = gtk_entry_new();
    gtk_entry_set_text(GTK_ENTRY(entry), utf8FromWide(siteFieldOpeningText(degrees).c_str()).c_str());
    gtk_entry_set_max_length(GTK_ENTRY(entry), SiteFieldTextLimit);
    gtk_entry_set_activates_default(GTK_ENTRY(entry), TRUE);
    gtk_entry_set_input_hints(GTK_ENTRY(entry), GTK_INPUT_HINT_NO_EMOJI);
    installEditFilter(entry);
    return entry;
}

// The message line is an alert: a screen reader speaks it when it appears and whenever its text
// changes after that. It stays hidden until the first message, so that no empty alert is there
// before; its room is kept meanwhile (as tall as a line of the sample text), so that the dialog
// does not grow when it appears.
GtkWidget* messageLine(const wchar_t* sample) {
    GtkWidget* widget = label(sample);
    atk_object_set_role(gtk_widget_get_accessible(widget), ATK_ROLE_ALERT);
    return widget;
}
GtkWidget* messageRoom(GtkWidget* message) {
    int lineHeight = 0;
    gtk_widget_show(message);  // a hidden widget asks for no room
    gtk_widget_get_preferred_height(message, nullptr, &lineHeight);
    gtk_label_set_text(GTK_LABEL(message), "");
    GtkWidget* room = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
    gtk_widget_set_size_request(room, -1, lineHeight);
    gtk_box_pack_start(GTK_BOX(room), message, FALSE, FALSE, 0);
    return room;
}

SiteDialog createDialog() {
    const SiteDialogTexts& texts = siteDialogTexts(appState.spanish);
    SiteDialog site;
    site.dialog = gtk_dialog_new();
    GtkWindow* window = GTK_WINDOW(site.dialog);
    gtk_window_set_title(window, utf8FromWide(texts.title).c_str());
    gtk_window_set_transient_for(window, GTK_WINDOW(appState.mainWindow));
    gtk_window_set_modal(window, TRUE);
    gtk_window_set_resizable(window, FALSE);
    gtk_dialog_add_button(GTK_DIALOG(site.dialog), utf8FromWide(texts.save).c_str(), SaveResponse);
    gtk_dialog_add_button(GTK_DIALOG(site.dialog), utf8FromWide(texts.cancel).c_str(), CancelResponse);
    gtk_dialog_set_default_response(GTK_DIALOG(site.dialog), SaveResponse);

    GtkWidget* grid = gtk_grid_new();
    gtk_container_set_border_width(GTK_CONTAINER(grid), 12);
    gtk_grid_set_row_spacing(GTK_GRID(grid), 8);
    gtk_grid_set_column_spacing(GTK_GRID(grid), 12);
    site.latitude = field(appState.site.latitude);
    site.longitude = field(appState.site.longitude);
    site.message = messageLine(texts.outOfRange);
    gtk_grid_attach(GTK_GRID(grid), label(texts.hint), 0, 0, 2, 1);
    gtk_grid_attach(GTK_GRID(grid), fieldLabel(texts.latitudeLabel, site.latitude), 0, 1, 1, 1);
    gtk_grid_attach(GTK_GRID(grid), site.latitude, 1, 1, 1, 1);
    gtk_grid_attach(GTK_GRID(grid), fieldLabel(texts.longitudeLabel, site.longitude), 0, 2, 1, 1);
    gtk_grid_attach(GTK_GRID(grid), site.longitude, 1, 2, 1, 1);
    gtk_grid_attach(GTK_GRID(grid), messageRoom(site.message), 0, 3, 2, 1);
    gtk_container_add(GTK_CONTAINER(gtk_dialog_get_content_area(GTK_DIALOG(site.dialog))), grid);
    gtk_widget_show_all(grid);
    gtk_widget_hide(site.message);
    gtk_widget_grab_focus(site.latitude);
    return site;
}

std::wstring fieldText(GtkWidget* entry) { return wideFromUtf8(gtk_entry_get_text(GTK_ENTRY(entry))); }

// The message line keeps the last message until the dialog ends; a rejected field takes the focus
// with its text selected for retyping. The first message appears with its text; the line is
// emptied before a later one, so that the same message given again is inserted, and announced,
// again.
void reject(const SiteDialog& site, GtkWidget* entry, const wchar_t* message) {
    gtk_label_set_text(GTK_LABEL(site.message), "");
    gtk_label_set_text(GTK_LABEL(site.message), utf8FromWide(message).c_str());
    gtk_widget_show(site.message);
    if (entry != nullptr) gtk_widget_grab_focus(entry);
}

// Runs until a site is stored or the user gives up.
int runDialog(const SiteDialog& site) {
    const SiteDialogTexts& texts = siteDialogTexts(appState.spanish);
    while (gtk_dialog_run(GTK_DIALOG(site.dialog)) == SaveResponse) {
        switch (saveTypedSite(fieldText(site.latitude), fieldText(site.longitude))) {
            case SiteSaveOutcome::Saved: return SiteSaved;
            case SiteSaveOutcome::LatitudeRejected: reject(site, site.latitude, texts.outOfRange); break;
            case SiteSaveOutcome::LongitudeRejected: reject(site, site.longitude, texts.outOfRange); break;
            case SiteSaveOutcome::NotStored:
                reject(site, nullptr, notSavedMessage(DesktopSystem::Linux, appState.spanish));
                break;
        }
    }
    return SiteNotSaved;  // Cancel, Escape or the close box
}

}  // namespace

int runSiteDialog() {
    const SiteDialog site = createDialog();
    const int result = runDialog(site);
    gtk_widget_destroy(site.dialog);
    return result;
}
