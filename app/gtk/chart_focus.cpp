// The chart as a stop of the Tab order: a widget without a window of its own lies over the disc, so
// that clicks still reach the page beneath it while the keyboard focus can rest on it. With the
// focus there the page draws the disc's rim brighter; the arrow keys step the selection, Home and
// End go to the brightest and the faintest object, and Return magnifies around the selection. A
// screen reader reads it as the selected object's card, or as a summary of the sky.
#include <gtk/gtk.h>

#include <cmath>

#include "app/gtk/program.h"
#include "app/state/app_state.h"
#include "app/state/window_services.h"
#include "chart/chart_keys.h"
#include "page/page_reading.h"
#include "page/surface/utf8_text.h"

namespace {

GtkWidget* chartWidget = nullptr;

gboolean onChartKeyPress(GtkWidget*, GdkEventKey* event, gpointer) {
    switch (event->keyval) {
        case GDK_KEY_Right:
        case GDK_KEY_Down:
        case GDK_KEY_KP_Right:
        case GDK_KEY_KP_Down: stepSelection(+1); return TRUE;
        case GDK_KEY_Left:
        case GDK_KEY_Up:
        case GDK_KEY_KP_Left:
        case GDK_KEY_KP_Up: stepSelection(-1); return TRUE;
        case GDK_KEY_Home:
        case GDK_KEY_KP_Home: selectOrderEnd(OrderEnd::Brightest); return TRUE;
        case GDK_KEY_End:
        case GDK_KEY_KP_End: selectOrderEnd(OrderEnd::Faintest); return TRUE;
        case GDK_KEY_Return:
        case GDK_KEY_KP_Enter:
        case GDK_KEY_ISO_Enter: magnifyAroundSelection(); return TRUE;
        default: return FALSE;  // Tab moves on; Escape is the window's
    }
}

gboolean onChartFocusIn(GtkWidget*, GdkEvent*, gpointer) {
    appState.chartFocused = true;
    requestRepaint();
    return FALSE;
}

gboolean onChartFocusOut(GtkWidget*, GdkEvent*, gpointer) {
    appState.chartFocused = false;
    requestRepaint();
    return FALSE;
}

void onChartDestroyed(GtkWidget*, gpointer) { chartWidget = nullptr; }

// The disc's square in GTK's logical pixels (the page keeps it in its own logical pixels).
GdkRectangle discSquare() {
    const double gtkPixels = appState.dpiScale / gtk_widget_get_scale_factor(chartWidget);
    const double radius = appState.chartRadius * gtkPixels;
    const int left = static_cast<int>(std::floor(appState.chartCentreX * gtkPixels - radius));
    const int top = static_cast<int>(std::floor(appState.chartCentreY * gtkPixels - radius));
    const int side = static_cast<int>(std::ceil(2.0 * radius));
    return {left, top, side, side};
}

void placeOverDisc() {
    const GdkRectangle square = discSquare();
    int x = 0;
    int y = 0;
    gtk_container_child_get(GTK_CONTAINER(gtk_widget_get_parent(chartWidget)), chartWidget, "x", &x, "y", &y, nullptr);
    int width = 0;
    int height = 0;
    gtk_widget_get_size_request(chartWidget, &width, &height);
    if (x == square.x && y == square.y && width == square.width && height == square.height) return;
    gtk_layout_move(GTK_LAYOUT(gtk_widget_get_parent(chartWidget)), chartWidget, square.x, square.y);
    gtk_widget_set_size_request(chartWidget, square.width, square.height);
}

void setIfChanged(AtkObject* accessible, const std::wstring& name, const std::wstring& description) {
    const std::string nameText = utf8FromWide(name.c_str());
    const std::string descriptionText = utf8FromWide(description.c_str());
    const char* oldName = atk_object_get_name(accessible);
    const char* oldDescription = atk_object_get_description(accessible);
    if (oldName == nullptr || nameText != oldName) atk_object_set_name(accessible, nameText.c_str());
    if (oldDescription == nullptr || descriptionText != oldDescription) {
        atk_object_set_description(accessible, descriptionText.c_str());
    }
}

}  // namespace

void addChartFocus(GtkWidget* content) {
    chartWidget = gtk_drawing_area_new();
    gtk_widget_set_has_window(chartWidget, FALSE);  // before it is realized: clicks go to the page
    gtk_widget_set_can_focus(chartWidget, TRUE);
    gtk_widget_set_opacity(chartWidget, 0.0);
    gtk_widget_add_events(chartWidget, GDK_KEY_PRESS_MASK | GDK_FOCUS_CHANGE_MASK);
    g_signal_connect(chartWidget, "key-press-event", G_CALLBACK(onChartKeyPress), nullptr);
    g_signal_connect(chartWidget, "focus-in-event", G_CALLBACK(onChartFocusIn), nullptr);
    g_signal_connect(chartWidget, "focus-out-event", G_CALLBACK(onChartFocusOut), nullptr);
    g_signal_connect(chartWidget, "destroy", G_CALLBACK(onChartDestroyed), nullptr);
    gtk_layout_put(GTK_LAYOUT(content), chartWidget, 0, 0);
    gtk_widget_show(chartWidget);
    updateChartReading();
}

GtkWidget* chartFocusWidget() { return chartWidget; }

void updateChartReading() {
    if (chartWidget == nullptr) return;
    if (appState.chartRadius > 0.0f) placeOverDisc();
    const ChartReading reading = chartReading();
    setIfChanged(gtk_widget_get_accessible(chartWidget), reading.name, reading.description);
}

void focusChart() {
    if (chartWidget != nullptr) gtk_widget_grab_focus(chartWidget);
}
