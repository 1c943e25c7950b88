// The observing-site dialog (resource 210): the user types latitude and longitude; Save checks
// both, stores them and only then changes the state.
#include <windows.h>

#include <string>

#include "app/coordinate_parser.h"
#include "app/win32/edit_filter.h"
#include "app/win32/program.h"
#include "app/win32/resource_ids.h"
#include "app/site_dialog_rules.h"
#include "app/state/app_state.h"
#include "app/state/window_services.h"

namespace {

const SiteDialogTexts& texts() { return siteDialogTexts(appState.spanish); }

void openField(HWND dialog, int id, double degrees) {
    SetDlgItemTextW(dialog, id, siteFieldOpeningText(degrees).c_str());
    const HWND field = GetDlgItem(dialog, id);
    installEditFilter(field);
    SendMessageW(field, EM_LIMITTEXT, SiteFieldTextLimit, 0);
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
    themeDialog(dialog);
    serveAs(GetDlgItem(dialog, IDC_SITE_MESSAGE), ServedObject::Alert);
}

std::wstring fieldText(HWND dialog, int id) {
    wchar_t buffer[CoordinateBufferLength] = {};
    const UINT length = GetDlgItemTextW(dialog, id, buffer, CoordinateBufferLength);
    return std::wstring(buffer, length);
}

// The message line keeps the last message until the dialog ends. Each message is announced as an
// alert, also when it repeats the one shown: it answers the Save just pressed.
void showMessage(HWND dialog, const wchar_t* message) {
    SetDlgItemTextW(dialog, IDC_SITE_MESSAGE, message);
    NotifyWinEvent(EVENT_SYSTEM_ALERT, GetDlgItem(dialog, IDC_SITE_MESSAGE), OBJID_CLIENT, CHILDID_SELF);
}

void rejectField(HWND dialog, int id) {
    showMessage(dialog, texts().outOfRange);
    // The dialog manager's own focus change, which also selects the field's text for retyping.
    SendMessageW(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(dialog, id)), TRUE);
}

void save(HWND dialog) {
    switch (saveTypedSite(fieldText(dialog, IDC_LATITUDE), fieldText(dialog, IDC_LONGITUDE))) {
        case SiteSaveOutcome::Saved: EndDialog(dialog, SiteSaved); break;
        case SiteSaveOutcome::LatitudeRejected: rejectField(dialog, IDC_LATITUDE); break;
        case SiteSaveOutcome::LongitudeRejected: rejectField(dialog, IDC_LONGITUDE); break;
        case SiteSaveOutcome::NotStored:
            showMessage(dialog, notSavedMessage(DesktopSystem::Windows, appState.spanish));
            break;
    }
}

INT_PTR CALLBACK siteDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG:
        openDialog(dialog);
        return TRUE;  // the focus goes to the latitude field
    case WM_COMMAND:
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

int runSiteDialog() {
    const INT_PTR result = DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_SITE),
                                           static_cast<HWND>(appState.mainWindow), siteDialogProc, 0);
    // A dialog that could not be created (-1 or 0) saved nothing.
    return result == SiteSaved ? SiteSaved : SiteNotSaved;
}
