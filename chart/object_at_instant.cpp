/*
 * Rebuilds an object's record from its reference alone: the kind picks the table or model that
 * supplies the direction, and the index picks the entry within it. Bright stars and constellation
 * labels take their directions from tableDirections() as it stands, so julianDate has no effect on
 * them.
 */
#include "chart/object_at_instant.h"

#include "data/catalog_state.h"
#include "data/sky_tables.h"
#include "data/star_catalog.h"
#include "sky/moon.h"
#include "sky/planets.h"

SkyObject skyObjectAt(const ObjectRef& ref, double julianDate) {
    SkyObject object{ref, {}, 0.0};
    // No case checks ref.index, so it must already be within the table its kind selects.
    switch (ref.kind) {
        case ObjectKind::Bright:
            object.direction = tableDirections().brightStars[ref.index];
            object.magnitude = BrightStarTable[ref.index].magnitude;
            break;
        case ObjectKind::Catalog: {
            const StarRecord& star = appState.catalogStars[ref.index];
            object.direction = catalogStarDirection(star, julianDate);
            object.magnitude = displayMagnitude(star);
            break;
        }
        case ObjectKind::Body:
            object.direction = bodyDirection(ref.index, julianDate);
            break;
        case ObjectKind::Moon:
            object.direction = moonPlace(julianDate, appState.site.latitude, appState.site.longitude).topocentric;
            break;
        case ObjectKind::Constellation:
            object.direction = tableDirections().labels[ref.index];
            break;
    }
    return object;
}
