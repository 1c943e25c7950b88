// Which theme the paints use: the user's night-vision choice against the system's high contrast.
#pragma once
#include "app/state/app_state.h"

// Night vision wins while both are asked for.
ThemeKind chooseTheme(bool nightVision, bool highContrast);

// Sets appState.theme from appState.nightVision and appState.highContrast; when it changes, the
// shell takes it on (themeChanged) and the page is repainted.
void updateTheme();

// Night vision on or off: stored at once (storeNightVision), then shown.
void toggleNightVision();

// What the system says of high contrast, read at the start and at each change of its settings.
void followSystemContrast(bool on, ContrastColours colours);
