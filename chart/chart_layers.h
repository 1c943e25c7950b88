// The layers of the sky chart that draw objects: the catalogue stars of a magnified field, the
// bright stars, the planets and the Moon. Each layer draws its objects on the surface, appends one
// hit entry per drawn object to appState.hits (in drawing order) and, where stated, appends to the
// shortlist.
#pragma once
#include <vector>

#include "chart/projection.h"
#include "chart/shortlist.h"
#include "data/star_catalog.h"
#include "page/surface/drawing_surface.h"

// ---- catalogue stars

// The faintest display magnitude drawn in a 16-degree field (zoom level 1); finer fields draw all.
inline constexpr double FieldMagnitudeLimit = 10.0;
// A cell is read when its centre lies within the field radius plus this many degrees of the view
// centre; no point of a 5-degree cell is more than about 3.54 degrees from its centre.
inline constexpr double CellReachDegrees = 4.1;

// cos((fieldRadius + CellReachDegrees) degrees): the least dot product between the view centre and
// the centre of a cell that the catalogue walk reads.
double visitedCellCosineLimit(double fieldRadius);

// Whether the catalogue walk reads cell 0..2591 for a field centred on viewCentre: the dot product
// of the cell centre's direction with viewCentre is not below cosineLimit.
bool isCatalogCellVisited(int cell, Vector3 viewCentre, double cosineLimit);

// What every direction a field shows lies within, in degrees: its reach from the centre in
// declination and, where no pole lies within that reach, in right ascension either way (else
// unbounded). A star outside them is outside the field.
inline constexpr double FieldBoundsMargin = 1e-6;  // degrees, far above rounding
struct FieldBounds {
    RaDec centre{0.0, 0.0};
    double reach = 180.0;
    double raReach = 360.0;
};
FieldBounds fieldBoundsOf(const ChartProjection& projection);
bool isOutsideField(const FieldBounds& bounds, RaDec place);

// How a star is drawn: a solid dot of this radius (logical pixels) and colour, over a translucent
// halo of radius + 2 when halo is set.
struct StarDot {
    float radius = 0.0f;
    Argb colour = 0;
    bool halo = false;
};

// A catalogue star: radius 2.8 - 0.27 (m - 6) clamped to [0.65, 3.0] with m its display magnitude;
// reddish when BT - VT (single precision) exceeds 0.95, bluish white otherwise or when either
// magnitude is absent. Never a halo.
StarDot catalogStarDot(const StarRecord& record);

// Draws the catalogue stars of a magnified field (zoom 1..3, appState.zoom) at the chart instant
// (Julian date, UT): reads only the visited cells of the catalogue attached to appState, stops each
// cell at the first star fainter than FieldMagnitudeLimit at zoom level 1, leaves out the stars
// whose HIP number is in appState.brightHips, applies proper motion, and records each drawn star as
// a Catalog hit (record index, direction at the chart instant, display magnitude). Draws nothing
// when no catalogue is attached.
void drawCatalogStars(const DrawingSurface& surface, const ChartProjection& projection, double julianDate);

// ---- bright stars

// Bright stars brighter than this (strictly) and named are candidates for the shortlist.
inline constexpr double ShortlistStarMagnitudeLimit = 1.65;

// A bright star of magnitude m: radius 2.85 - 0.4 m clamped to [0.54, 3.6]; dimmer colour when
// m > 4.0, the bright one otherwise (in the theme of the paint); a halo when m < 1.0.
StarDot brightStarDot(double magnitude);

// Draws every row of BrightStarTable that is visible, at its table position, and records it as a
// Bright hit. Puts every named row brighter than ShortlistStarMagnitudeLimit standing at least
// ShortlistMinimumAltitude high on the shortlist, whether or not it lies in the field.
void drawBrightStars(const DrawingSurface& surface, const ChartProjection& projection, const ObserverFrame& frame,
                     Shortlist& shortlist);

// ---- planets

// Draws the seven planets (every body but the Sun) at the chart instant (Julian date, UT): disc,
// ring and name in the interface language (appState.spanish), each recorded as a Body hit of
// magnitude 0. Puts those standing at least ShortlistMinimumAltitude high on the shortlist,
// whether or not they lie in the field.
void drawPlanets(const DrawingSurface& surface, const ChartProjection& projection, const ObserverFrame& frame,
                 double julianDate, Shortlist& shortlist);

// ---- the Moon

// The Moon's disc is drawn at least this large (logical pixels), larger than a planet's symbol; in
// magnified fields where its true size is larger, at its true size.
inline constexpr float MoonSymbolRadius = 7.5f;

// The disc's radius for a semidiameter in degrees: the true size at the chart centre's scale, but
// never below MoonSymbolRadius.
float moonDiscRadius(const ChartProjection& projection, double semidiameterDegrees);

// The outline of the lit part of a disc of this centre and radius (logical pixels) whose bright
// limb faces the unit page direction (sunwardX, sunwardY): the half circle on the Sun's side and
// the terminator, a half ellipse whose half-width is (1 - 2 litFraction) radius, as x, y pairs.
void moonLitOutline(float x, float y, float radius, double sunwardX, double sunwardY, double litFraction,
                    std::vector<float>& xy);

// Draws the Moon at the chart instant (Julian date, UT), topocentric for appState.site: an opaque
// disc in the unlit colour with its lit part over it and its name in the interface language; puts
// it on the shortlist when it stands at least ShortlistMinimumAltitude high (whether or not it lies
// in the field), takes every hit whose dot it covers off the hits and records itself as the Moon's
// hit with its disc radius. Called after the planets.
void drawMoon(const DrawingSurface& surface, const ChartProjection& projection, const ObserverFrame& frame,
              double julianDate, Shortlist& shortlist);
