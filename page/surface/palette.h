// The fixed colours shared by the chart and the page (ARGB).
#pragma once
#include "page/surface/drawing_surface.h"

inline constexpr Argb PageBackground = 0xFF101F26;
inline constexpr Argb PanelFill = 0xFF172C31;
inline constexpr Argb TextBright = 0xFFEDF2E2;
inline constexpr Argb TextMuted = 0xFFA6C1BA;
inline constexpr Argb Accent = 0xFF89D6C1;
inline constexpr Argb PlanetColour = 0xFFFACB8B;
inline constexpr Argb GridLine = 0xFF355657;
