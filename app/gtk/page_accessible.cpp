// The page as a screen reader reads it: each text the last paint wrote becomes a label of its own,
// in reading order, at the box the page draws it in (magnifiers, mouse review and focus highlights
// find it there), so that GTK's accessibility gives it its role, its text and the change events a
// screen reader follows; headings carry their levels, the shortlist's rows are a list of their
// own. The labels sit in a layer that draws nothing and takes no click. After every paint only
// what changed is changed: texts that came and went, wordings and boxes; the others keep their
// objects and a screen reader its place among them. Then the chart's reading and the mode
// buttons' states are brought up to date, and a change of mode is announced.
#include <gtk/gtk.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/gtk/program.h"
#include "app/state/app_state.h"
#include "page/page_reading.h"
#include "page/page_reading_changes.h"
#include "page/surface/utf8_text.h"

namespace {

struct PageReadingWidgets {
    GtkWidget* layer = nullptr;       // the labels in reading order; the rows in a list of their own
    std::vector<GtkWidget*> labels;   // one per page text, in the order of texts
    std::vector<PageText> texts;      // what the labels say now, and where
    guint pendingUpdate = 0;          // the idle update after a paint, or 0
};
PageReadingWidgets pageReading;

AtkRole accessibleRole(PageTextRole role) {
    if (headingLevel(role) != 0) return ATK_ROLE_HEADING;
    return role == PageTextRole::Row ? ATK_ROLE_LIST_ITEM : ATK_ROLE_LABEL;
}

// A text's box in GTK's logical pixels (the page keeps it in its own), covering every pixel of it.
GdkRectangle gtkBox(const PageBox& box) {
    const double gtkPixels = appState.dpiScale / gtk_widget_get_scale_factor(pageReading.layer);
    const int left = static_cast<int>(std::floor(box.x * gtkPixels));
    const int top = static_cast<int>(std::floor(box.y * gtkPixels));
    return {left, top, static_cast<int>(std::ceil((box.x + box.width) * gtkPixels)) - left,
            static_cast<int>(std::ceil((box.y + box.height) * gtkPixels)) - top};
}

bool isRow(int index) {
    return index >= 0 && index < static_cast<int>(pageReading.texts.size()) &&
           pageReading.texts[index].role == PageTextRole::Row;
}

// The child of the layer that holds a label: the label, or the list of rows it is in.
GtkWidget* layerChildOf(GtkWidget* label) {
    GtkWidget* parent = gtk_widget_get_parent(label);
    return parent == pageReading.layer ? label : parent;
}

// The new text at index comes after the label of the text before it, into that text's list when
// both are rows, else before the label now at index when that one is a row, else into the layer
// (a row in a new list). pageReading.texts and labels hold the new texts up to index and the old
// ones after the run.
void insertLabel(int index, const PageText& text) {
    GtkWidget* label = newPageTextLabel(utf8FromWide(text.text.c_str()).c_str(), accessibleRole(text.role),
                                        headingLevel(text.role));
    const int layerPlace =
        index > 0 ? textLayerPosition(pageReading.layer, layerChildOf(pageReading.labels[index - 1])) + 1 : 0;
    if (text.role != PageTextRole::Row) {
        textLayerInsert(pageReading.layer, label, layerPlace, gtkBox(text.box));
    } else if (isRow(index - 1)) {
        GtkWidget* list = gtk_widget_get_parent(pageReading.labels[index - 1]);
        textLayerInsert(list, label, textLayerPosition(list, pageReading.labels[index - 1]) + 1, gtkBox(text.box));
    } else if (isRow(index)) {
        textLayerInsert(gtk_widget_get_parent(pageReading.labels[index]), label, 0, gtkBox(text.box));
    } else {
        GtkWidget* list = newTextLayer();
        atk_object_set_role(gtk_widget_get_accessible(list), ATK_ROLE_LIST);
        textLayerInsert(pageReading.layer, list, layerPlace, {});
        textLayerInsert(list, label, 0, gtkBox(text.box));
        gtk_widget_show(list);
    }
    gtk_widget_show(label);
    pageReading.labels.insert(pageReading.labels.begin() + index, label);
    pageReading.texts.insert(pageReading.texts.begin() + index, text);
}

// A list goes with its last row.
void removeLabel(int index) {
    GtkWidget* label = pageReading.labels[index];
    GtkWidget* parent = gtk_widget_get_parent(label);
    gtk_widget_destroy(label);
    if (parent != pageReading.layer && textLayerSize(parent) == 0) gtk_widget_destroy(parent);
    pageReading.labels.erase(pageReading.labels.begin() + index);
    pageReading.texts.erase(pageReading.texts.begin() + index);
}

// Each list lies over its rows.
void placeLists() {
    for (size_t i = 0; i < pageReading.labels.size(); ++i) {
        GtkWidget* child = layerChildOf(pageReading.labels[i]);
        if (child != pageReading.labels[i]) textLayerPlace(pageReading.layer, child, textLayerBounds(child));
    }
}

// A text set again sends its own text-changed and name-changed events; a screen reader is not
// told of texts that stayed.
void updateLabels() {
    if (pageReading.layer == nullptr) return;
    const std::vector<PageText>& now = appState.pageTexts;
    const PageReadingChanges changes = pageReadingChanges(pageReading.texts, {}, now, {});
    for (int i = changes.first + changes.removed - 1; i >= changes.first; --i) removeLabel(i);
    for (int i = changes.first; i < changes.first + changes.inserted; ++i) insertLabel(i, now[i]);
    for (const int i : changes.renamed) {
        gtk_label_set_text(GTK_LABEL(pageReading.labels[i]), utf8FromWide(now[i].text.c_str()).c_str());
    }
    // Every box again: a change of scale moves them all, whatever the page's own boxes did.
    for (size_t i = 0; i < now.size(); ++i) {
        textLayerPlace(gtk_widget_get_parent(pageReading.labels[i]), pageReading.labels[i], gtkBox(now[i].box));
    }
    placeLists();
    pageReading.texts = now;
}

// What a mode command changed, heard once: from the object that has the focus, which a screen
// reader follows, or else from the window.
void announce(const std::wstring& text) {
    GtkWidget* window = static_cast<GtkWidget*>(appState.mainWindow);
    if (window == nullptr) return;
    GtkWidget* focus = gtk_window_get_focus(GTK_WINDOW(window));
    AtkObject* from = gtk_widget_get_accessible(focus != nullptr ? focus : window);
    g_signal_emit_by_name(from, "announcement", utf8FromWide(text.c_str()).c_str());
}

// After the paint, not inside it: a label that changes asks for a draw of its own.
gboolean updateAfterPaint(gpointer) {
    pageReading.pendingUpdate = 0;
    updateLabels();
    updateChartReading();
    updateModeButtonStates();
    const std::wstring announcement = takeModeAnnouncement();
    if (!announcement.empty()) announce(announcement);
    return G_SOURCE_REMOVE;
}

void onLayerDestroyed(GtkWidget*, gpointer) {
    pageReading.layer = nullptr;
    pageReading.labels.clear();
    pageReading.texts.clear();
    if (pageReading.pendingUpdate != 0) g_source_remove(pageReading.pendingUpdate);
    pageReading.pendingUpdate = 0;
}

}  // namespace

void addPageReading(GtkWidget* content) {
    pageReading.layer = newTextLayer();
    g_signal_connect(pageReading.layer, "destroy", G_CALLBACK(onLayerDestroyed), nullptr);
    gtk_layout_put(GTK_LAYOUT(content), pageReading.layer, 0, 0);
    gtk_widget_show(pageReading.layer);
}

void pageRepainted() {
    if (pageReading.pendingUpdate == 0) pageReading.pendingUpdate = g_idle_add(updateAfterPaint, nullptr);
}
