// How the five command buttons look, whichever window system draws them: their colours in each
// state and their caption font. The active mode button is the one of the current mode.
#pragma once
#include "app/state/app_state.h"
#include "page/surface/theme.h"

struct ButtonColours {
    Argb fill;
    Argb text;
};

// Live sky and Tonight: the buttons that show the mode.
bool isModeButton(int id);
// Live sky in Live sky mode and Tonight in Tonight mode are active; the others never are.
bool isActiveModeButton(int id, SkyMode mode);

// In the theme of the paints (page/surface/theme.h). A pressed button fills with the pressed colour
// and keeps the text colour of its state, unless the theme gives pressed buttons a text colour of
// their own.
ButtonColours buttonColours(int id, SkyMode mode, bool pressed);
// The frame around every button (0: none) and the colour of the focus rectangle (0: the platform's
// own, drawn by inverting the pixels), in the theme of the paints.
Argb buttonBorderColour();
Argb buttonFocusColour();

// The caption font: "Segoe UI", semibold (600), 14 logical pixels high (the character height).
inline constexpr const wchar_t* ButtonFontFamily = L"Segoe UI";
inline constexpr int ButtonFontWeight = 600;
inline constexpr float ButtonFontHeight = 14.0f;

// The focus rectangle lies this many pixels inside the button's edge.
inline constexpr int ButtonFocusInset = 3;
