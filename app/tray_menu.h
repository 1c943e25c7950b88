// The notification area's menu, whichever window system shows it: its commands in order, and what
// choosing one does to the main window.
#pragma once
#include <array>

#include "app/state/commands.h"

// Live sky, Tonight, Set coordinates and Quit, top to bottom; captions from commandCaption.
inline constexpr std::array<int, 4> TrayMenuCommands = {LiveSkyCommand, TonightCommand, SetCoordinatesCommand,
                                                        QuitCommand};

enum class TrayChoice {
    ShowThenRun,  // restore and raise the main window, then run the command over it
    RunAtOnce,    // run the command without showing the window (Quit)
    Nothing,      // dismissed, or not a menu command
};

// What choosing id in the menu does; any id that is not a menu command (the popup's dismissal
// among them) does nothing.
TrayChoice trayChoice(int id);
