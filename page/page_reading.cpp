/*
 * Rebuilds the chart's spoken name and description from the roles in appState.pageTexts, so it
 * reflects the last paint; without an ObjectName entry it falls back to the chart's own name.
 */
#include "page/page_reading.h"

#include "page/page_layout.h"

ChartReading chartReading() {
    ChartReading reading;
    bool selected = false;
    for (const PageText& entry : appState.pageTexts) {
        if (entry.role == PageTextRole::ObjectName) {
            reading.name = entry.text;
            selected = true;
        } else if (entry.role == PageTextRole::CardLine) {
            // Breaks go between lines only: two card lines give one break.
            if (!reading.description.empty()) reading.description += L'\n';
            reading.description += entry.text;
        }
    }
    if (!selected) {
        reading.name = localized(L"Sky chart", L"Mapa del cielo");
        // The field label is the last text of a magnified page.
        if (appState.zoom != 0 && !appState.pageTexts.empty()) reading.description = appState.pageTexts.back().text;
    }
    return reading;
}
