// The message dialog on GTK: one line of text and Close, with no owner; start-up shows it when the
// star catalogue cannot be read.
#include <gtk/gtk.h>

#include "app/message_texts.h"
#include "app/gtk/program.h"
#include "app/state/app_state.h"
#include "page/surface/utf8_text.h"

void showMessageDialog(const wchar_t* text) {
    GtkWidget* dialog = gtk_dialog_new();
    gtk_window_set_title(GTK_WINDOW(dialog), ProductTitle);
    gtk_window_set_resizable(GTK_WINDOW(dialog), FALSE);
    gtk_dialog_add_button(GTK_DIALOG(dialog), utf8FromWide(closeCaption(appState.spanish)).c_str(), 1);
    gtk_dialog_set_default_response(GTK_DIALOG(dialog), 1);
    GtkWidget* line = gtk_label_new(utf8FromWide(text).c_str());
    gtk_label_set_xalign(GTK_LABEL(line), 0.0f);
    gtk_widget_set_margin_start(line, 16);
    gtk_widget_set_margin_end(line, 16);
    gtk_widget_set_margin_top(line, 16);
    gtk_widget_set_margin_bottom(line, 16);
    gtk_container_add(GTK_CONTAINER(gtk_dialog_get_content_area(GTK_DIALOG(dialog))), line);
    gtk_widget_show(line);
    gtk_dialog_run(GTK_DIALOG(dialog));
    gtk_widget_destroy(dialog);
}
