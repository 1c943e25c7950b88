// Reading the stored observing site from the registry at start-up; anything but a valid 16-byte
// REG_BINARY value leaves the Greenwich example, silently.
#include <windows.h>

#include "app/site_store.h"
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
