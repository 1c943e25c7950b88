/*
 * Turns each platform's raw settings into a SystemContrast; whatever does not ask for high
 * contrast gets the default one, which is off.
 */
#include "app/system_contrast.h"

#include <cstring>

#include "page/surface/theme.h"

namespace {

std::uint32_t argbFromColorref(std::uint32_t colour) {
    // Swaps red and blue and sets full opacity: 0x00332211 becomes 0xFF112233.
    return 0xFF000000 | ((colour & 0xFF) << 16) | (colour & 0xFF00) | ((colour >> 16) & 0xFF);
}

}  // namespace

SystemContrast gtkThemeContrast(const char* themeName) {
    // strcmp must not be given a null pointer.
    if (themeName == nullptr) return {};
    if (std::strcmp(themeName, "HighContrast") == 0) return {true, DarkOnLight};
    if (std::strcmp(themeName, "HighContrastInverse") == 0) return {true, LightOnDark};
    return {};
}

SystemContrast windowsContrast(std::uint32_t highContrastFlags, std::uint32_t windowColour, std::uint32_t windowTextColour) {
    if ((highContrastFlags & HighContrastOnFlag) == 0) return {};
    return {true, {argbFromColorref(windowColour), argbFromColorref(windowTextColour)}};
}
