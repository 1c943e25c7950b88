// The map between sky directions and points of the chart disc.
//
// Two modes, chosen by the exact field radius 90.0:
//   full sky  - azimuthal equidistant projection centred on the zenith: the horizon on the rim,
//               distance from the centre linear in zenith distance, north up and east left;
//   magnified - gnomonic (tangent-plane) projection centred on the view centre: the field radius
//               on the rim, celestial north up and east left.
// Page coordinates are logical pixels with y growing downwards.
#pragma once
#include "sky/base/sky_types.h"

// Field radius in degrees for each zoom level: the whole sky, then fields 16, 4 and 1 degree across.
inline constexpr double FieldRadiusTable[4] = {90.0, 8.0, 2.0, 0.5};
inline constexpr double FullSkyFieldRadius = 90.0;
inline constexpr int DeepestZoom = 3;  // the 1-degree field

// One paint's (or one click's) projection. centre, axisX and axisY are orthonormal. The record owns
// nothing; the frame it points to must outlive it, and only its zenith is read after set-up.
struct ChartProjection {
    const ObserverFrame* frame = nullptr;
    Vector3 centre;              // sky direction drawn at the chart centre
    Vector3 axisX;               // direction whose image moves right on the page (west)
    Vector3 axisY;               // direction whose image moves up on the page (north)
    double centreX = 0.0;        // chart centre, logical pixels
    double centreY = 0.0;
    double radius = 0.0;         // chart radius, logical pixels
    double fieldRadius = 90.0;   // degrees, an entry of FieldRadiusTable
    // The field radius's cosine and tangent, made once by setupProjection: every projected point
    // needs them.
    double fieldRadiusCosine = 0.0;
    double fieldRadiusTangent = 0.0;
};

// Builds the projection. At full sky (fieldRadius exactly 90) the view centre is ignored and the
// chart is centred on the zenith with axisX = -east and axisY = north. Otherwise the chart is
// centred on viewCentre (a unit vector, used without renormalising), axisX points toward decreasing
// right ascension ((0, -1, 0) when the view centre is at a celestial pole) and axisY toward
// increasing declination.
ChartProjection setupProjection(const ObserverFrame& frame, Vector3 viewCentre, double centreX, double centreY,
                                double radius, double fieldRadius);

// Where a direction falls on the chart. x and y (logical pixels) are set only when visible.
struct ChartPoint {
    bool visible = false;
    float x = 0.0f;
    float y = 0.0f;
};

// Projects a unit direction. Not visible when it is below the horizon (in every mode; exactly on
// the horizon passes) or farther than the field radius from the chart centre (1e-12 tolerance on
// the cosine). The position is computed in double and rounded to float.
ChartPoint projectToChart(const ChartProjection& projection, Vector3 direction);

// The largest angle from the chart centre, degrees, at which projectToChart shows a direction,
// with a margin far above rounding: a direction farther away is never visible.
double fieldReachDegrees(const ChartProjection& projection);

// The sky direction drawn at page point (x, y), logical pixels: the chart centre's direction within
// 1e-9 radius of the centre, otherwise the inverse of the projection. No visibility test; the
// result is a unit vector by construction and is not renormalised.
Vector3 unprojectFromChart(const ChartProjection& projection, double x, double y);
