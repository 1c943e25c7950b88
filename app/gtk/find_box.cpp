// The find box on GTK: a panel over the page's top left (an event box with a window of its own, so
// that clicks and redraws inside it stay away from the page) holding the "Find" field, the list of
// matches and the answer line, made when Ctrl+F opens it and destroyed when it closes. The rules
// are the shared ones (app/find_box.h); the colours come from the theme's palette.
#include <gtk/gtk.h>

#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>

#include "app/find_box.h"
#include "app/gtk/program.h"
#include "app/state/app_state.h"
#include "page/surface/utf8_text.h"

namespace {

struct FindBoxWidgets {
    GtkWidget* panel = nullptr;        // null while the box is closed
    GtkWidget* field = nullptr;
    GtkWidget* list = nullptr;
    GtkWidget* answer = nullptr;
    GtkWidget* focusBefore = nullptr;  // where the focus was when the box opened (a weak pointer)
    GtkCssProvider* style = nullptr;   // for the screen, made once
    bool filling = false;              // the list is being filled: its selection is the program's
    FindBoxState state;
};
FindBoxWidgets findBox;

std::string cssColour(Argb colour) {
    char text[32];
    std::snprintf(text, sizeof text, "#%06x", static_cast<unsigned>(colour & 0xFFFFFF));
    return text;
}

// The box's look, from the shared colours and the font size at 96 dots an inch, in points, which
// GTK scales with the desktop's font resolution as the page is scaled.
void loadStyle() {
    const FindBoxColours colours = findBoxColours();
    const FindBoxLayout layout = findBoxLayout(1.0f, 0, false);
    char size[16] = {};
    // to_chars knows no locale: the process's decimal comma would make the size no CSS.
    *std::to_chars(size, size + sizeof size - 3, layout.fontSize * 0.75f, std::chars_format::fixed, 2).ptr = '\0';
    std::strcat(size, "pt");
    const std::string css =
        ".orlendis-find { background-color: " + cssColour(colours.background) + "; border: 1px solid " +
        cssColour(colours.border) + "; font-size: " + size + "; }\n"
        ".orlendis-find label { color: " + cssColour(colours.label) + "; }\n"
        ".orlendis-find entry { background: " + cssColour(colours.fieldBackground) + "; color: " +
        cssColour(colours.text) + "; caret-color: " + cssColour(colours.text) + "; border: 1px solid " +
        cssColour(colours.border) + "; border-radius: 0; box-shadow: none; min-height: 0; padding: 2px 5px; }\n"
        ".orlendis-find list { background: transparent; }\n"
        ".orlendis-find row { padding: 1px 4px; }\n"
        ".orlendis-find row, .orlendis-find row label { color: " + cssColour(colours.text) + "; }\n"
        ".orlendis-find row:selected { background: " + cssColour(colours.highlightBackground) + "; }\n"
        ".orlendis-find row:selected label { color: " + cssColour(colours.highlightText) + "; }\n"
        ".orlendis-find label.answer { color: " + cssColour(colours.answer) + "; }\n";
    if (findBox.style == nullptr) {
        findBox.style = gtk_css_provider_new();
        gtk_style_context_add_provider_for_screen(gdk_screen_get_default(), GTK_STYLE_PROVIDER(findBox.style),
                                                  GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    }
    gtk_css_provider_load_from_data(findBox.style, css.c_str(), -1, nullptr);
}

void forgetFocusBefore() {
    if (findBox.focusBefore != nullptr) {
        g_object_remove_weak_pointer(G_OBJECT(findBox.focusBefore), reinterpret_cast<gpointer*>(&findBox.focusBefore));
    }
    findBox.focusBefore = nullptr;
}

// The answer line is emptied first, so that an answer given again is inserted, and announced, again.
void showAnswer() {
    gtk_label_set_text(GTK_LABEL(findBox.answer), "");
    gtk_label_set_text(GTK_LABEL(findBox.answer), utf8FromWide(findBox.state.answer.c_str()).c_str());
    gtk_widget_set_visible(findBox.answer, !findBox.state.answer.empty());
}

void selectHighlightedRow() {
    GtkListBoxRow* row = gtk_list_box_get_row_at_index(GTK_LIST_BOX(findBox.list), findBox.state.highlighted);
    findBox.filling = true;
    gtk_list_box_select_row(GTK_LIST_BOX(findBox.list), row);
    findBox.filling = false;
}

void fillList() {
    findBox.filling = true;
    gtk_container_foreach(GTK_CONTAINER(findBox.list), [](GtkWidget* row, gpointer) { gtk_widget_destroy(row); },
                          nullptr);
    for (const NameMatch& match : findBox.state.matches) {
        const std::string name = utf8FromWide(match.name.c_str());
        GtkWidget* label = gtk_label_new(name.c_str());
        gtk_label_set_xalign(GTK_LABEL(label), 0.0f);
        gtk_label_set_ellipsize(GTK_LABEL(label), PANGO_ELLIPSIZE_END);
        GtkWidget* row = gtk_list_box_row_new();
        gtk_container_add(GTK_CONTAINER(row), label);
        atk_object_set_name(gtk_widget_get_accessible(row), name.c_str());
        gtk_container_add(GTK_CONTAINER(findBox.list), row);
    }
    gtk_widget_show_all(findBox.list);
    gtk_widget_set_visible(findBox.list, !findBox.state.matches.empty());
    findBox.filling = false;
    selectHighlightedRow();
}

void onPanelDestroyed(GtkWidget*, gpointer) {
    forgetFocusBefore();
    GtkCssProvider* style = findBox.style;
    findBox = FindBoxWidgets{};
    findBox.style = style;
}

// The focus goes to the chart after a match was taken, else back where it was.
void closeBox(bool focusTheChart) {
    if (findBox.panel == nullptr) return;
    GtkWidget* before = findBox.focusBefore;
    if (before != nullptr) g_object_ref(before);
    gtk_widget_destroy(findBox.panel);
    if (focusTheChart) {
        focusChart();
    } else if (before != nullptr && gtk_widget_get_toplevel(before) == appState.mainWindow) {
        gtk_widget_grab_focus(before);
    } else if (appState.mainWindow != nullptr) {
        gtk_window_set_focus(GTK_WINDOW(appState.mainWindow), nullptr);
    }
    if (before != nullptr) g_object_unref(before);
}

void take() {
    if (takeFindHighlight(findBox.state)) {
        closeBox(true);
    } else {
        showAnswer();
    }
}

void onFieldChanged(GtkEditable* field, gpointer) {
    const std::wstring before = findBox.state.answer;
    findTextChanged(findBox.state, wideFromUtf8(gtk_entry_get_text(GTK_ENTRY(field))));
    fillList();
    if (findBox.state.answer != before) showAnswer();
}

bool isReturn(guint key) { return key == GDK_KEY_Return || key == GDK_KEY_KP_Enter || key == GDK_KEY_ISO_Enter; }

// In the field: Up and Down move the list's highlight, Return takes it, Escape closes the box.
gboolean onFieldKey(GtkWidget*, GdkEventKey* event, gpointer) {
    switch (event->keyval) {
        case GDK_KEY_Up:
        case GDK_KEY_KP_Up:
            moveFindHighlight(findBox.state, -1);
            selectHighlightedRow();
            return TRUE;
        case GDK_KEY_Down:
        case GDK_KEY_KP_Down:
            moveFindHighlight(findBox.state, +1);
            selectHighlightedRow();
            return TRUE;
        case GDK_KEY_Escape: closeBox(false); return TRUE;
        default:
            if (!isReturn(event->keyval)) return FALSE;
            take();
            return TRUE;
    }
}

// On the list, whose own keys move among the rows and activate one: Escape closes the box.
gboolean onListKey(GtkWidget*, GdkEventKey* event, gpointer) {
    if (event->keyval != GDK_KEY_Escape) return FALSE;
    closeBox(false);
    return TRUE;
}

void onRowSelected(GtkListBox*, GtkListBoxRow* row, gpointer) {
    if (!findBox.filling && row != nullptr) findBox.state.highlighted = gtk_list_box_row_get_index(row);
}

void onRowActivated(GtkListBox*, GtkListBoxRow* row, gpointer) {
    findBox.state.highlighted = gtk_list_box_row_get_index(row);
    take();
}

// A click inside the panel is the box's, not the chart's beneath it.
gboolean onPanelPress(GtkWidget*, GdkEventButton*, gpointer) { return TRUE; }

void buildBox(GtkWidget* content) {
    loadStyle();
    const int scale = gtk_widget_get_scale_factor(content);
    const FindBoxLayout layout = findBoxLayout(appState.dpiScale, 0, false);

    findBox.panel = gtk_event_box_new();
    gtk_style_context_add_class(gtk_widget_get_style_context(findBox.panel), "orlendis-find");
    gtk_widget_set_size_request(findBox.panel, layout.panel.width / scale, -1);
    g_signal_connect(findBox.panel, "button-press-event", G_CALLBACK(onPanelPress), nullptr);
    g_signal_connect(findBox.panel, "destroy", G_CALLBACK(onPanelDestroyed), nullptr);
    GtkWidget* column = gtk_box_new(GTK_ORIENTATION_VERTICAL, layout.label.y / scale);
    gtk_container_set_border_width(GTK_CONTAINER(column), layout.label.y / scale);
    gtk_container_add(GTK_CONTAINER(findBox.panel), column);

    GtkWidget* line = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 0);
    findBox.field = gtk_entry_new();
    gtk_entry_set_max_length(GTK_ENTRY(findBox.field), FindTextLimit);
    gtk_entry_set_input_hints(GTK_ENTRY(findBox.field), GTK_INPUT_HINT_NO_EMOJI);
    gtk_widget_set_hexpand(findBox.field, TRUE);
    installEditFilter(findBox.field);
    GtkWidget* label = gtk_label_new(utf8FromWide(findFieldName()).c_str());
    gtk_label_set_xalign(GTK_LABEL(label), 0.0f);
    gtk_widget_set_size_request(label, layout.label.width / scale, -1);
    gtk_label_set_mnemonic_widget(GTK_LABEL(label), findBox.field);
    atk_object_set_name(gtk_widget_get_accessible(findBox.field), utf8FromWide(findFieldName()).c_str());
    gtk_box_pack_start(GTK_BOX(line), label, FALSE, FALSE, 0);
    gtk_box_pack_start(GTK_BOX(line), findBox.field, TRUE, TRUE, 0);
    gtk_box_pack_start(GTK_BOX(column), line, FALSE, FALSE, 0);

    findBox.list = gtk_list_box_new();
    gtk_list_box_set_selection_mode(GTK_LIST_BOX(findBox.list), GTK_SELECTION_BROWSE);
    gtk_list_box_set_activate_on_single_click(GTK_LIST_BOX(findBox.list), FALSE);  // a click selects, a double-click takes
    gtk_box_pack_start(GTK_BOX(column), findBox.list, FALSE, FALSE, 0);
    findBox.answer = gtk_label_new("");
    gtk_style_context_add_class(gtk_widget_get_style_context(findBox.answer), "answer");
    gtk_label_set_xalign(GTK_LABEL(findBox.answer), 0.0f);
    gtk_label_set_line_wrap(GTK_LABEL(findBox.answer), TRUE);
    gtk_label_set_max_width_chars(GTK_LABEL(findBox.answer), 1);  // wraps at the panel's width
    // An alert: a screen reader speaks the answer whenever its text is set.
    atk_object_set_role(gtk_widget_get_accessible(findBox.answer), ATK_ROLE_ALERT);
    gtk_box_pack_start(GTK_BOX(column), findBox.answer, FALSE, FALSE, 0);

    g_signal_connect(findBox.field, "changed", G_CALLBACK(onFieldChanged), nullptr);
    g_signal_connect(findBox.field, "key-press-event", G_CALLBACK(onFieldKey), nullptr);
    g_signal_connect(findBox.list, "key-press-event", G_CALLBACK(onListKey), nullptr);
    g_signal_connect(findBox.list, "row-selected", G_CALLBACK(onRowSelected), nullptr);
    g_signal_connect(findBox.list, "row-activated", G_CALLBACK(onRowActivated), nullptr);

    gtk_layout_put(GTK_LAYOUT(content), findBox.panel, layout.panel.x / scale, layout.panel.y / scale);
    gtk_widget_show_all(findBox.panel);
    gtk_widget_hide(findBox.list);
    gtk_widget_hide(findBox.answer);
}

}  // namespace

void openFindBox() {
    GtkWidget* window = static_cast<GtkWidget*>(appState.mainWindow);
    if (window == nullptr) return;
    if (findBox.panel == nullptr) {
        findBox.focusBefore = gtk_window_get_focus(GTK_WINDOW(window));
        if (findBox.focusBefore != nullptr) {
            g_object_add_weak_pointer(G_OBJECT(findBox.focusBefore), reinterpret_cast<gpointer*>(&findBox.focusBefore));
        }
        buildBox(gtk_bin_get_child(GTK_BIN(window)));
    }
    gtk_widget_grab_focus(findBox.field);  // which selects the field's text
}

void recolourFindBox() {
    if (findBox.style != nullptr) loadStyle();
}

bool findBoxHasFocus() {
    if (findBox.panel == nullptr || appState.mainWindow == nullptr) return false;
    GtkWidget* focus = gtk_window_get_focus(GTK_WINDOW(appState.mainWindow));
    return focus != nullptr && gtk_widget_is_ancestor(focus, findBox.panel);
}
