// The stored observing site: value "Observer" of HKEY_CURRENT_USER\Software\Orlendis, REG_BINARY,
// the 16 bytes of ObservingSite (latitude then longitude, little-endian IEEE-754 doubles).
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

#include "sky/base/sky_types.h"

inline constexpr std::size_t SiteValueSize = 16;
using SiteValue = std::array<std::uint8_t, SiteValueSize>;

inline constexpr const wchar_t* SiteKeyPath = L"Software\\Orlendis";
inline constexpr const wchar_t* SiteValueName = L"Observer";

// Start-up's reading rule: the value counts only when it is exactly 16 bytes long and holds
// |latitude| <= 90 and |longitude| <= 180 (a NaN fails). length is the size the read reported;
// site is written only on success.
bool decodeSiteValue(const std::uint8_t* bytes, std::size_t length, ObservingSite& site);

// The 16 bytes that Save stores for a site.
SiteValue encodeSiteValue(ObservingSite site);
