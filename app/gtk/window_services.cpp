// The window services of the shared commands and click handling, on the GTK main window.
#include <gtk/gtk.h>

#include "app/gtk/program.h"
#include "app/state/window_services.h"

namespace {

GtkWidget* mainWindow() { return static_cast<GtkWidget*>(appState.mainWindow); }

GtkWidget* buttonWidget(int slot) {
    if (slot < 0 || slot >= ButtonCount) return nullptr;
    return static_cast<GtkWidget*>(appState.buttons[slot]);
}

}  // namespace

// The whole window, buttons included: a mode change redraws the mode buttons with the page.
void requestRepaint() {
    if (mainWindow() != nullptr) gtk_widget_queue_draw(mainWindow());
}

// The layout is in device pixels; GTK places widgets in logical ones.
void placeButton(int slot, ButtonRect rect) {
    GtkWidget* button = buttonWidget(slot);
    if (button == nullptr) return;
    const int scale = gtk_widget_get_scale_factor(button);
    gtk_layout_move(GTK_LAYOUT(gtk_widget_get_parent(button)), button, rect.x / scale, rect.y / scale);
    gtk_widget_set_size_request(button, rect.width / scale, rect.height / scale);
}

void showButton(int slot, bool shown) {
    GtkWidget* button = buttonWidget(slot);
    if (button == nullptr) return;
    gtk_widget_set_visible(button, shown);
}

void redrawButton(int slot) {
    if (buttonWidget(slot) != nullptr) gtk_widget_queue_draw(buttonWidget(slot));
}

FocusStop focusedStop() {
    if (mainWindow() == nullptr) return FocusStop::None;
    GtkWidget* focus = gtk_window_get_focus(GTK_WINDOW(mainWindow()));
    if (focus == nullptr) return FocusStop::None;
    if (focus == chartFocusWidget()) return FocusStop::Chart;
    for (int slot = 0; slot < ButtonCount; ++slot) {
        if (focus == buttonWidget(slot)) return buttonStop(slot);
    }
    return FocusStop::None;
}

void moveFocusTo(FocusStop stop) {
    if (stop == FocusStop::Chart) {
        focusChart();
    } else if (GtkWidget* button = buttonWidget(static_cast<int>(stop))) {  // None is no button's slot
        gtk_widget_grab_focus(button);
    }
}

// Before the first allocation the content will get the window's default size, so that the buttons
// are in place for the first frame.
int mainClientWidth() {
    if (mainWindow() == nullptr) return 0;
    GtkWidget* content = gtk_bin_get_child(GTK_BIN(mainWindow()));
    int width = 0;
    if (gtk_widget_get_realized(content)) {
        width = gtk_widget_get_allocated_width(content);
    } else {
        gtk_window_get_default_size(GTK_WINDOW(mainWindow()), &width, nullptr);
    }
    return width * gtk_widget_get_scale_factor(content);
}

// The application ends when its last window is gone.
void destroyMainWindow() {
    if (mainWindow() != nullptr) gtk_widget_destroy(mainWindow());
}
