// The keyboard filter on GTK's entries and text views: each key that types a character, as the
// Windows edit control would receive it, goes to the shared rule first. Keys that type nothing
// (arrows, Delete, Home) and the dialog keys Tab, Enter and Escape stay with GTK, as they stay with
// the dialog manager on Windows.
#include <gtk/gtk.h>

#include "app/edit_filter.h"
#include "app/gtk/program.h"

namespace {

constexpr unsigned NoCharacter = 0;

// The character code the key types: Ctrl with a letter gives the control code of that letter.
unsigned typedCharacter(const GdkEventKey& event) {
    const GdkModifierType modifiers = static_cast<GdkModifierType>(event.state & gtk_accelerator_get_default_mod_mask());
    if (modifiers & GDK_MOD1_MASK) return NoCharacter;
    if (modifiers & GDK_CONTROL_MASK) {
        const guint letter = gdk_keyval_to_lower(event.keyval);
        return letter >= GDK_KEY_a && letter <= GDK_KEY_z ? letter - GDK_KEY_a + 1 : NoCharacter;
    }
    switch (event.keyval) {
        case GDK_KEY_Tab:
        case GDK_KEY_ISO_Left_Tab:
        case GDK_KEY_KP_Tab:
        case GDK_KEY_Return:
        case GDK_KEY_KP_Enter:
        case GDK_KEY_ISO_Enter:
        case GDK_KEY_Escape:
        case GDK_KEY_Delete:
        case GDK_KEY_KP_Delete: return NoCharacter;
        default: return gdk_keyval_to_unicode(event.keyval);
    }
}

EditControlState controlState(GtkWidget* widget) {
    EditControlState state;
    if (!GTK_IS_ENTRY(widget)) {
        state.readOnly = true;  // the guide's text view
        return state;
    }
    GtkEntry* entry = GTK_ENTRY(widget);
    state.readOnly = !gtk_editable_get_editable(GTK_EDITABLE(entry));
    state.canUndo = false;  // GTK 3's entry keeps no undo
    gint start = 0;
    gint end = 0;
    gtk_editable_get_selection_bounds(GTK_EDITABLE(entry), &start, &end);
    state.selectionStart = start;
    state.selectionEnd = end;
    state.textLength = gtk_entry_get_text_length(entry);
    state.limit = gtk_entry_get_max_length(entry);
    return state;
}

void selectAll(GtkWidget* widget) {
    if (GTK_IS_ENTRY(widget)) {
        gtk_editable_select_region(GTK_EDITABLE(widget), 0, -1);
        return;
    }
    GtkTextBuffer* buffer = gtk_text_view_get_buffer(GTK_TEXT_VIEW(widget));
    GtkTextIter start;
    GtkTextIter end;
    gtk_text_buffer_get_bounds(buffer, &start, &end);
    gtk_text_buffer_select_range(buffer, &start, &end);
}

gboolean onKeyPress(GtkWidget* widget, GdkEventKey* event, gpointer) {
    const unsigned character = typedCharacter(*event);
    if (character == NoCharacter) return FALSE;
    switch (editKeyAction(character, controlState(widget))) {
        case EditKeyAction::Pass: return FALSE;
        case EditKeyAction::SelectAllAndDrop: selectAll(widget); return TRUE;
        case EditKeyAction::Drop: return TRUE;
    }
    return TRUE;
}

}  // namespace

void installEditFilter(GtkWidget* widget) { g_signal_connect(widget, "key-press-event", G_CALLBACK(onKeyPress), nullptr); }
