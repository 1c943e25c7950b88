// The few window operations the portable core asks of the platform. The Windows build works on
// the main window and buttons held in appState; the native build has no window and records the
// requests instead, so that the effects of clicks and commands can be checked without one.
#pragma once
#include "app/app_state.h"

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

// Width of the main window's client area in device pixels; 0 when there is no window.
int mainClientWidth();

// Ends the program: the main window's destroy handling stops the message loop.
void destroyMainWindow();

// Modal dialogs owned by the main window. The site dialog ends with 1 when a site was saved.
int runSiteDialog();
int runGuideDialog();

#ifndef _WIN32
// What the windowless native realisation was asked to do; tests reset it by assigning {}.
struct RecordedButton {
    ButtonRect placement;
    int placements = 0;
    bool shown = false;
    int showRequests = 0;
};

struct WindowServiceRecord {
    int repaintRequests = 0;
    RecordedButton buttons[ButtonCount];
    int clientWidth = 0;       // what mainClientWidth reports
    int siteDialogResult = 2;  // what runSiteDialog returns: 2 is a cancelled dialog
    int siteDialogRuns = 0;
    int guideDialogRuns = 0;
    int destroyRequests = 0;
};

extern WindowServiceRecord windowServiceRecord;
#endif
