// The few window operations the portable core asks of the platform. The Windows program works
// on the main window and buttons held in appState; tests link a recorder of the requests instead,
// so that the effects of clicks and commands can be checked without a window.
#pragma once
#include <cstdint>

#include "app/state/app_state.h"

// A rectangle in device pixels of the main window's client area.
struct ButtonRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// Invalidates the whole client area of the main window without erasing it.
void requestRepaint();

// slot 0..4 is the button of command id 10..14 (the order of appState.buttons).
void placeButton(int slot, ButtonRect rect);
void showButton(int slot, bool shown);
// Draws the button again: a repaint of the page does not reach the buttons, which draw themselves.
void redrawButton(int slot);

// The main window's keyboard stops: the five buttons in slot order, then the chart. None when the
// keyboard focus is on no stop of the main window (on the window itself, in another window, or
// nowhere).
enum class FocusStop : std::int8_t { LiveSky, Tonight, SetCoordinates, FullSky, Guide, Chart, None };
inline FocusStop buttonStop(int slot) { return static_cast<FocusStop>(slot); }

FocusStop focusedStop();
// Gives the keyboard focus to that stop; None does nothing.
void moveFocusTo(FocusStop stop);

// Width of the main window's client area in device pixels; 0 when there is no window.
int mainClientWidth();

// Ends the program: the main window's destroy handling stops the message loop.
void destroyMainWindow();

// Opens the find box over the page with the keyboard focus in its field, keeping where the focus
// was to give it back when the box closes; in an open box, focuses the field with its text selected.
void openFindBox();

// Results of the modal dialogs owned by the main window.
inline constexpr int SiteSaved = 1;     // the site dialog stored a new site
inline constexpr int SiteNotSaved = 2;  // Cancel, Escape or the close box
inline constexpr int GuideClosed = 0;   // the guide's only result

int runSiteDialog();   // SiteSaved or SiteNotSaved
int runGuideDialog();  // GuideClosed

// The theme of the paints changed (appState.theme): the buttons are drawn again and the open
// dialogs take it on; the page's repaint is asked for separately.
void themeChanged();

// Prints the page as the window shows it, in the print theme, through the platform's print dialog.
void printPage();

// The user's night-vision choice, stored beside the site and apart from it (app/theme_value.h gives
// the value): start-up reads it into appState.nightVision, leaving it off when the value is missing
// or damaged; every change writes it. A write that fails leaves the choice in force for the run.
void loadStoredNightVision();
bool storeNightVision(bool on);
