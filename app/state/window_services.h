// The few window operations the portable core asks of the platform. The Windows program works
// on the main window and buttons held in appState; tests link a recorder of the requests instead,
// so that the effects of clicks and commands can be checked without a window.
#pragma once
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
