// The guide on GTK: the shared guide text with the attribution text, read-only and copyable, and
// Close; Enter, Escape and the close box close it as well.
#include <gtk/gtk.h>

#include <string>

#include "app/guide_text.h"
#include "app/message_texts.h"
#include "app/gtk/program.h"
#include "app/state/app_state.h"
#include "app/state/window_services.h"
#include "data/catalog_resource.h"
#include "page/surface/utf8_text.h"

namespace {

constexpr int CloseResponse = 1;
constexpr int GuideWidth = 540;   // logical pixels: the Windows guide's 359 x 223 dialog units
constexpr int GuideHeight = 360;

GtkWidget* guideTextView() {
    const ResourceBytes attribution = findAttributionResource();
    const std::wstring text = guideText(DesktopSystem::Linux, appState.spanish, attribution.data, attribution.size);
    GtkWidget* view = gtk_text_view_new();
    gtk_text_view_set_editable(GTK_TEXT_VIEW(view), FALSE);
    gtk_text_view_set_wrap_mode(GTK_TEXT_VIEW(view), GTK_WRAP_WORD);
    gtk_text_view_set_left_margin(GTK_TEXT_VIEW(view), 6);
    gtk_text_view_set_right_margin(GTK_TEXT_VIEW(view), 6);
    gtk_text_buffer_set_text(gtk_text_view_get_buffer(GTK_TEXT_VIEW(view)), utf8FromWide(text.c_str()).c_str(), -1);
    installEditFilter(view);
    return view;
}

}  // namespace

int runGuideDialog() {
    GtkWidget* dialog = gtk_dialog_new();
    GtkWindow* window = GTK_WINDOW(dialog);
    gtk_window_set_title(window, ProductTitle);
    gtk_window_set_transient_for(window, GTK_WINDOW(appState.mainWindow));
    gtk_window_set_modal(window, TRUE);
    gtk_window_set_default_size(window, GuideWidth, GuideHeight);
    gtk_dialog_add_button(GTK_DIALOG(dialog), utf8FromWide(closeCaption(appState.spanish)).c_str(), CloseResponse);
    gtk_dialog_set_default_response(GTK_DIALOG(dialog), CloseResponse);

    GtkWidget* scroller = gtk_scrolled_window_new(nullptr, nullptr);
    gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(scroller), GTK_POLICY_NEVER, GTK_POLICY_ALWAYS);
    gtk_scrolled_window_set_shadow_type(GTK_SCROLLED_WINDOW(scroller), GTK_SHADOW_IN);
    gtk_container_set_border_width(GTK_CONTAINER(scroller), 10);
    GtkWidget* view = guideTextView();
    gtk_container_add(GTK_CONTAINER(scroller), view);
    GtkWidget* content = gtk_dialog_get_content_area(GTK_DIALOG(dialog));
    gtk_box_pack_start(GTK_BOX(content), scroller, TRUE, TRUE, 0);
    gtk_widget_show_all(scroller);
    // The text has the focus, so that Ctrl+A and Ctrl+C work at once; Enter still closes.
    gtk_widget_grab_focus(view);

    gtk_dialog_run(GTK_DIALOG(dialog));
    gtk_widget_destroy(dialog);
    return GuideClosed;
}
