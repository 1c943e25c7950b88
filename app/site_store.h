// Writing the stored observing site (app/site_value.h gives the value). The Windows program's
// only write; a test build of the program links its own definition in place of the registry one,
// so that the site dialog's failure path can be shown without breaking the registry.
#pragma once
#include "app/site_value.h"

// Stores the 16 bytes as the value, creating the key when it is missing; false when the registry
// reports an error.
bool storeSiteValue(const SiteValue& value);
