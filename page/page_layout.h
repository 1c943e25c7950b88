// Geometry and text styles of the page shared by the page painter, the selected-object card and
// the shortlist (logical pixels; W and H are the client size divided by dpiScale).
#pragma once
#include <string>

#include "app/state/app_state.h"
#include "page/surface/drawing_surface.h"
#include "page/surface/theme.h"

inline constexpr float ColumnTextInset = 270.0f;    // side-column text starts at W - 270
inline constexpr float LowerColumnTop = 381.0f;     // the card or the shortlist starts here

// The interface-language form of a text pair.
inline const wchar_t* localized(const wchar_t* english, const wchar_t* spanish) {
    return appState.spanish ? spanish : english;
}

// Draws a text of the page and records it, in painting order, for screen readers.
inline void drawPageText(const DrawingSurface& surface, PageTextRole role, const std::wstring& text, float x, float y,
                         float width, float height, TextStyle style) {
    drawTextBox(surface, text.c_str(), x, y, width, height, style);
    appState.pageTexts.push_back({role, text, {x, y, width, height}});
}

inline TextStyle sansStyle(float size, Argb colour, bool bold = false) { return {size, colour, bold, false, false}; }
inline TextStyle serifStyle(float size, Argb colour) { return {size, colour, false, true, false}; }
