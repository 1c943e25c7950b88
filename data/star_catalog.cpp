/*
 * Reads the star catalogue in place from raw bytes and turns single records into positions moved
 * by proper motion. The two view functions check nothing, so isValidCatalog must have passed
 * first.
 */
#include "data/star_catalog.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "sky/base/sky_constants.h"

// RA 83, Dec -5 gives band 17 and column 16, so cell 72 * 17 + 16 = 1240. Needs ra in 0..360 and
// dec in -90..90, upper ends excluded: ra 360 would land in the next band.
int cellOf(double ra, double dec) {
    const int band = static_cast<int>(std::floor((dec + 90.0) / CellSizeDegrees));
    const int column = static_cast<int>(std::floor(ra / CellSizeDegrees));
    return CellsPerBand * band + column;
}

CellCentre cellCentre(int cell) {
    return {(cell % CellsPerBand) * CellSizeDegrees + CellSizeDegrees / 2,
            (cell / CellsPerBand) * CellSizeDegrees - 90.0 + CellSizeDegrees / 2};
}

double displayMagnitude(const StarRecord& record) {
    return std::isfinite(record.vtMag) ? record.vtMag : record.btMag;
}

RaDec catalogStarPlace(const StarRecord& record, double jd) {
    const double years = (jd - J2000JulianDate) / DaysPerJulianYear;
    double ra = static_cast<double>(record.raE8) * 1e-8;
    double dec = static_cast<double>(record.decE8) * 1e-8;
    // The cosine floor keeps the division finite for a star at a pole.
    if (std::isfinite(record.pmRa)) {
        const double cosDec = std::max(std::cos(dec * DegreesToRadians), 1e-8);
        // pmRa already contains cos(dec), so dividing by it gives the change in the coordinate
        // itself: at Dec 60 the right ascension moves twice as far.
        ra += record.pmRa * years / (MilliarcsecondsPerDegree * cosDec);
    }
    if (std::isfinite(record.pmDec)) dec += record.pmDec * years / MilliarcsecondsPerDegree;
    return {ra, dec};
}

Vector3 catalogStarDirection(const StarRecord& record, double jd) {
    const RaDec place = catalogStarPlace(record, jd);
    return directionFromRaDec(place.ra, place.dec);
}

static std::uint32_t readCount(const unsigned char* bytes, int entry) {
    const unsigned char* p = bytes + 4 * entry;
    // Each byte is widened before shifting, so a high top byte cannot overflow a signed int.
    return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 | std::uint32_t{p[3]} << 24;
}

bool isValidCatalog(const unsigned char* bytes, std::size_t size) {
    // The exact size comes first because it keeps every index read below within the bytes.
    if (bytes == nullptr || size != CatalogBytes) return false;
    if (readCount(bytes, 0) != 0 || readCount(bytes, CellCount) != CatalogStarCount) return false;
    for (int k = 1; k < CellIndexEntries; ++k) {
        if (readCount(bytes, k) < readCount(bytes, k - 1)) return false;
    }
    return true;
}

const CellIndex* catalogCellIndex(const unsigned char* bytes) {
    return reinterpret_cast<const CellIndex*>(bytes);
}

const StarRecord* catalogFirstStar(const unsigned char* bytes) {
    return reinterpret_cast<const StarRecord*>(bytes + CellIndexBytes);
}
