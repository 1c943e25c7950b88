// The Linux program's main window: the page painted by the shared page painter on a Cairo image of
// the window's device pixels, the five command buttons drawn in the shared button style, clicks
// on the chart, Escape, the 30-second refresh while the window is shown and a repaint when the
// clock is set, fitting the window with its decoration into the work area, and close to the
// notification area.
#include <gtk/gtk.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "app/command_buttons.h"
#include "app/gtk/program.h"
#include "app/state/app_state.h"
#include "app/state/commands.h"
#include "app/window_size.h"
#include "chart/chart_click.h"
#include "page/page_painter.h"
#include "page/surface/bitmap_surface.h"
#include "page/surface/cairo_surface.h"
#include "page/surface/utf8_text.h"
#include "page/text/locale_services.h"
#include "sky/evening.h"

namespace {

// What the window keeps beside the handles in appState; there is one main window per process.
struct MainWindowState {
    int laidOutWidth = 0;        // the content width the buttons were laid out for, device pixels
    WindowSize decoration;       // title bar or frame around the content, logical pixels
    guint fitPending = 0;        // the idle call that fits the window to the work area, else 0
    bool firstFrameDrawn = false;
};
MainWindowState mainWindow;

// GTK lays widgets out in logical pixels; the shared rules speak device pixels.
int scaleOf(GtkWidget* widget) { return gtk_widget_get_scale_factor(widget); }

// The desktop's font resolution (Xft.dpi, set by large-text and scaling settings) over 96 dots an
// inch: the scale the Windows program takes from its dpi, on top of GTK's integer scale factor.
double resolutionScale(GtkWidget* widget) {
    const double dpi = gdk_screen_get_resolution(gtk_widget_get_screen(widget));
    return dpi > 0.0 ? dpi / LogicalDpi : 1.0;
}

// The page's device pixels per logical pixel.
float pageScale(GtkWidget* widget) { return static_cast<float>(scaleOf(widget) * resolutionScale(widget)); }

void setSourceColour(cairo_t* cairo, Argb colour) {
    cairo_set_source_rgba(cairo, ((colour >> 16) & 0xFF) / 255.0, ((colour >> 8) & 0xFF) / 255.0,
                          (colour & 0xFF) / 255.0, ((colour >> 24) & 0xFF) / 255.0);
}

// ---- the page

// What the first frame does not need waits until it is on the screen: the window's icon and the
// notification-area item.
gboolean finishStart(gpointer) {
    GtkWidget* window = static_cast<GtkWidget*>(appState.mainWindow);
    if (window == nullptr) return G_SOURCE_REMOVE;
    const std::string icons = uninstalledIconFolder();  // an uninstalled build finds them beside itself
    if (!icons.empty()) gtk_icon_theme_append_search_path(gtk_icon_theme_get_default(), icons.c_str());
    gtk_window_set_icon_name(GTK_WINDOW(window), ApplicationId);
    addTrayItem();
    return G_SOURCE_REMOVE;
}

// A button that changes its look (hover, press, focus) has the area under it drawn again; the
// button covers it whole, so the page is left as it is, as under a child window on Windows.
bool exposedOnlyUnderAButton(cairo_t* cairo) {
    double left = 0.0;
    double top = 0.0;
    double right = 0.0;
    double bottom = 0.0;
    cairo_clip_extents(cairo, &left, &top, &right, &bottom);
    for (const WindowHandle handle : appState.buttons) {
        GtkWidget* button = static_cast<GtkWidget*>(handle);
        if (button == nullptr || !gtk_widget_get_visible(button)) continue;
        GtkAllocation area{};
        gtk_widget_get_allocation(button, &area);
        if (left >= area.x && top >= area.y && right <= area.x + area.width && bottom <= area.y + area.height) {
            return true;
        }
    }
    return false;
}

// The whole page is rendered into an image of the window's device pixels, exactly as the
// companion renders it, and laid over the content in one operation; the buttons come after.
gboolean onPageDraw(GtkWidget* page, cairo_t* cairo, gpointer) {
    if (!gtk_cairo_should_draw_window(cairo, gtk_layout_get_bin_window(GTK_LAYOUT(page)))) return FALSE;
    if (exposedOnlyUnderAButton(cairo)) return FALSE;
    const int scale = scaleOf(page);
    const int width = gtk_widget_get_allocated_width(page) * scale;
    const int height = gtk_widget_get_allocated_height(page) * scale;
    BitmapSurface* bitmap = createBitmapSurface(width, height);
    if (bitmap == nullptr) return FALSE;
    paintPage(bitmapDrawingSurface(bitmap), width, height);
    cairo_surface_t* image = bitmapCairoImage(bitmap);
    cairo_surface_flush(image);
    cairo_save(cairo);
    cairo_scale(cairo, 1.0 / scale, 1.0 / scale);
    cairo_set_source_surface(cairo, image, 0, 0);
    cairo_set_operator(cairo, CAIRO_OPERATOR_SOURCE);
    // Only the page's own rectangle: where GTK draws the title bar itself (client-side decorations,
    // as on Wayland) the clip reaches beyond the page, and a paint would clear the title bar.
    cairo_rectangle(cairo, 0, 0, width, height);
    cairo_fill(cairo);
    cairo_restore(cairo);
    destroyBitmapSurface(bitmap);
    pageRepainted();
    if (!mainWindow.firstFrameDrawn) {
        mainWindow.firstFrameDrawn = true;
        g_idle_add(finishStart, nullptr);
    }
    return FALSE;
}

// A press selects, a double-click magnifies; GTK reports the second press of a double-click as a
// press too, which selects the same object again before the double-click magnifies.
gboolean onPagePress(GtkWidget* page, GdkEventButton* event, gpointer) {
    if (event->button != GDK_BUTTON_PRIMARY) return FALSE;
    if (event->type != GDK_BUTTON_PRESS && event->type != GDK_2BUTTON_PRESS) return FALSE;
    const int scale = scaleOf(page);
    handleChartClick(static_cast<int>(std::floor(event->x * scale)), static_cast<int>(std::floor(event->y * scale)),
                     event->type == GDK_2BUTTON_PRESS);
    return TRUE;
}

// ---- the command buttons

// The command of the button at its slot.
int commandOf(GtkWidget* button) {
    for (int slot = 0; slot < ButtonCount; ++slot) {
        if (appState.buttons[slot] == button) return FirstButtonCommand + slot;
    }
    return 0;
}

gboolean onButtonDraw(GtkWidget* button, cairo_t* cairo, gpointer) {
    const int id = commandOf(button);

    const bool pressed = (gtk_widget_get_state_flags(button) & GTK_STATE_FLAG_ACTIVE) != 0;
    const ButtonColours colours = buttonColours(id, appState.mode, pressed);
    const int width = gtk_widget_get_allocated_width(button);
    const int height = gtk_widget_get_allocated_height(button);
    // Only the allocation: the theme's drawing area around a button (its clip) may be larger.
    setSourceColour(cairo, colours.fill);
    cairo_rectangle(cairo, 0, 0, width, height);
    cairo_fill(cairo);

    const Argb border = buttonBorderColour();
    if (border != 0) {
        setSourceColour(cairo, border);
        cairo_set_line_width(cairo, 1.0);
        cairo_rectangle(cairo, 0.5, 0.5, width - 1.0, height - 1.0);
        cairo_stroke(cairo);
    }

    PangoLayout* layout = pango_cairo_create_layout(cairo);
    if (appState.theme == ThemeKind::NightVision) {  // no subpixel fringes of green and blue
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
        pango_cairo_context_set_font_options(pango_layout_get_context(layout), options);
        cairo_font_options_destroy(options);
        pango_layout_context_changed(layout);
    }
    PangoFontDescription* font = pango_font_description_new();
    pango_font_description_set_family(font, (utf8FromWide(ButtonFontFamily) + ", sans-serif").c_str());
    pango_font_description_set_weight(font, static_cast<PangoWeight>(ButtonFontWeight));
    pango_font_description_set_absolute_size(font, ButtonFontHeight * resolutionScale(button) * PANGO_SCALE);
    pango_layout_set_font_description(layout, font);
    pango_layout_set_text(layout, utf8FromWide(commandCaption(id)).c_str(), -1);
    int textWidth = 0;
    int textHeight = 0;
    pango_layout_get_pixel_size(layout, &textWidth, &textHeight);
    setSourceColour(cairo, colours.text);
    cairo_move_to(cairo, (width - textWidth) / 2, (height - textHeight) / 2);
    pango_cairo_show_layout(cairo, layout);
    pango_font_description_free(font);
    g_object_unref(layout);

    if (gtk_widget_has_visible_focus(button)) {
        if (buttonFocusColour() != 0) setSourceColour(cairo, buttonFocusColour());
        const double dots[] = {1.0, 1.0};
        cairo_set_dash(cairo, dots, 2, 0.0);
        cairo_set_line_width(cairo, 1.0);
        cairo_rectangle(cairo, ButtonFocusInset + 0.5, ButtonFocusInset + 0.5, width - 2 * ButtonFocusInset - 1.0,
                        height - 2 * ButtonFocusInset - 1.0);
        cairo_stroke(cairo);
    }
    return TRUE;  // nothing of the theme's button is drawn
}

void onButtonClicked(GtkWidget* button, gpointer) { runUserCommand(commandOf(button)); }

// The theme's minimum sizes and padding would keep a button from the size the layout gives it.
GtkCssProvider* buttonStyle() {
    GtkCssProvider* style = gtk_css_provider_new();
    gtk_css_provider_load_from_data(style, "button { min-width: 0; min-height: 0; padding: 0; margin: 0; border: 0; }",
                                    -1, nullptr);
    return style;
}

void createButtons(GtkWidget* content) {
    GtkCssProvider* style = buttonStyle();
    for (int slot = 0; slot < ButtonCount; ++slot) {
        const int id = FirstButtonCommand + slot;
        GtkWidget* button = newCommandButton(id);
        gtk_style_context_add_provider(gtk_widget_get_style_context(button), GTK_STYLE_PROVIDER(style),
                                       GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
        atk_object_set_name(gtk_widget_get_accessible(button), utf8FromWide(commandCaption(id)).c_str());
        g_signal_connect(button, "draw", G_CALLBACK(onButtonDraw), nullptr);
        g_signal_connect(button, "clicked", G_CALLBACK(onButtonClicked), nullptr);
        gtk_layout_put(GTK_LAYOUT(content), button, 0, 0);
        gtk_widget_show(button);
        appState.buttons[slot] = button;
    }
    g_object_unref(style);
}

// ---- the window

gboolean layOutButtonsOnce(gpointer) {
    layoutButtons();
    return G_SOURCE_REMOVE;
}

// A move inside the allocation would wait for the next resize: the buttons are laid out right
// after it, and only when the width changed, since every move allocates again.
void onSizeAllocate(GtkWidget* content, GdkRectangle* allocation, gpointer) {
    const int width = allocation->width * scaleOf(content);
    if (mainWindow.laidOutWidth == width) return;
    mainWindow.laidOutWidth = width;
    g_idle_add(layOutButtonsOnce, nullptr);
}

void setSizes(GtkWidget* window);

// A change of the scale factor or of the font resolution while the program runs.
void onScaleChanged() {
    GtkWidget* window = static_cast<GtkWidget*>(appState.mainWindow);
    if (window == nullptr) return;
    appState.dpiScale = pageScale(window);
    setSizes(window);
    layoutButtons();
    requestRepaint();
}
void onScaleFactorChanged(GtkWidget*, GParamSpec*, gpointer) { onScaleChanged(); }
void onResolutionChanged(GdkScreen*, GParamSpec*, gpointer) { onScaleChanged(); }

// The window's shortcuts come first, whichever widget has the focus (GTK's own widgets bind some
// Ctrl keys); then the find box's keys are its own. Escape anywhere else leaves a magnified field
// or ends a constellation's highlight.
gboolean onKeyPress(GtkWidget*, GdkEventKey* event, gpointer) {
    if (const int command = shortcutCommandOf(*event)) {
        runUserCommand(command);
        return TRUE;
    }
    if (findBoxHasFocus()) return FALSE;
    return event->keyval == GDK_KEY_Escape && escapeFromView();
}

// Each refresh also reads the time zone and the regional settings again, so that a change shows
// within one period: Linux announces neither.
void onClockEvent(ClockEvent event) {
    GtkWidget* window = static_cast<GtkWidget*>(appState.mainWindow);
    const ClockResponse response = respondToClock(event, window != nullptr && gtk_widget_get_visible(window));
    if (response.clearEveningCache) clearEveningCache();
    if (response.readLocaleAgain) refreshLocaleSettings();
    if (response.repaint) requestRepaint();
}

// The refresh runs only while the window is shown: a hidden window costs nothing.
void onShow(GtkWidget*, gpointer) { startRefresh(); }
void onHide(GtkWidget*, gpointer) { stopRefresh(); }

// With a notification-area host the close box only hides the window; without one nothing would be
// left to reach the program, so it ends.
gboolean onDelete(GtkWidget* window, GdkEvent*, gpointer) {
    if (trayHostPresent()) {
        gtk_widget_hide(window);
    } else {
        destroyMainWindow();
    }
    return TRUE;
}

void onDestroy(GtkWidget*, gpointer) {
    stopClockWatch();
    if (mainWindow.fitPending != 0) g_source_remove(mainWindow.fitPending);
    mainWindow.fitPending = 0;
    appState.mainWindow = nullptr;
    for (WindowHandle& button : appState.buttons) button = nullptr;
}

// The size of the monitor's work area that holds the window, in logical pixels.
WindowSize workAreaOf(GtkWidget* window) {
    GdkDisplay* display = gtk_widget_get_display(window);
    GdkMonitor* monitor = gdk_display_get_primary_monitor(display);
    if (monitor == nullptr) monitor = gdk_display_get_monitor(display, 0);
    GdkRectangle work{0, 0, 1 << 15, 1 << 15};  // no monitor: nothing limits the window
    if (monitor != nullptr) gdk_monitor_get_workarea(monitor, &work);
    return {work.width, work.height};
}

// What surrounds the content, in logical pixels: the title bar GTK draws itself (client-side
// decorations, as on Wayland), an internal child of the window beside the content, there once the
// window is realised; else the frame a window manager puts around it on X, once it is shown.
void addTitleBarHeight(GtkWidget* child, gpointer height) {
    if (child == gtk_bin_get_child(GTK_BIN(appState.mainWindow)) || !gtk_widget_get_visible(child)) return;
    int natural = 0;
    gtk_widget_get_preferred_height(child, nullptr, &natural);
    *static_cast<int*>(height) += natural;
}

WindowSize decorationOf(GtkWidget* window) {
    int titleBar = 0;
    gtk_container_forall(GTK_CONTAINER(window), addTitleBarHeight, &titleBar);
    if (titleBar > 0) return {0, titleBar};  // the shadows around it are not the window's
    GdkWindow* surface = gtk_widget_get_window(window);
    if (surface == nullptr) return {};
    GdkRectangle frame{};
    gdk_window_get_frame_extents(surface, &frame);
    return {std::max(0, frame.width - gdk_window_get_width(surface)),
            std::max(0, frame.height - gdk_window_get_height(surface))};
}

// The room the work area leaves for the content, with the window's decoration around it.
WindowSize roomForContent(GtkWidget* window) {
    const WindowSize work = workAreaOf(window);
    return {work.width - mainWindow.decoration.width, work.height - mainWindow.decoration.height};
}

// GTK sizes the content area in logical pixels: the sizes at the resolution's scale alone.
void setSizes(GtkWidget* window) {
    const WindowSize work = roomForContent(window);
    const double scale = resolutionScale(window);
    const WindowSize first = firstWindowSize(scale, work);
    gtk_window_set_default_size(GTK_WINDOW(window), first.width, first.height);
    const WindowSize smallest = minimumWindowSize(static_cast<float>(scale), work);
    GdkGeometry minimum{};
    minimum.min_width = smallest.width;
    minimum.min_height = smallest.height;
    gtk_window_set_geometry_hints(GTK_WINDOW(window), nullptr, &minimum, GDK_HINT_MIN_SIZE);
}

// Once the window is shown its decoration is known: a window that would reach beyond the work area
// with it is made smaller, and so is its smallest size.
gboolean fitToWorkArea(gpointer) {
    mainWindow.fitPending = 0;
    GtkWidget* window = static_cast<GtkWidget*>(appState.mainWindow);
    if (window == nullptr) return G_SOURCE_REMOVE;
    const WindowSize decoration = decorationOf(window);
    if (decoration.width == mainWindow.decoration.width && decoration.height == mainWindow.decoration.height) {
        return G_SOURCE_REMOVE;
    }
    mainWindow.decoration = decoration;
    setSizes(window);
    const WindowSize room = roomForContent(window);
    int width = 0;
    int height = 0;
    gtk_window_get_size(GTK_WINDOW(window), &width, &height);
    if ((width > room.width || height > room.height) && !gtk_window_is_maximized(GTK_WINDOW(window))) {
        gtk_window_resize(GTK_WINDOW(window), std::min(width, room.width), std::min(height, room.height));
    }
    return G_SOURCE_REMOVE;
}

// A title bar is allocated with the window; a window manager's frame arrives with a configure event.
void onWindowGeometry() {
    if (mainWindow.fitPending == 0) mainWindow.fitPending = g_idle_add(fitToWorkArea, nullptr);
}
void onWindowAllocate(GtkWidget*, GdkRectangle*, gpointer) { onWindowGeometry(); }
gboolean onWindowConfigure(GtkWidget*, GdkEvent*, gpointer) {
    onWindowGeometry();
    return FALSE;
}

}  // namespace

GtkWidget* createMainWindow(GtkApplication* application) {
    GtkWidget* window = gtk_application_window_new(application);
    gtk_window_set_title(GTK_WINDOW(window), ProductTitle);
    appState.mainWindow = window;
    appState.dpiScale = pageScale(window);
    followGtkTheme();

    // The content is a layout: the page is its background, the buttons sit on it where the shared
    // layout places them, and it asks for no size of its own, so the window may shrink freely.
    GtkWidget* content = gtk_layout_new(nullptr, nullptr);
    gtk_widget_add_events(content, GDK_BUTTON_PRESS_MASK);
    g_signal_connect(content, "draw", G_CALLBACK(onPageDraw), nullptr);
    g_signal_connect(content, "button-press-event", G_CALLBACK(onPagePress), nullptr);
    addPageReading(content);  // the accessible children in reading order: texts, chart, buttons
    addChartFocus(content);
    createButtons(content);
    gtk_container_add(GTK_CONTAINER(window), content);

    g_signal_connect(content, "size-allocate", G_CALLBACK(onSizeAllocate), nullptr);
    g_signal_connect(window, "notify::scale-factor", G_CALLBACK(onScaleFactorChanged), nullptr);
    g_signal_connect(gtk_widget_get_screen(window), "notify::resolution", G_CALLBACK(onResolutionChanged), nullptr);
    g_signal_connect(window, "key-press-event", G_CALLBACK(onKeyPress), nullptr);
    g_signal_connect(window, "size-allocate", G_CALLBACK(onWindowAllocate), nullptr);
    g_signal_connect(window, "configure-event", G_CALLBACK(onWindowConfigure), nullptr);
    g_signal_connect(window, "show", G_CALLBACK(onShow), nullptr);
    g_signal_connect(window, "hide", G_CALLBACK(onHide), nullptr);
    g_signal_connect(window, "delete-event", G_CALLBACK(onDelete), nullptr);
    g_signal_connect(window, "destroy", G_CALLBACK(onDestroy), nullptr);

    startClockWatch(onClockEvent);
    gtk_widget_show(content);
    // The buttons are placed for the first frame already; the Full sky button starts hidden.
    layoutButtons();
    mainWindow.laidOutWidth = mainClientWidth();
    // The title bar GTK draws itself comes with the window's realisation: the first size leaves
    // room for it, since the compositor places the window by the size it first shows.
    gtk_widget_realize(window);
    mainWindow.decoration = decorationOf(window);
    setSizes(window);
    gtk_window_present(GTK_WINDOW(window));
    // Showing gave the first button the focus; the window keeps it itself until Tab reaches the
    // buttons, so that Space and Return do nothing before then.
    gtk_window_set_focus(GTK_WINDOW(window), nullptr);
    return window;
}

void showAndRaiseMainWindow() {
    if (appState.mainWindow == nullptr) return;
    gtk_window_present(GTK_WINDOW(appState.mainWindow));
    if (GtkWindow* dialog = openModalDialog()) gtk_window_present(dialog);
}

GtkWindow* openModalDialog() {
    GtkWindow* dialog = nullptr;
    GList* windows = gtk_window_list_toplevels();
    for (GList* item = windows; item != nullptr; item = item->next) {
        GtkWindow* window = GTK_WINDOW(item->data);
        if (gtk_window_get_modal(window) && gtk_widget_get_visible(GTK_WIDGET(window)) &&
            gtk_window_get_transient_for(window) == GTK_WINDOW(appState.mainWindow)) {
            dialog = window;
        }
    }
    g_list_free(windows);
    return dialog;
}
