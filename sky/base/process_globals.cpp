#include "sky/base/process_globals.h"

// Initialised before any code runs, so that an override set by another object's initialiser (a
// test build's fixed present instant) is never undone by this record's own initialisation.
constinit ProcessGlobals processGlobals;
