// Printing on GTK: GTK's print dialog (its printers, and Print to File for PDF, PostScript and SVG),
// then the page as the window shows it, in the print theme, fitted to the paper's printable area
// and centred on it. A print that fails is told in a message with GTK's own words.
#include <gtk/gtk.h>

#include "app/gtk/program.h"
#include "app/message_texts.h"
#include "app/state/app_state.h"
#include "app/state/window_services.h"
#include "page/page_painter.h"
#include "page/surface/cairo_surface.h"
#include "page/surface/utf8_text.h"

namespace {

struct PrintedPage {
    float width;   // logical pixels, the window's page
    float height;
};

void drawPage(GtkPrintOperation*, GtkPrintContext* context, gint, gpointer data) {
    const PrintedPage& page = *static_cast<const PrintedPage*>(data);
    cairo_t* cairo = gtk_print_context_get_cairo_context(context);
    const PaperFit fit =
        fitPageToPaper(page.width, page.height, gtk_print_context_get_width(context), gtk_print_context_get_height(context));
    cairo_save(cairo);
    cairo_translate(cairo, fit.offsetX, fit.offsetY);
    CairoSurface surface;
    paintPageForPrint(cairoDrawingSurface(surface, cairo), page.width, page.height, fit.scale);
    cairo_restore(cairo);
}

void showPrintError(GtkWindow* owner, const GError* error) {
    GtkWidget* message = gtk_message_dialog_new(owner, GTK_DIALOG_MODAL, GTK_MESSAGE_ERROR, GTK_BUTTONS_CLOSE, "%s",
                                                utf8FromWide(printFailedMessage(appState.spanish)).c_str());
    if (error != nullptr) gtk_message_dialog_format_secondary_text(GTK_MESSAGE_DIALOG(message), "%s", error->message);
    gtk_window_set_title(GTK_WINDOW(message), ProductTitle);
    gtk_dialog_run(GTK_DIALOG(message));
    gtk_widget_destroy(message);
}

}  // namespace

void printPage() {
    GtkWindow* window = GTK_WINDOW(appState.mainWindow);
    if (window == nullptr || openModalDialog() != nullptr) return;
    GtkWidget* content = gtk_bin_get_child(GTK_BIN(window));
    PrintedPage page{static_cast<float>(gtk_widget_get_allocated_width(content) * gtk_widget_get_scale_factor(content)) /
                         appState.dpiScale,
                     static_cast<float>(gtk_widget_get_allocated_height(content) * gtk_widget_get_scale_factor(content)) /
                         appState.dpiScale};
    if (page.width <= 0 || page.height <= 0) return;

    GtkPrintOperation* operation = gtk_print_operation_new();
    gtk_print_operation_set_job_name(operation, ProductTitle);
    gtk_print_operation_set_n_pages(operation, 1);
    gtk_print_operation_set_unit(operation, GTK_UNIT_POINTS);
    // The page is wider than high: landscape paper holds it largest.
    GtkPageSetup* setup = gtk_page_setup_new();
    gtk_page_setup_set_orientation(setup, GTK_PAGE_ORIENTATION_LANDSCAPE);
    gtk_print_operation_set_default_page_setup(operation, setup);
    g_object_unref(setup);
    g_signal_connect(operation, "draw-page", G_CALLBACK(drawPage), &page);
    GError* error = nullptr;
    const GtkPrintOperationResult result =
        gtk_print_operation_run(operation, GTK_PRINT_OPERATION_ACTION_PRINT_DIALOG, window, &error);
    if (result == GTK_PRINT_OPERATION_RESULT_ERROR) showPrintError(window, error);
    if (error != nullptr) g_error_free(error);
    g_object_unref(operation);
}
