#include "page/page_reading.h"

#include <vector>

#include "chart/chart_keys.h"
#include "page/page_layout.h"
#include "page/page_painter.h"
#include "page/text/locale_services.h"
#include "page/text/text_format.h"
#include "sky/base/calendar.h"
#include "sky/observer_frame.h"
#include "sky/planets.h"

namespace {

constexpr int PlanetCount = BodyCount - 1;  // the bodies but the Sun

// The heading of the chart-time card with the clock time under it, as the page shows them.
std::wstring modeAndTime() {
    return std::wstring(chartTimeHeading()) + L", " + formatClockTime(localTimeOf(appState.chartInstant).calendar);
}

// The planets on the chart's side of the horizon, as the chart draws them, at the last paint's
// instant; -1 outside the planet model's years, where the chart draws none.
int planetsAboveHorizon() {
    const ChartInstant t = appState.chartInstant;
    if (!planetModelCovers(t)) return -1;
    const double jd = julianDate(t);
    const ObserverFrame frame = computeObserverFrame(jd, appState.site.latitude, appState.site.longitude);
    int above = 0;
    for (int body = 0; body < BodyCount; ++body) {
        if (body != SunBody && dot(bodyDirection(body, jd), frame.zenith) >= 0.0) ++above;
    }
    return above;
}

// "2 of 7", "2 de 7".
std::wstring numberOf(int number, int count) {
    return formatCount(static_cast<std::uint32_t>(number)) + localized(L" of ", L" de ") +
           formatCount(static_cast<std::uint32_t>(count));
}

std::wstring fullSkySummary() {
    std::wstring summary = modeAndTime();
    const int planets = planetsAboveHorizon();
    if (planets >= 0) {
        summary += L'\n' + numberOf(planets, PlanetCount) +
                   localized(L" planets above the horizon", L" planetas sobre el horizonte");
    }
    const std::vector<int> order = brightestFirst(appState.hits);
    if (!order.empty()) {
        summary += L'\n';
        summary += localized(L"Brightest: ", order.size() == 1 ? L"M\u00e1s brillante: " : L"M\u00e1s brillantes: ");
        summary += displayName(appState.hits[order[0]].object.ref);
        if (order.size() > 1) summary += L", " + displayName(appState.hits[order[1]].object.ref);
    }
    return summary;
}

}  // namespace

ChartReading chartReading() {
    ChartReading reading;
    bool selected = false;
    for (const PageText& entry : appState.pageTexts) {
        if (entry.role == PageTextRole::ObjectName) {
            reading.name = entry.text;
            selected = true;
        } else if (entry.role == PageTextRole::CardLine) {
            if (!reading.description.empty()) reading.description += L'\n';
            reading.description += entry.text;
        }
    }
    if (selected) {
        const OrderPosition position = selectionPosition();
        if (position.number != 0) reading.name += L", " + numberOf(position.number, position.count);
        return reading;
    }
    reading.name = localized(L"Sky chart", L"Mapa del cielo");
    if (appState.pageTexts.empty()) return reading;  // nothing painted yet
    // The field label is the last text of a magnified page.
    reading.description = appState.zoom != 0 ? appState.pageTexts.back().text : fullSkySummary();
    return reading;
}

int headingLevel(PageTextRole role) {
    switch (role) {
        case PageTextRole::Title: return 1;
        case PageTextRole::Heading: return 2;
        case PageTextRole::ObjectName: return 3;
        default: return 0;
    }
}

std::wstring takeModeAnnouncement() {
    if (!appState.modeAnnouncementDue || appState.pageTexts.empty()) return {};
    appState.modeAnnouncementDue = false;
    return modeAndTime();
}
