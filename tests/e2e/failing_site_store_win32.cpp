// Linked only into a test build of the program in place of the registry write: every save fails,
// so that the site dialog's answer to a refused write can be seen.
#include "app/site_store.h"

bool storeSiteValue(const SiteValue&) { return false; }
