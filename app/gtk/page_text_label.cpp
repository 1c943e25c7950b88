// A label of the page's texts for screen readers: a heading among them tells its level, which GTK's
// own labels cannot (ATK carries a heading's level as the object attribute "level", and a label's
// attributes are its accessible's to give), and a label that is gone reads as defunct.
#include <gtk/gtk.h>
#include <gtk/gtk-a11y.h>

#include <string>

#include "app/gtk/program.h"

// GObject's records.
struct OrlendisPageLabel {
    GtkLabel parent;
    int level;  // 0 for a text that is no heading
};
struct OrlendisPageLabelClass {
    GtkLabelClass parentClass;
};
struct OrlendisPageLabelAccessible {
    GtkLabelAccessible parent;
};
struct OrlendisPageLabelAccessibleClass {
    GtkLabelAccessibleClass parentClass;
};

G_DEFINE_TYPE(OrlendisPageLabelAccessible, orlendis_page_label_accessible, GTK_TYPE_LABEL_ACCESSIBLE)
G_DEFINE_TYPE(OrlendisPageLabel, orlendis_page_label, GTK_TYPE_LABEL)

namespace {

AtkAttributeSet* attributesWithLevel(AtkObject* accessible) {
    AtkAttributeSet* attributes =
        ATK_OBJECT_CLASS(orlendis_page_label_accessible_parent_class)->get_attributes(accessible);
    GtkWidget* widget = gtk_accessible_get_widget(GTK_ACCESSIBLE(accessible));
    if (widget == nullptr) return attributes;
    const int level = reinterpret_cast<OrlendisPageLabel*>(widget)->level;
    if (level == 0) return attributes;
    AtkAttribute* attribute = static_cast<AtkAttribute*>(g_malloc(sizeof(AtkAttribute)));
    attribute->name = g_strdup("level");
    attribute->value = g_strdup(std::to_string(level).c_str());
    return g_slist_append(attributes, attribute);
}

// A label that is gone reads as defunct, as every other widget's accessible does; GTK's label
// gives no state set at all then, which the accessibility bridge, still holding the object for
// a client that asked before, meets with a critical warning.
AtkStateSet* statesOrDefunct(AtkObject* accessible) {
    if (gtk_accessible_get_widget(GTK_ACCESSIBLE(accessible)) == nullptr) {
        AtkStateSet* states = atk_state_set_new();
        atk_state_set_add_state(states, ATK_STATE_DEFUNCT);
        return states;
    }
    return ATK_OBJECT_CLASS(orlendis_page_label_accessible_parent_class)->ref_state_set(accessible);
}

}  // namespace

static void orlendis_page_label_accessible_class_init(OrlendisPageLabelAccessibleClass* accessibleClass) {
    ATK_OBJECT_CLASS(accessibleClass)->get_attributes = attributesWithLevel;
    ATK_OBJECT_CLASS(accessibleClass)->ref_state_set = statesOrDefunct;
}
static void orlendis_page_label_accessible_init(OrlendisPageLabelAccessible*) {}

static void orlendis_page_label_class_init(OrlendisPageLabelClass* labelClass) {
    gtk_widget_class_set_accessible_type(GTK_WIDGET_CLASS(labelClass), orlendis_page_label_accessible_get_type());
}
static void orlendis_page_label_init(OrlendisPageLabel*) {}

GtkWidget* newPageTextLabel(const char* text, AtkRole role, int headingLevel) {
    GtkWidget* label = GTK_WIDGET(g_object_new(orlendis_page_label_get_type(), "label", text, "xalign", 0.0f,
                                               "ellipsize", PANGO_ELLIPSIZE_END, nullptr));
    reinterpret_cast<OrlendisPageLabel*>(label)->level = headingLevel;
    atk_object_set_role(gtk_widget_get_accessible(label), role);
    return label;
}
