// The notification area's menu, whichever window system shows it: its commands in order, and what
// choosing one does to the main window.
#pragma once
#include <array>

#include "app/state/commands.h"

// Live sky, Tonight, Set coordinates, Night vision and Quit, top to bottom; captions from
// commandCaption.
inline constexpr std::array<int, 5> TrayMenuCommands = {LiveSkyCommand, TonightCommand, SetCoordinatesCommand,
                                                        NightVisionCommand, QuitCommand};

// Night vision is the menu's one checkable item, checked while night vision is on.
bool isCheckableTrayItem(int id);
bool isTrayItemChecked(int id);

enum class TrayChoice {
    ShowThenRun,  // restore and raise the main window, then run the command over it
    RunAtOnce,    // run the command without showing the window (Night vision, Quit)
    Nothing,      // dismissed, or not a menu command
};

// What choosing id in the menu does; any id that is not a menu command (the popup's dismissal
// among them) does nothing.
TrayChoice trayChoice(int id);

// A click on the notification-area icon.
enum class TrayEvent {
    Activate,     // a left click, or the host's activation of the item
    MenuRequest,  // a right click or the context-menu key; where the host shows the menu itself,
                  // the command chosen in it
    Other,
};

enum class TrayResponse {
    ShowWindow,   // show and raise the main window
    OpenMenu,     // open the menu at the pointer
    RaiseDialog,  // bring the open modal dialog to the front, as a click on its disabled owner does
    Nothing,
};

// While a modal dialog of the program is open, every click on the icon only raises that dialog:
// the menu's commands would otherwise open a second dialog over the first.
TrayResponse trayResponse(TrayEvent event, bool modalDialogOpen);
