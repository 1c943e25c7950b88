// The six user commands shared by the buttons and the tray popup, their captions, what each does
// to the state, and where the command buttons sit.
#pragma once
#include <array>

#include "app/state/window_services.h"

inline constexpr int LiveSkyCommand = 10;
inline constexpr int TonightCommand = 11;
inline constexpr int SetCoordinatesCommand = 12;
inline constexpr int FullSkyCommand = 13;
inline constexpr int GuideCommand = 14;
inline constexpr int QuitCommand = 15;
// Beyond the six: the window's keyboard shortcuts (app/shortcuts.h) give these, and the
// notification area's menu night vision and printing too.
inline constexpr int NightVisionCommand = 16;
inline constexpr int PrintCommand = 17;
inline constexpr int FindCommand = 18;

// Commands 10..14 have buttons; the button of command id sits in slot id - FirstButtonCommand.
inline constexpr int FirstButtonCommand = LiveSkyCommand;
inline constexpr int FullSkyButtonSlot = FullSkyCommand - FirstButtonCommand;

// Caption of a command in the current interface language; any id other than 10..14, 16 and 17
// gives the Quit caption. The text is static.
const wchar_t* commandCaption(int id);

// Carries out command 10..18; other ids do nothing. A dialog gives the keyboard focus back to the
// stop that had it when it opened.
void runCommand(int id);

// Leaves any magnified field and clears the selection; viewCentre, the selection record and the
// mode stay as they are. Lays the buttons out again and requests a repaint.
void returnToFullSky();

// Escape pressed on the window: leaves a magnified field, else ends the highlight of a
// constellation found by name (clearing that selection). False when it does neither: Escape at
// the full sky changes nothing else.
bool escapeFromView();

// The five button rectangles in slot order for a client area clientWidth device pixels wide.
// Logical positions are derived from W = clientWidth / dpiScale, then every value is multiplied
// by dpiScale in single precision and truncated toward zero.
std::array<ButtonRect, ButtonCount> buttonRectangles(int clientWidth, float dpiScale);

// Places the buttons for the current client width and shows the Full sky button exactly when
// the chart is magnified; a Full sky button that hides with the focus gives it to the chart first.
void layoutButtons();
