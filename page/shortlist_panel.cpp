/*
 * Ranks the candidates it is given and draws as many as the page height allows. paintShortlist
 * reorders the caller's list in place by shortlistScore, then cuts it to the smaller of
 * shortlistRows and its length. No altitude is tested here, so the list must arrive already
 * limited to what the heading promises.
 */
#include "page/shortlist_panel.h"

#include <algorithm>
#include <string>

#include "page/page_layout.h"
#include "page/text/text_format.h"
#include "sky/observer_frame.h"

namespace {

// The bonuses outweigh any altitude difference: the Moon at 10 degrees scores 210, a bright planet
// at most 190 and at least 110 from 10 degrees up, a star at most 90.
constexpr double MoonBonus = 200.0;         // the Moon first, above every planet
constexpr double InnerPlanetBonus = 100.0;  // bodies 0..5, Mercury to Saturn (the Sun never gets here)
constexpr double OuterPlanetBonus = -40.0;  // Uranus and Neptune need optical aid
constexpr float RowsStart = 445.0f;
constexpr float RowPitch = 32.0f;
constexpr int MostRows = 6;
constexpr float FirstRowTop = 411.0f;

}  // namespace

double shortlistScore(const SkyObject& entry, const ObserverFrame& frame) {
    const double altitude = altitudeOf(frame, entry.direction);
    if (entry.ref.kind == ObjectKind::Moon) return altitude + MoonBonus;
    if (entry.ref.kind != ObjectKind::Body) return altitude;
    return altitude + (entry.ref.index < UranusBody ? InnerPlanetBonus : OuterPlanetBonus);
}

int shortlistRows(float pageHeight) {
    // The factor is 1/32, the inverse of RowPitch, and must change with it. A height of 600 gives
    // 155 / 32 = 4.84, so 4 rows.
    const int rows = static_cast<int>((pageHeight - RowsStart) * 0.03125f);
    // Below a height of 477 the quotient gives no row, and the clamp still grants one; from 637 up
    // it stays at six.
    return std::clamp(rows, 1, MostRows);
}

void paintShortlist(const DrawingSurface& surface, const ObserverFrame& frame, Shortlist& shortlist, float pageWidth,
                    float pageHeight) {
    const Theme& theme = paintTheme();
    const float left = pageWidth - ColumnTextInset;
    drawPageText(surface, PageTextRole::Heading, localized(L"ABOVE 10\u00b0 ALTITUDE", L"A M\u00c1S DE 10\u00b0 DE ALTURA"), left,
                LowerColumnTop, 250, 20, sansStyle(12, theme.accent, true));
    std::stable_sort(shortlist.begin(), shortlist.end(), [&frame](const SkyObject& a, const SkyObject& b) {
        return shortlistScore(a, frame) > shortlistScore(b, frame);
    });
    // An empty list gives zero rows and leaves the heading alone.
    const int rows = std::min(shortlistRows(pageHeight), static_cast<int>(shortlist.size()));
    for (int i = 0; i < rows; ++i) {
        const SkyObject& entry = shortlist[i];
        const float top = FirstRowTop + RowPitch * static_cast<float>(i);
        const Argb marker = entry.ref.kind == ObjectKind::Moon   ? theme.textBright
                            : entry.ref.kind == ObjectKind::Body ? theme.planetColour
                                                                 : theme.accent;
        fillDot(surface, pageWidth - 266, top + 10, 3, marker);
        const PageBox nameBox{pageWidth - 255, top - 1, 157, 23};
        const PageBox altitudeBox{pageWidth - 68, top - 1, 54, 23};
        const std::wstring name = displayName(entry.ref);
        drawTextBox(surface, name.c_str(), nameBox.x, nameBox.y, nameBox.width, nameBox.height,
                    sansStyle(15, theme.textBright));
        const std::wstring altitude = formatFixed(altitudeOf(frame, entry.direction), 0) + L"\u00b0";
        drawTextBox(surface, altitude.c_str(), altitudeBox.x, altitudeBox.y, altitudeBox.width, altitudeBox.height,
                    sansStyle(15, theme.textMuted));
        // A screen reader reads a row as one line, as the eye does, over both of its boxes.
        const PageBox rowBox{nameBox.x, nameBox.y, altitudeBox.x + altitudeBox.width - nameBox.x, nameBox.height};
        // The box runs from W - 255 to W - 14, 241 pixels wide, so it also covers the gap between
        // name and altitude.
        appState.pageTexts.push_back({PageTextRole::Row, name + L"   " + altitude, rowBox});
    }
}
