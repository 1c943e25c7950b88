// A container for the page's texts as screen readers meet them: each child sits at a box of its
// own, where the page draws its text, and the children are in an order of their own, the reading
// order, into which a child can be put at any place. GTK's fixed containers keep the order of
// adding, so a text that comes between two others would have every later one taken out and put
// back. The layer draws nothing and has no window: it never changes a pixel of the page and never
// takes a click.
#include <gtk/gtk.h>

#include <algorithm>
#include <vector>

#include "app/gtk/program.h"

namespace {

struct LayerChild {
    GtkWidget* widget;
    GdkRectangle box;
};

}  // namespace

// GObject's records; the instance is zero-filled memory, so its children are held by pointer.
struct OrlendisTextLayer {
    GtkContainer parent;
    std::vector<LayerChild>* children;
    int insertAt;          // where the child being added goes; -1 at the end
    GdkRectangle addedBox;  // and its box
};
struct OrlendisTextLayerClass {
    GtkContainerClass parentClass;
};

G_DEFINE_TYPE(OrlendisTextLayer, orlendis_text_layer, GTK_TYPE_CONTAINER)

namespace {

OrlendisTextLayer* layerOf(GtkWidget* layer) { return reinterpret_cast<OrlendisTextLayer*>(layer); }
std::vector<LayerChild>& childrenOf(GtkWidget* layer) { return *layerOf(layer)->children; }

std::vector<LayerChild>::iterator findChild(std::vector<LayerChild>& children, GtkWidget* widget) {
    return std::find_if(children.begin(), children.end(), [widget](const LayerChild& c) { return c.widget == widget; });
}

// A child added by gtk_container_add goes at the end; textLayerInsert says where.
void addChild(GtkContainer* container, GtkWidget* widget) {
    OrlendisTextLayer* layer = layerOf(GTK_WIDGET(container));
    std::vector<LayerChild>& children = *layer->children;
    const int size = static_cast<int>(children.size());
    const int at = layer->insertAt < 0 ? size : std::min(layer->insertAt, size);
    children.insert(children.begin() + at, {widget, layer->addedBox});
    layer->insertAt = -1;
    layer->addedBox = {};
    gtk_widget_set_parent(widget, GTK_WIDGET(container));
}

void removeChild(GtkContainer* container, GtkWidget* widget) {
    std::vector<LayerChild>& children = childrenOf(GTK_WIDGET(container));
    const auto found = findChild(children, widget);
    if (found == children.end()) return;
    children.erase(found);
    gtk_widget_unparent(widget);
    gtk_widget_queue_resize(GTK_WIDGET(container));
}

// Over a copy: the callback may remove the child it is given.
void forEachChild(GtkContainer* container, gboolean, GtkCallback callback, gpointer data) {
    const std::vector<LayerChild> children = childrenOf(GTK_WIDGET(container));
    for (const LayerChild& child : children) callback(child.widget, data);
}

GType childType(GtkContainer*) { return GTK_TYPE_WIDGET; }

// A child without a window is allocated in the coordinates of the window it draws on, which all
// the layers share: each box is where it is on the page, whichever layer holds it.
void allocate(GtkWidget* layer, GtkAllocation* allocation) {
    gtk_widget_set_allocation(layer, allocation);
    for (LayerChild& child : childrenOf(layer)) {
        if (!gtk_widget_get_visible(child.widget)) continue;
        gtk_widget_get_preferred_size(child.widget, nullptr, nullptr);  // GTK measures before it allocates
        gtk_widget_size_allocate(child.widget, &child.box);
    }
}

// As large as what its children cover from the origin, so that the layer holds them all.
void preferredWidth(GtkWidget* layer, gint* minimum, gint* natural) {
    int right = 0;
    for (const LayerChild& child : childrenOf(layer)) right = std::max(right, child.box.x + child.box.width);
    *minimum = *natural = right;
}
void preferredHeight(GtkWidget* layer, gint* minimum, gint* natural) {
    int bottom = 0;
    for (const LayerChild& child : childrenOf(layer)) bottom = std::max(bottom, child.box.y + child.box.height);
    *minimum = *natural = bottom;
}

gboolean drawNothing(GtkWidget*, cairo_t*) { return FALSE; }

void finalize(GObject* object) {
    delete layerOf(GTK_WIDGET(object))->children;
    G_OBJECT_CLASS(orlendis_text_layer_parent_class)->finalize(object);
}

}  // namespace

static void orlendis_text_layer_class_init(OrlendisTextLayerClass* layerClass) {
    G_OBJECT_CLASS(layerClass)->finalize = finalize;
    GtkWidgetClass* widgetClass = GTK_WIDGET_CLASS(layerClass);
    widgetClass->size_allocate = allocate;
    widgetClass->get_preferred_width = preferredWidth;
    widgetClass->get_preferred_height = preferredHeight;
    widgetClass->draw = drawNothing;
    gtk_widget_class_set_accessible_role(widgetClass, ATK_ROLE_PANEL);
    GtkContainerClass* containerClass = GTK_CONTAINER_CLASS(layerClass);
    containerClass->add = addChild;
    containerClass->remove = removeChild;
    containerClass->forall = forEachChild;
    containerClass->child_type = childType;
}

static void orlendis_text_layer_init(OrlendisTextLayer* layer) {
    layer->children = new std::vector<LayerChild>();
    layer->insertAt = -1;
    gtk_widget_set_has_window(GTK_WIDGET(layer), FALSE);
}

GtkWidget* newTextLayer() { return GTK_WIDGET(g_object_new(orlendis_text_layer_get_type(), nullptr)); }

// Through the container's "add", on which its accessible tells screen readers of the new child.
void textLayerInsert(GtkWidget* layer, GtkWidget* child, int position, GdkRectangle box) {
    layerOf(layer)->insertAt = std::max(position, 0);
    layerOf(layer)->addedBox = box;
    gtk_container_add(GTK_CONTAINER(layer), child);
}

void textLayerPlace(GtkWidget* layer, GtkWidget* child, GdkRectangle box) {
    std::vector<LayerChild>& children = childrenOf(layer);
    const auto found = findChild(children, child);
    if (found == children.end() || gdk_rectangle_equal(&found->box, &box)) return;
    found->box = box;
    gtk_widget_queue_resize(layer);
}

int textLayerPosition(GtkWidget* layer, GtkWidget* child) {
    std::vector<LayerChild>& children = childrenOf(layer);
    return static_cast<int>(findChild(children, child) - children.begin());
}

int textLayerSize(GtkWidget* layer) { return static_cast<int>(childrenOf(layer).size()); }

GdkRectangle textLayerBounds(GtkWidget* layer) {
    GdkRectangle bounds{};
    bool first = true;
    for (const LayerChild& child : childrenOf(layer)) {
        if (first) {
            bounds = child.box;
            first = false;
        } else {
            gdk_rectangle_union(&bounds, &child.box, &bounds);
        }
    }
    return bounds;
}
