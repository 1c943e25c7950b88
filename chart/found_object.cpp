#include "chart/found_object.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/state/commands.h"
#include "app/state/window_services.h"
#include "chart/object_at_instant.h"
#include "data/catalog_state.h"
#include "data/sky_tables.h"
#include "page/text/text_format.h"
#include "sky/base/calendar.h"
#include "sky/base/sky_constants.h"
#include "sky/observer_frame.h"

namespace {

const wchar_t* localized(const wchar_t* english, const wchar_t* spanish) { return appState.spanish ? spanish : english; }

// Whole degrees with a true minus sign; a tenth of a degree near the horizon, where whole
// degrees would read 0.
std::wstring degreesText(double degrees) {
    const double size = std::fabs(degrees);
    return (degrees < 0.0 ? L"\u2212" : L"") + formatFixed(size, size < 0.95 ? 1 : 0) + L"\u00b0";
}

// The highest altitude a fixed direction reaches in a day, from the angle between the site's
// zenith and the pole of date: the pole is sin(latitude) zenith + cos(latitude) north.
double highestAltitude(const ObserverFrame& frame, double latitude, Vector3 direction) {
    const double phi = latitude * DegreesToRadians;
    const double s = std::sin(phi);
    const double c = std::cos(phi);
    const Vector3 pole{s * frame.zenith.x + c * frame.north.x, s * frame.zenith.y + c * frame.north.y,
                       s * frame.zenith.z + c * frame.north.z};
    const double declination = std::asin(std::clamp(dot(pole, direction), -1.0, 1.0)) / DegreesToRadians;
    return 90.0 - std::fabs(latitude - declination);
}

bool above(const ObserverFrame& frame, Vector3 direction) { return dot(frame.zenith, direction) >= 0.0; }

// Some segment of the figure has both ends above the horizon: the full chart draws it.
bool figureShows(const ObserverFrame& frame, int label) {
    const ConstellationFigure& figure = ConstellationFigureTable[label];
    const std::vector<Vector3>& ends = tableDirections().segmentEnds;
    for (int i = figure.first; i < figure.first + figure.count; ++i) {
        if (above(frame, ends[2 * i]) && above(frame, ends[2 * i + 1])) return true;
    }
    return false;
}

FoundObject answered(std::wstring answer) { return {FoundOutcome::Answered, std::move(answer)}; }

FoundObject belowTheHorizon(const ObjectRef& ref, const ObserverFrame& frame, Vector3 direction) {
    const std::wstring name = displayName(ref);
    const bool fixed = ref.kind == ObjectKind::Bright || ref.kind == ObjectKind::Constellation;
    if (fixed && highestAltitude(frame, appState.site.latitude, direction) < 0.0) {
        return answered(name + localized(L" never rises here", L" nunca sale aqu\u00ed"));
    }
    return answered(name + localized(L" is below the horizon (", L" est\u00e1 bajo el horizonte (") +
                    degreesText(altitudeOf(frame, direction)) + L")");
}

// The object exactly as the last paint's hits hold it, or a full chart's record of it.
void select(const ObjectRef& ref, double julianDate) {
    for (const HitEntry& hit : appState.hits) {
        if (hit.object.ref.kind == ref.kind && hit.object.ref.index == ref.index) {
            appState.selection = hit.object;
            appState.hasSelection = true;
            requestRepaint();
            return;
        }
    }
    if (appState.zoom != 0) returnToFullSky();
    appState.selection = skyObjectAt(ref, julianDate);
    appState.hasSelection = true;
    requestRepaint();
}

}  // namespace

FoundObject takeFoundObject(const ObjectRef& ref) {
    const ChartInstant t = appState.chartInstant;
    const double jd = julianDate(t);
    const ObserverFrame frame = computeObserverFrame(jd, appState.site.latitude, appState.site.longitude);
    const bool body = ref.kind == ObjectKind::Body || ref.kind == ObjectKind::Moon;
    if (body && !planetModelCovers(t)) {
        return answered(displayName(ref) + localized(L" is computed for the years 1800 to 2050 only",
                                                     L" solo se calcula para los a\u00f1os 1800 a 2050"));
    }
    const Vector3 direction = skyObjectAt(ref, jd).direction;
    if (ref.kind == ObjectKind::Body && ref.index == SunBody && above(frame, direction)) {
        return answered(displayName(ref) + L": " + degreesText(altitudeOf(frame, direction)) +
                        localized(L" high, azimuth ", L" de altura, acimut ") +
                        formatFixed(azimuthOf(frame, direction), 0) +
                        localized(L"\u00b0 (not drawn on the chart)", L"\u00b0 (no se dibuja en el mapa)"));
    }
    const bool constellation = ref.kind == ObjectKind::Constellation;
    if (!above(frame, direction) && !(constellation && figureShows(frame, ref.index))) {
        return belowTheHorizon(ref, frame, direction);
    }
    select(ref, jd);  // a constellation has no hit: it is always shown on the full chart
    return {constellation ? FoundOutcome::Highlighted : FoundOutcome::Selected, {}};
}

std::wstring noObjectAnswer() { return localized(L"No object of that name", L"Ning\u00fan objeto con ese nombre"); }
