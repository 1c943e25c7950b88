// The start-up floor of a GTK 3 program, for tools/measure/desktop_timing.sh: a 1030 × 742 window whose
// drawing area paints the page background and one line of text with Pango and Cairo, nothing
// else. It is built like the Linux program and never installed. The background is the page's, so
// that the timing harness sees the first frame of both programs by the same pixel.
#include <gtk/gtk.h>
#include <pango/pangocairo.h>

namespace {

gboolean onDraw(GtkWidget*, cairo_t* cairo, gpointer) {
    cairo_set_source_rgb(cairo, 0x10 / 255.0, 0x1F / 255.0, 0x26 / 255.0);
    cairo_paint(cairo);
    PangoLayout* layout = pango_cairo_create_layout(cairo);
    PangoFontDescription* font = pango_font_description_from_string("sans-serif 12");
    pango_layout_set_font_description(layout, font);
    pango_layout_set_text(layout, "The floor of a GTK 3 program", -1);
    cairo_set_source_rgb(cairo, 0.9, 0.9, 0.9);
    cairo_move_to(cairo, 40, 40);
    pango_cairo_show_layout(cairo, layout);
    pango_font_description_free(font);
    g_object_unref(layout);
    return FALSE;
}

}  // namespace

int main(int argc, char** argv) {
    gtk_init(&argc, &argv);
    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(window), "GTK floor");
    gtk_window_set_default_size(GTK_WINDOW(window), 1030, 742);
    GtkWidget* area = gtk_drawing_area_new();
    g_signal_connect(area, "draw", G_CALLBACK(onDraw), nullptr);
    gtk_container_add(GTK_CONTAINER(window), area);
    g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
    gtk_widget_show_all(window);
    gtk_main();
    return 0;
}
