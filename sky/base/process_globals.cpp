#include "sky/base/process_globals.h"

ProcessGlobals processGlobals;
