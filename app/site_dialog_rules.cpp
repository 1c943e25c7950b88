/*
 * Supplies the site dialog's wording and carries out its Save without touching a window. Typed
 * text goes through the parser into a local site, then encoded to the store, and only then into
 * appState, so each early return leaves the running program on its former site.
 */
#include "app/site_dialog_rules.h"

#include "app/coordinate_parser.h"
#include "app/site_store.h"
#include "app/site_value.h"
#include "app/state/app_state.h"
#include "page/text/text_format.h"
#include "sky/evening.h"

namespace {

// Filled by position, in the member order of SiteDialogTexts.
const SiteDialogTexts EnglishTexts = {
    L"Observing site",
    L"Use decimal degrees. East and north are positive.",
    L"Latitude  \u00B190\u00B0",
    L"Longitude  \u00B1180\u00B0",
    L"Save",
    L"Cancel",
    L"Enter coordinates within the shown range.",
};

const SiteDialogTexts SpanishTexts = {
    L"Lugar de observaci\u00F3n",
    L"Grados decimales. Este y norte son positivos.",
    L"Latitud  \u00B190\u00B0",
    L"Longitud  \u00B1180\u00B0",
    L"Guardar",
    L"Cancelar",
    L"Revisa el intervalo de las coordenadas.",
};

// The longest longitude, -180.00000, takes 10 characters, well within SiteFieldTextLimit.
constexpr int OpeningDecimals = 5;

}  // namespace

const SiteDialogTexts& siteDialogTexts(bool spanish) { return spanish ? SpanishTexts : EnglishTexts; }

const wchar_t* notSavedMessage(DesktopSystem system, bool spanish) {
    if (system == DesktopSystem::Linux) {
        return spanish ? L"Linux no pudo guardar el lugar." : L"Linux could not save the observing site.";
    }
    return spanish ? L"Windows no pudo guardar el lugar." : L"Windows could not save the observing site.";
}

std::wstring siteFieldOpeningText(double degrees) { return formatFixed(degrees, OpeningDecimals); }

SiteSaveOutcome saveTypedSite(std::wstring_view latitudeText, std::wstring_view longitudeText) {
    // Parsing into a local keeps a good latitude out of the state when the longitude then fails.
    ObservingSite typed{0.0, 0.0};
    if (!parseCoordinate(latitudeText, LatitudeLimit, typed.latitude)) return SiteSaveOutcome::LatitudeRejected;
    if (!parseCoordinate(longitudeText, LongitudeLimit, typed.longitude)) return SiteSaveOutcome::LongitudeRejected;
    if (!storeSiteValue(encodeSiteValue(typed))) return SiteSaveOutcome::NotStored;
    // The state follows the stored value, all at once.
    appState.siteIsExample = false;
    appState.site = typed;
    // Evening results cached for the former site must not outlive it.
    clearEveningCache();
    return SiteSaveOutcome::Saved;
}
