// What each system's settings say of high contrast, read by the shells at the start and at every
// change: whether it is on, and the text and background colours it asks for.
#pragma once
#include <cstdint>

#include "app/state/app_state.h"

struct SystemContrast {
    bool on = false;
    ContrastColours colours;
};

// GTK: the theme named in the settings (gtk-theme-name). GTK's HighContrast theme is dark text on
// light, HighContrastInverse light on dark; any other theme is no high contrast.
SystemContrast gtkThemeContrast(const char* themeName);

// Windows: the flags of SPI_GETHIGHCONTRAST (HCF_HIGHCONTRASTON, 1, says it is on) and the
// COLORREFs (0x00BBGGRR) of COLOR_WINDOW and COLOR_WINDOWTEXT, the contrast theme's background and
// text.
inline constexpr std::uint32_t HighContrastOnFlag = 0x00000001;
SystemContrast windowsContrast(std::uint32_t highContrastFlags, std::uint32_t windowColour, std::uint32_t windowTextColour);
