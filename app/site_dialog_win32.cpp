// The observing-site dialog (resource 210): the user types latitude and longitude; Save checks
// both, stores them and only then changes the state.
#include <windows.h>

#include <string>

#include "app/coordinate_parser.h"
#include "app/edit_filter_win32.h"
#include "app/resource_ids.h"
#include "app/site_store.h"
#include "app/site_value.h"
#include "app/state/app_state.h"
#include "app/state/window_services.h"
#include "page/text/text_format.h"
#include "sky/evening.h"

namespace {

struct SiteDialogTexts {
    const wchar_t* title;
    const wchar_t* hint;
    const wchar_t* latitudeLabel;
    const wchar_t* longitudeLabel;
    const wchar_t* save;
    const wchar_t* cancel;
    const wchar_t* outOfRange;
    const wchar_t* notSaved;
};

const SiteDialogTexts EnglishTexts = {
    L"Observing site",
    L"Use decimal degrees. East and north are positive.",
    L"Latitude  \u00B190\u00B0",
    L"Longitude  \u00B1180\u00B0",
    L"Save",
    L"Cancel",
    L"Enter coordinates within the shown range.",
    L"Windows could not save the observing site.",
};

const SiteDialogTexts SpanishTexts = {
    L"Lugar de observaci\u00F3n",
    L"Grados decimales. Este y norte son positivos.",
    L"Latitud  \u00B190\u00B0",
    L"Longitud  \u00B1180\u00B0",
    L"Guardar",
    L"Cancelar",
    L"Revisa el intervalo de las coordenadas.",
    L"Windows no pudo guardar el lugar.",
};

// The language is read at each call, so a dialog opened after a language change gets the other
// table. Both tables are static, so the reference stays valid.
const SiteDialogTexts& texts() { return appState.spanish ? SpanishTexts : EnglishTexts; }

constexpr int FieldTextLimit = 24;
// One degree of latitude is about 111 km, so the fifth decimal is worth about 1.1 m on the ground.
constexpr int OpeningDecimals = 5;

void openField(HWND dialog, int id, double degrees) {
    SetDlgItemTextW(dialog, id, formatFixed(degrees, OpeningDecimals).c_str());
    const HWND field = GetDlgItem(dialog, id);
    installEditFilter(field);
    // EM_LIMITTEXT bounds what the user types or pastes, not text the program sets, so the opening
    // text above is unaffected.
    SendMessageW(field, EM_LIMITTEXT, FieldTextLimit, 0);
}

void openDialog(HWND dialog) {
    const SiteDialogTexts& t = texts();
    SetWindowTextW(dialog, t.title);
    SetDlgItemTextW(dialog, IDC_SITE_HINT, t.hint);
    SetDlgItemTextW(dialog, IDC_LATITUDE_LABEL, t.latitudeLabel);
    SetDlgItemTextW(dialog, IDC_LONGITUDE_LABEL, t.longitudeLabel);
    SetDlgItemTextW(dialog, IDOK, t.save);
    SetDlgItemTextW(dialog, IDCANCEL, t.cancel);
    openField(dialog, IDC_LATITUDE, appState.site.latitude);
    openField(dialog, IDC_LONGITUDE, appState.site.longitude);
}

bool readCoordinateField(HWND dialog, int id, double limit, double& value) {
    wchar_t buffer[CoordinateBufferLength] = {};
    // The returned length leaves out the terminating null and is 0 for an empty field, so the
    // parser then gets an empty view, not the zero-filled buffer.
    const UINT length = GetDlgItemTextW(dialog, id, buffer, CoordinateBufferLength);
    return parseCoordinate(std::wstring_view(buffer, length), limit, value);
}

// The message line keeps the last message until the dialog ends.
void showMessage(HWND dialog, const wchar_t* message) { SetDlgItemTextW(dialog, IDC_SITE_MESSAGE, message); }

void rejectField(HWND dialog, int id) {
    showMessage(dialog, texts().outOfRange);
    // The dialog manager's own focus change, which also selects the field's text for retyping.
    SendMessageW(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(dialog, id)), TRUE);
}

// Both fields are parsed into a local record, so a good latitude beside a bad longitude changes
// nothing. Latitude is checked first: when both are wrong it gets the focus, and longitude waits
// for the next Save.
void save(HWND dialog) {
    ObservingSite typed{0.0, 0.0};
    if (!readCoordinateField(dialog, IDC_LATITUDE, LatitudeLimit, typed.latitude)) {
        rejectField(dialog, IDC_LATITUDE);
        return;
    }
    if (!readCoordinateField(dialog, IDC_LONGITUDE, LongitudeLimit, typed.longitude)) {
        rejectField(dialog, IDC_LONGITUDE);
        return;
    }
    // Storing comes before the state change: on failure the dialog stays open with the typed text,
    // appState keeps the earlier site, and the user can save again or cancel.
    if (!storeSiteValue(encodeSiteValue(typed))) {
        showMessage(dialog, texts().notSaved);
        return;
    }
    // The state follows the stored value, all at once.
    appState.siteIsExample = false;
    appState.site = typed;
    // A Tonight result cached before this point belongs to the earlier site. It has to go before
    // the repaint that runCommand requests after SiteSaved.
    clearEveningCache();
    EndDialog(dialog, SiteSaved);
}

INT_PTR CALLBACK siteDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG:
        openDialog(dialog);
        return TRUE;  // the focus goes to the latitude field
    case WM_COMMAND:
        // The dialog manager also sends IDOK for Enter and IDCANCEL for Escape, so the keys share
        // these paths. Notifications from the edit fields arrive here too and fall to the default.
        switch (LOWORD(wParam)) {
        case IDOK:
            save(dialog);
            return TRUE;
        case IDCANCEL:
            EndDialog(dialog, SiteNotSaved);
            return TRUE;
        default:
            return FALSE;
        }
    case WM_CLOSE:
        EndDialog(dialog, SiteNotSaved);
        return TRUE;
    default:
        return FALSE;
    }
}

}  // namespace

// Blocks in the dialog's own message loop until EndDialog, whose second argument becomes the
// result: 1 after a save, 2 otherwise.
int runSiteDialog() {
    const INT_PTR result = DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_SITE),
                                           static_cast<HWND>(appState.mainWindow), siteDialogProc, 0);
    // A dialog that could not be created (-1 or 0) saved nothing.
    return result == SiteSaved ? SiteSaved : SiteNotSaved;
}
