/*
 * Fills the parts of appState that are derived from the data layer: the bright-star HIP set, two
 * pointers into the catalogue bytes, and the table directions, which are computed once and then
 * reused.
 */
#include "data/catalog_state.h"

#include "app/state/app_state.h"
#include "data/sky_tables.h"
#include "data/star_catalog.h"

void buildBrightHips() {
    appState.brightHips.clear();
    appState.brightHips.reserve(BrightStarCount);
    for (const BrightStar& star : BrightStarTable) appState.brightHips.insert(star.hip);
}

bool attachCatalog(const unsigned char* bytes, std::size_t size) {
    if (!isValidCatalog(bytes, size)) return false;
    appState.catalogIndex = catalogCellIndex(bytes);
    // Both pointers look into bytes, so that memory must outlive their use.
    appState.catalogStars = catalogFirstStar(bytes);
    return true;
}

const TableDirections& tableDirections() {
    TableDirections& directions = appState.tableDirections;
    // An empty brightStars means nothing is built yet, so all three lists are filled together.
    // Segment i has its ends at 2i and 2i + 1.
    if (directions.brightStars.empty()) {
        for (const BrightStar& star : BrightStarTable) directions.brightStars.push_back(directionFromRaDec(star.ra, star.dec));
        for (const ConstellationSegment& segment : ConstellationSegmentTable) {
            directions.segmentEnds.push_back(directionFromRaDec(segment.ra1, segment.dec1));
            directions.segmentEnds.push_back(directionFromRaDec(segment.ra2, segment.dec2));
        }
        for (const ConstellationLabel& label : ConstellationLabelTable) {
            directions.labels.push_back(directionFromRaDec(label.ra, label.dec));
        }
    }
    return directions;
}
