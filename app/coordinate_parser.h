// The rule by which the site dialog accepts a latitude or longitude typed by the user: decimal
// degrees with a full stop or a comma as the decimal point, an optional sign, spaces around, and
// nothing else. It does not depend on the user's locale.
#pragma once
#include <string_view>

// The dialog reads a field into a buffer of this many characters, so at most 63 of them count.
inline constexpr int CoordinateBufferLength = 64;

inline constexpr double LatitudeLimit = 90.0;
inline constexpr double LongitudeLimit = 180.0;

// The number in a field's text when it is finite and |value| <= limit (bounds included); false
// otherwise. Characters beyond the first 63 are ignored, as the dialog's buffer never holds them.
bool parseCoordinate(std::wstring_view text, double limit, double& value);
