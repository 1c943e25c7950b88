/*
 * Allocates the shared caches on first use and deletes them on release, after which references
 * obtained earlier are invalid.
 */
#include "page/surface/surface_caches.h"

#include "sky/base/process_globals.h"

SurfaceCaches& surfaceCaches() {
    if (processGlobals.surfaceCaches == nullptr) processGlobals.surfaceCaches = new SurfaceCaches;
    return *processGlobals.surfaceCaches;
}

void releaseSurfaceCaches() {
    delete processGlobals.surfaceCaches;
    processGlobals.surfaceCaches = nullptr;
}
