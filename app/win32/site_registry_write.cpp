// Writing the stored observing site: the value "Observer" of HKEY_CURRENT_USER\Software\Orlendis,
// created with its key when missing. Nothing else belongs in this file: a test build replaces it by
// linking its own storeSiteValue.
#include <windows.h>

#include "app/site_store.h"

bool storeSiteValue(const SiteValue& value) {
    return RegSetKeyValueW(HKEY_CURRENT_USER, SiteKeyPath, SiteValueName, REG_BINARY, value.data(),
                           static_cast<DWORD>(value.size())) == ERROR_SUCCESS;
}
