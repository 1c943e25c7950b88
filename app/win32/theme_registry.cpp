// The stored night-vision choice: the value "Theme" of HKEY_CURRENT_USER\Software\Orlendis beside
// the site's "Observer", which it never touches. Anything but one byte of 0 or 1 leaves the normal
// theme, silently.
#include <windows.h>

#include "app/state/app_state.h"
#include "app/state/window_services.h"
#include "app/site_value.h"
#include "app/theme_value.h"

void loadStoredNightVision() {
    // Room for one byte more, so that a longer value is read as the wrong size it is.
    std::uint8_t bytes[ThemeValueSize + 1] = {};
    DWORD size = sizeof bytes;
    const LSTATUS status =
        RegGetValueW(HKEY_CURRENT_USER, SiteKeyPath, ThemeValueName, RRF_RT_REG_BINARY, nullptr, bytes, &size);
    if (status != ERROR_SUCCESS) return;
    decodeThemeValue(bytes, size, appState.nightVision);
}

bool storeNightVision(bool on) {
    const ThemeValue value = encodeThemeValue(on);
    return RegSetKeyValueW(HKEY_CURRENT_USER, SiteKeyPath, ThemeValueName, REG_BINARY, value.data(),
                           static_cast<DWORD>(value.size())) == ERROR_SUCCESS;
}
