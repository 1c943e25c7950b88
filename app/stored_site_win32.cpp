// Start-up reads the stored observing site; anything but a valid 16-byte value leaves the
// Greenwich example, silently.
#include <windows.h>

#include "app/program_win32.h"
#include "app/site_value.h"
#include "app/state/app_state.h"

void loadStoredSite() {
    SiteValue bytes{};
    DWORD size = SiteValueSize;
    if (RegGetValueW(HKEY_CURRENT_USER, SiteKeyPath, SiteValueName, RRF_RT_REG_BINARY, nullptr, bytes.data(), &size) !=
        ERROR_SUCCESS) {
        return;
    }
    ObservingSite stored;
    if (!decodeSiteValue(bytes.data(), size, stored)) return;
    appState.site = stored;
    appState.siteIsExample = false;
}
