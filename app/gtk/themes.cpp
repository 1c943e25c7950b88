// The themes on GTK. High contrast follows the theme named in GTK's settings (HighContrast,
// HighContrastInverse), at the start and whenever it changes. Night vision colours every widget of
// the program, the dialogs', their fields, selections, text cursor and scroll bars, and the title
// bar GTK draws itself, through one style sheet on the screen made from the theme's dialog
// colours, above every theme's own; text is anti-aliased in grey while it is on.
#include <gtk/gtk.h>

#include <cstdio>
#include <string>

#include "app/gtk/program.h"
#include "app/state/app_state.h"
#include "app/state/theme_choice.h"
#include "app/state/window_services.h"
#include "app/system_contrast.h"
#include "page/surface/theme.h"

namespace {

GtkCssProvider* nightStyle = nullptr;  // on the screen while night vision is on

std::string cssColour(Argb colour) {
    char text[8];
    std::snprintf(text, sizeof text, "#%06X", static_cast<unsigned>(colour & 0xFFFFFF));
    return text;
}

// Every node takes the dialog colours; fields and lists their own; icons their symbolic form, which
// is drawn in the text colour.
std::string nightStyleSheet(const DialogPalette& d) {
    const std::string text = cssColour(d.text);
    const std::string background = cssColour(d.background);
    const std::string border = cssColour(d.border);
    return "* { color: " + text + "; background-color: " + background + "; border-color: " + border +
           "; outline-color: " + text + "; caret-color: " + cssColour(d.caret) +
           "; -gtk-secondary-caret-color: " + cssColour(d.caret) +
           "; background-image: none; box-shadow: none; text-shadow: none; -gtk-icon-shadow: none;"
           " -gtk-icon-style: symbolic; }\n"
           "entry, textview, textview text, treeview, list, iconview, spinbutton { background-color: " +
           cssColour(d.field) + "; color: " + cssColour(d.fieldText) + "; }\n"
           "button, combobox button { background-color: " + cssColour(d.button) + "; }\n"
           "selection, *:selected, treeview:selected, row:selected, entry selection, textview text selection"
           " { background-color: " + cssColour(d.selection) + "; color: " + cssColour(d.selectionText) + "; }\n"
           "scrollbar slider { background-color: " + border + "; }\n"
           "headerbar, .titlebar, decoration { background-color: " + background + "; color: " + text + "; }\n";
}

void setNightStyle(bool on) {
    GdkScreen* screen = gdk_screen_get_default();
    GtkSettings* settings = gtk_settings_get_default();
    if (screen == nullptr || settings == nullptr || on == (nightStyle != nullptr)) return;
    if (on) {
        nightStyle = gtk_css_provider_new();
        const std::string sheet = nightStyleSheet(themeOf(ThemeKind::NightVision).dialogs);
        gtk_css_provider_load_from_data(nightStyle, sheet.c_str(), -1, nullptr);
        gtk_style_context_add_provider_for_screen(screen, GTK_STYLE_PROVIDER(nightStyle),
                                                  GTK_STYLE_PROVIDER_PRIORITY_USER + 1);
        // Subpixel anti-aliasing fringes letters with green and blue.
        g_object_set(settings, "gtk-xft-rgba", "none", "gtk-xft-antialias", 1, nullptr);
    } else {
        gtk_style_context_remove_provider_for_screen(screen, GTK_STYLE_PROVIDER(nightStyle));
        g_object_unref(nightStyle);
        nightStyle = nullptr;
        gtk_settings_reset_property(settings, "gtk-xft-rgba");
        gtk_settings_reset_property(settings, "gtk-xft-antialias");
    }
}

void readThemeName(GtkSettings* settings) {
    gchar* name = nullptr;
    g_object_get(settings, "gtk-theme-name", &name, nullptr);
    const SystemContrast contrast = gtkThemeContrast(name);
    g_free(name);
    followSystemContrast(contrast.on, contrast.colours);
}

void onThemeName(GtkSettings* settings, GParamSpec*, gpointer) { readThemeName(settings); }

}  // namespace

void followGtkTheme() {
    GtkSettings* settings = gtk_settings_get_default();
    if (settings == nullptr) return;
    readThemeName(settings);
    g_signal_connect(settings, "notify::gtk-theme-name", G_CALLBACK(onThemeName), nullptr);
    setNightStyle(appState.theme == ThemeKind::NightVision);
}

void themeChanged() {
    setNightStyle(appState.theme == ThemeKind::NightVision);
    for (int slot = 0; slot < ButtonCount; ++slot) redrawButton(slot);
    recolourFindBox();
    updateTrayItem();
}
