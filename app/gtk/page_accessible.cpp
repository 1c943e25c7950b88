// The page as a screen reader reads it: each text the last paint wrote becomes a label of its own,
// in reading order, so that GTK's accessibility gives it its role, its text and the change events
// a screen reader follows. The labels are drawn fully transparent at the page's top-left corner and
// have no input window: they never change a pixel of the page and never take a click. After every
// paint the labels, the chart's reading and the mode buttons' states are brought up to date.
#include <gtk/gtk.h>

#include <string>
#include <vector>

#include "app/gtk/program.h"
#include "app/state/app_state.h"
#include "page/page_reading_changes.h"
#include "page/surface/utf8_text.h"

namespace {

struct PageReadingWidgets {
    GtkWidget* box = nullptr;         // the labels in reading order; the rows in a list of their own
    std::vector<GtkWidget*> labels;   // one per page text, in the order of texts
    std::vector<PageText> texts;      // what the labels say now
    guint pendingUpdate = 0;          // the idle update after a paint, or 0
};
PageReadingWidgets pageReading;

AtkRole accessibleRole(PageTextRole role) {
    switch (role) {
        case PageTextRole::Title:
        case PageTextRole::Heading:
        case PageTextRole::ObjectName: return ATK_ROLE_HEADING;
        case PageTextRole::Row: return ATK_ROLE_LIST_ITEM;
        case PageTextRole::Text:
        case PageTextRole::CardLine: break;
    }
    return ATK_ROLE_LABEL;
}

GtkWidget* textLabel(const PageText& text) {
    GtkWidget* label = gtk_label_new(utf8FromWide(text.text.c_str()).c_str());
    gtk_label_set_xalign(GTK_LABEL(label), 0.0f);
    atk_object_set_role(gtk_widget_get_accessible(label), accessibleRole(text.role));
    return label;
}

// A new arrangement of texts (a card instead of the shortlist, another number of rows) builds the
// labels anew; the list of rows sits where the rows are in the reading order.
void rebuildLabels() {
    gtk_container_foreach(GTK_CONTAINER(pageReading.box), [](GtkWidget* child, gpointer) { gtk_widget_destroy(child); },
                          nullptr);
    pageReading.labels.clear();
    GtkWidget* list = nullptr;
    for (const PageText& text : appState.pageTexts) {
        GtkWidget* label = textLabel(text);
        if (text.role == PageTextRole::Row) {
            if (list == nullptr) {
                list = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
                atk_object_set_role(gtk_widget_get_accessible(list), ATK_ROLE_LIST);
                gtk_box_pack_start(GTK_BOX(pageReading.box), list, FALSE, FALSE, 0);
            }
            gtk_box_pack_start(GTK_BOX(list), label, FALSE, FALSE, 0);
        } else {
            list = nullptr;
            gtk_box_pack_start(GTK_BOX(pageReading.box), label, FALSE, FALSE, 0);
        }
        pageReading.labels.push_back(label);
    }
    gtk_widget_show_all(pageReading.box);
}

// Only the texts whose wording changed are set again: each sends its own text-changed and
// name-changed events, and a screen reader is not told of texts that stayed.
void updateLabels() {
    if (pageReading.box == nullptr) return;
    const PageReadingChanges changes = pageReadingChanges(pageReading.texts, {}, appState.pageTexts, {});
    if (changes.reordered) {
        rebuildLabels();
    } else {
        for (const int i : changes.renamed) {
            gtk_label_set_text(GTK_LABEL(pageReading.labels[i]), utf8FromWide(appState.pageTexts[i].text.c_str()).c_str());
        }
    }
    pageReading.texts = appState.pageTexts;
}

// After the paint, not inside it: a label that changes asks for a draw of its own.
gboolean updateAfterPaint(gpointer) {
    pageReading.pendingUpdate = 0;
    updateLabels();
    updateChartReading();
    updateModeButtonStates();
    return G_SOURCE_REMOVE;
}

void onBoxDestroyed(GtkWidget*, gpointer) {
    pageReading.box = nullptr;
    pageReading.labels.clear();
    pageReading.texts.clear();
    if (pageReading.pendingUpdate != 0) g_source_remove(pageReading.pendingUpdate);
    pageReading.pendingUpdate = 0;
}

}  // namespace

void addPageReading(GtkWidget* content) {
    pageReading.box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
    gtk_widget_set_opacity(pageReading.box, 0.0);
    g_signal_connect(pageReading.box, "destroy", G_CALLBACK(onBoxDestroyed), nullptr);
    gtk_layout_put(GTK_LAYOUT(content), pageReading.box, 0, 0);
    gtk_widget_show(pageReading.box);
}

void pageRepainted() {
    if (pageReading.pendingUpdate == 0) pageReading.pendingUpdate = g_idle_add(updateAfterPaint, nullptr);
}
