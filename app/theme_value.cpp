/*
 * Converts the night-vision choice to and from its stored byte.
 */
#include "app/theme_value.h"

bool decodeThemeValue(const std::uint8_t* bytes, std::size_t length, bool& nightVision) {
    // The length is tested before bytes[0] is read.
    if (bytes == nullptr || length != ThemeValueSize || bytes[0] > 1) return false;
    nightVision = bytes[0] == 1;
    return true;
}

ThemeValue encodeThemeValue(bool nightVision) { return {static_cast<std::uint8_t>(nightVision ? 1 : 0)}; }
