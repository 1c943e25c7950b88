// The embedded Tycho-2 star catalogue: a cell index of cumulative counts followed by
// 48-byte star records, used in place from the read-only resource bytes.
//
// Byte format (little-endian, no padding):
//   CellIndex   2,593 x uint32: entry k = number of records stored before cell k
//   StarRecord  2,539,913 x 48 bytes, in cell order, by display magnitude inside a cell
// Cells are 5 x 5 degrees: cell = 72 * floor((dec + 90) / 5) + floor(ra / 5).
#pragma once
#include <bit>
#include <cstddef>
#include <cstdint>

#include "sky/base/sky_types.h"

inline constexpr int CellCount = 2592;
inline constexpr int CellIndexEntries = CellCount + 1;
inline constexpr std::size_t CellIndexBytes = CellIndexEntries * 4;   // 10,372
inline constexpr std::uint32_t CatalogStarCount = 2539913;
inline constexpr std::size_t StarRecordBytes = 48;
inline constexpr std::size_t CatalogBytes = CellIndexBytes + std::size_t{CatalogStarCount} * StarRecordBytes;
inline constexpr double CellSizeDegrees = 5.0;
inline constexpr int CellsPerBand = 72;   // right-ascension cells per declination band
inline constexpr std::uint32_t AbsentValueBits = 0x7FC00000u;  // quiet NaN marking an absent float

static_assert(std::endian::native == std::endian::little, "the catalogue is read in place as little-endian");

// One star, exactly as stored. Magnitudes and proper motions are NaN when absent.
// Packed to 4 bytes: the records start 10,372 bytes into the resource, a multiple of 4 but not of 8.
#pragma pack(push, 4)
struct StarRecord {
    std::int64_t raE8;   // right ascension, 1e-8 degree, J2000 mean position at epoch J2000
    std::int64_t decE8;  // declination, 1e-8 degree
    float btMag;         // Tycho BT magnitude
    float vtMag;         // Tycho VT magnitude
    float pmRa;          // proper motion in RA times cos(dec), mas per Julian year
    float pmDec;         // proper motion in declination, mas per Julian year
    char tycho[12];      // "RRRR NNNNN C", no terminator
    std::int32_t hip;    // Hipparcos number, 0 when none
};
#pragma pack(pop)
static_assert(sizeof(StarRecord) == StarRecordBytes, "StarRecord must match the stored layout");

// The cell index: CellIndexEntries cumulative counts.
using CellIndex = std::uint32_t;

int cellOf(double ra, double dec);

struct CellCentre {
    double ra;
    double dec;
};
CellCentre cellCentre(int cell);

// VT when present, otherwise BT.
double displayMagnitude(const StarRecord& record);

// Right ascension and declination, degrees, at Julian date jd with linear proper motion in both
// (the right ascension beyond 0..360, the declination beyond +-90 after millennia of it).
RaDec catalogStarPlace(const StarRecord& record, double jd);
// The direction of that place.
Vector3 catalogStarDirection(const StarRecord& record, double jd);

// The format checks a resource must pass before any of it is used: exact size, first count 0,
// last count equal to the star count, counts never decreasing.
bool isValidCatalog(const unsigned char* bytes, std::size_t size);

// Views into validated resource bytes; nothing is copied.
const CellIndex* catalogCellIndex(const unsigned char* bytes);
const StarRecord* catalogFirstStar(const unsigned char* bytes);
