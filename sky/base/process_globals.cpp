#include "sky/base/process_globals.h"

// Initialised before every object of ordinary priority, so that an override set by another
// object's initialiser (a test build's fixed present instant) is never undone by this record's
// own initialisation.
[[gnu::init_priority(101)]] ProcessGlobals processGlobals;
