// The stored night-vision choice, beside the stored site and apart from it, so that the site's value
// stays what every version reads: the value "Theme" of HKEY_CURRENT_USER\Software\Orlendis
// (REG_BINARY) on Windows, the file "theme" beside "observer" (app/site_file_path.h) on Linux.
// One byte: 0 the normal theme, 1 night vision.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

inline constexpr std::size_t ThemeValueSize = 1;
using ThemeValue = std::array<std::uint8_t, ThemeValueSize>;

inline constexpr const wchar_t* ThemeValueName = L"Theme";
inline constexpr const char* ThemeFileName = "theme";

// The value counts only when it is exactly one byte, 0 or 1; length is the size the read reported.
// nightVision is written only on success: anything else leaves the normal theme.
bool decodeThemeValue(const std::uint8_t* bytes, std::size_t length, bool& nightVision);

ThemeValue encodeThemeValue(bool nightVision);
