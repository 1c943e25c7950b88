// The Linux program's own operations, shared by its GTK files: start-up, the main window, the
// notification-area item and the message dialog. Linux only.
#pragma once
#include <gtk/gtk.h>

#include <string>

#include "app/clock_events.h"

// The application id, reverse-DNS: the session bus name that keeps one instance per session, the
// desktop file's name and the icons' names.
inline constexpr char ApplicationId[] = "org.orlendis.Orlendis";
inline constexpr char TrayIconName[] = "org.orlendis.Orlendis-tray";
inline constexpr char ProductTitle[] = "Orlendis";

// Creates the main window of the application, with its buttons and the refresh timer; shows it.
GtkWidget* createMainWindow(GtkApplication* application);

// Shows the main window again (also from the notification area) and raises it, with the modal
// dialog open over it if there is one.
void showAndRaiseMainWindow();
// The modal dialog open over the main window, or null.
GtkWindow* openModalDialog();

// The clock events of the main window: a watch on the wall clock for the window's life, and the
// 30-second refresh while it is shown. Both call the handler on the main loop.
void startClockWatch(void (*handler)(ClockEvent));
void stopClockWatch();
void startRefresh();
void stopRefresh();

// The notification-area item (a StatusNotifierItem) with its menu, for as long as the main window
// exists. Without a session bus there is nothing to publish it on, and the program goes on
// without it.
void addTrayItem();
// Withdraws the item at the program's end.
void removeTrayItem();
// True while a notification-area host shows the item, as its registration last reported: only then
// may the close box hide the window.
bool trayHostPresent();
// Brings the menu's Night vision item in line with the choice.
void updateTrayItem();

// Reads GTK's theme for high contrast and follows its changes; puts night vision's style sheet on
// the screen when it is on. Called once the main window exists.
void followGtkTheme();

// The icon folder of an uninstalled build (share/icons beside the executable), or empty when the
// program is installed and its icons are in the system's icon theme.
std::string uninstalledIconFolder();

// Modal message dialog with one line of text and a Close button, with no owner.
void showMessageDialog(const wchar_t* text);

// A command button: the two mode buttons are toggle buttons, checked for the current mode.
GtkWidget* newCommandButton(int id);
// Brings the mode buttons' checked state in line with the mode.
void updateModeButtonStates();
// True while that runs: the "clicked" a toggle button emits then is no press.
bool modeButtonsChanging();
// Runs a command asked for by a button or a menu item of the notification-area item; one that
// opens a dialog runs after the current event is handled.
void runUserCommand(int id);

// A container whose children sit at boxes of their own (GTK's logical pixels, in the coordinates of
// the window the page draws on) in an order of their own; it draws nothing and has no window.
GtkWidget* newTextLayer();
// Puts child at that place of the order (clamped to the ends).
void textLayerInsert(GtkWidget* layer, GtkWidget* child, int position, GdkRectangle box);
void textLayerPlace(GtkWidget* layer, GtkWidget* child, GdkRectangle box);
// The child's place in the order; the count of children for a widget that is none of them.
int textLayerPosition(GtkWidget* layer, GtkWidget* child);
int textLayerSize(GtkWidget* layer);
// The union of the children's boxes; empty without children.
GdkRectangle textLayerBounds(GtkWidget* layer);
// A label of a page text with its role, and its level when it is a heading (0 otherwise).
GtkWidget* newPageTextLabel(const char* text, AtkRole role, int headingLevel);

// The page for screen readers: its texts as labels in reading order, laid on the page's content.
void addPageReading(GtkWidget* content);
// Called after each paint of the page: updates its labels, the chart's reading and the mode
// buttons once the paint is done.
void pageRepainted();
// The chart's Tab stop over the disc on the page's content, with its keys and focus indicator.
void addChartFocus(GtkWidget* content);
// The chart's place and its accessible name and description after a paint.
void updateChartReading();
// The chart's Tab stop, or null before it is made and after it is gone.
GtkWidget* chartFocusWidget();
// Gives the chart the keyboard focus.
void focusChart();

// The command of the window's shortcut table (app/shortcuts.h) that the key runs, or 0.
int shortcutCommandOf(const GdkEventKey& event);
// True while the keyboard focus is in the find box, whose field and list take their own keys.
bool findBoxHasFocus();
// The theme changed: an open find box takes its colours.
void recolourFindBox();

// Installs the shared keyboard filter on an entry (editable) or a text view (read-only).
void installEditFilter(GtkWidget* widget);
