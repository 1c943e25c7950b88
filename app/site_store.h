// The stored observing site (app/site_value.h gives the value): start-up reads it, Save writes it.
// Each program links one store: the registry on Windows, a file in the user's configuration
// folder on Linux. A test build may link its own write in place of the real one, so that the site
// dialog's failure path can be shown without breaking the store.
#pragma once
#include "app/site_value.h"

// Reads the stored site into appState (site, siteIsExample) when the stored value passes the
// reading rule; leaves the Greenwich example otherwise, silently.
void loadStoredSite();

// Stores the 16 bytes, replacing any earlier value whole; false when the store reports an error.
bool storeSiteValue(const SiteValue& value);
