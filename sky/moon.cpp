#include "sky/moon.h"

#include <cmath>

#include "sky/base/sky_constants.h"
#include "sky/delta_t.h"
#include "sky/lunar_series.h"
#include "sky/observer_frame.h"
#include "sky/planets.h"

namespace {

// c0 + c1 T + c2 T^2 + c3 T^3 + c4 T^4, degrees.
double quarticInT(const double (&c)[5], double T) { return c[0] + T * (c[1] + T * (c[2] + T * (c[3] + T * c[4]))); }

// Meeus (47.1) to (47.5): the Moon's mean longitude L', the mean elongation D, the Sun's mean
// anomaly M, the Moon's mean anomaly M' and its argument of latitude F, degrees.
constexpr double MeanLongitude[5] = {218.3164477, 481267.88123421, -0.0015786, 1.0 / 538841, -1.0 / 65194000};
constexpr double MeanElongation[5] = {297.8501921, 445267.1114034, -0.0018819, 1.0 / 545868, -1.0 / 113065000};
constexpr double SunMeanAnomaly[5] = {357.5291092, 35999.0502909, -0.0001536, 1.0 / 24490000, 0.0};
constexpr double MoonMeanAnomaly[5] = {134.9633964, 477198.8675055, 0.0087414, 1.0 / 69699, -1.0 / 14712000};
constexpr double ArgumentOfLatitude[5] = {93.2720950, 483202.0175233, -0.0036539, -1.0 / 3526000, 1.0 / 863310000};
// The further arguments A1 (Venus), A2 (Jupiter), A3, degrees and degrees per century, and the
// factor E of the Earth's decreasing eccentricity (47.6).
constexpr double A1[2] = {119.75, 131.849};
constexpr double A2[2] = {53.09, 479264.290};
constexpr double A3[2] = {313.45, 481266.484};
constexpr double EccentricityFactor[3] = {1.0, -0.002516, -0.0000074};
constexpr double MeanDistanceKm = 385000.56;
constexpr double SeriesDegreesUnit = 1e-6;  // the tables' unit of longitude and latitude
constexpr double SeriesKmUnit = 1e-3;       // and of distance

// Mean obliquity of the ecliptic of date, IAU 1980 (Meeus 22.2), arcseconds.
constexpr double MeanObliquityArcsec[4] = {84381.448, -46.8150, -0.00059, 0.001813};

double sinDegrees(double degrees) { return std::sin(std::fmod(degrees, DegreesPerTurn) * DegreesToRadians); }

// The factor of a term with the Sun's mean anomaly in its argument: E for |M| = 1, E^2 for |M| = 2.
double eccentricityWeight(int m, double E) { return m == 0 ? 1.0 : (m == 1 || m == -1) ? E : E * E; }

Vector3 scaled(Vector3 v, double s) { return {v.x * s, v.y * s, v.z * s}; }
double length(Vector3 v) { return std::sqrt(dot(v, v)); }

// The site's geocentric position at sea level on the WGS 84 ellipsoid (Meeus chapter 11), km, in
// the mean equator and equinox of date.
Vector3 siteOfDate(double jd, double latitude, double longitude) {
    const double phi = latitude * DegreesToRadians;
    const double axisRatio = 1.0 - EarthFlattening;  // b / a
    const double u = std::atan2(axisRatio * std::sin(phi), std::cos(phi));
    const double rhoCos = std::cos(u) * EarthEquatorialRadiusKm;
    const double rhoSin = axisRatio * std::sin(u) * EarthEquatorialRadiusKm;
    const double theta = meanSiderealAngle(jd, longitude) * DegreesToRadians;
    return {rhoCos * std::cos(theta), rhoCos * std::sin(theta), rhoSin};
}

}  // namespace

MoonEcliptic moonEclipticOfDate(double jde) {
    const double T = (jde - J2000JulianDate) / DaysPerJulianCentury;
    const double Lp = quarticInT(MeanLongitude, T);
    const double D = quarticInT(MeanElongation, T) * DegreesToRadians;
    const double M = quarticInT(SunMeanAnomaly, T) * DegreesToRadians;
    const double Mp = quarticInT(MoonMeanAnomaly, T) * DegreesToRadians;
    const double F = quarticInT(ArgumentOfLatitude, T) * DegreesToRadians;
    const double E = EccentricityFactor[0] + T * (EccentricityFactor[1] + T * EccentricityFactor[2]);

    double sumLongitude = 0.0;
    double sumDistance = 0.0;
    for (const LunarLongitudeDistanceTerm& term : LunarLongitudeDistanceTable) {
        const double argument = term.d * D + term.m * M + term.mPrime * Mp + term.f * F;
        const double weight = eccentricityWeight(term.m, E);
        sumLongitude += term.longitude * weight * std::sin(argument);
        sumDistance += term.distance * weight * std::cos(argument);
    }
    double sumLatitude = 0.0;
    for (const LunarLatitudeTerm& term : LunarLatitudeTable) {
        const double argument = term.d * D + term.m * M + term.mPrime * Mp + term.f * F;
        sumLatitude += term.latitude * eccentricityWeight(term.m, E) * std::sin(argument);
    }
    // The additive terms of Venus (A1), Jupiter (A2) and the flattening of the Earth (L' - F).
    const double a1 = A1[0] + A1[1] * T;
    const double a2 = A2[0] + A2[1] * T;
    const double a3 = A3[0] + A3[1] * T;
    const double FDegrees = F / DegreesToRadians;
    const double MpDegrees = Mp / DegreesToRadians;
    sumLongitude += 3958 * sinDegrees(a1) + 1962 * sinDegrees(Lp - FDegrees) + 318 * sinDegrees(a2);
    sumLatitude += -2235 * sinDegrees(Lp) + 382 * sinDegrees(a3) + 175 * sinDegrees(a1 - FDegrees) +
                   175 * sinDegrees(a1 + FDegrees) + 127 * sinDegrees(Lp - MpDegrees) - 115 * sinDegrees(Lp + MpDegrees);

    double longitude = std::fmod(Lp + sumLongitude * SeriesDegreesUnit, DegreesPerTurn);
    if (longitude < 0.0) longitude += DegreesPerTurn;
    return {longitude, sumLatitude * SeriesDegreesUnit, MeanDistanceKm + sumDistance * SeriesKmUnit};
}

MoonPlace moonPlace(double jd, double latitude, double longitude) {
    const double jde = jd + deltaTSeconds(jd) / SecondsPerDay;
    const double T = (jde - J2000JulianDate) / DaysPerJulianCentury;
    const MoonEcliptic ecliptic = moonEclipticOfDate(jde);

    // Ecliptic of date to the equator of date, by the mean obliquity of date.
    const double epsilon = (MeanObliquityArcsec[0] + T * (MeanObliquityArcsec[1] + T * (MeanObliquityArcsec[2] +
                                                                                       T * MeanObliquityArcsec[3]))) /
                           ArcsecondsPerDegree * DegreesToRadians;
    const double lambda = ecliptic.longitude * DegreesToRadians;
    const double beta = ecliptic.latitude * DegreesToRadians;
    const double x = std::cos(beta) * std::cos(lambda);
    const double y = std::cos(beta) * std::sin(lambda);
    const double z = std::sin(beta);
    const Vector3 equatorOfDate{x, std::cos(epsilon) * y - std::sin(epsilon) * z,
                                std::sin(epsilon) * y + std::cos(epsilon) * z};

    // Both positions of date, in km, then the one rotation to J2000.
    const Vector3 moon = scaled(equatorOfDate, ecliptic.distanceKm);
    const Vector3 site = siteOfDate(jd, latitude, longitude);
    const Vector3 fromSite{moon.x - site.x, moon.y - site.y, moon.z - site.z};
    const double topocentricDistance = length(fromSite);

    MoonPlace place;
    place.geocentric = rotateDateToJ2000(equatorOfDate, T);
    place.geocentricDistanceKm = ecliptic.distanceKm;
    place.topocentric = rotateDateToJ2000(scaled(fromSite, 1.0 / topocentricDistance), T);
    place.topocentricDistanceKm = topocentricDistance;
    return place;
}

double moonSemidiameterDegrees(double distanceKm) { return std::asin(MoonRadiusKm / distanceKm) / DegreesToRadians; }

MoonPhase moonPhaseOf(const MoonPlace& moon, double jd) {
    const double T = (jd - J2000JulianDate) / DaysPerJulianCentury;
    const Vector3 barycentre = heliocentricPosition(SunBody, T);
    const double sunDistanceKm = length(barycentre) * KilometresPerAu;
    const Vector3 sun = bodyDirection(SunBody, jd);

    // Phase angle i from the elongation psi (Meeus 48.2, 48.3); lit fraction (1 + cos i) / 2.
    const double cosPsi = dot(moon.geocentric, sun);
    const double sinPsi = length(cross(moon.geocentric, sun));
    const double phaseAngle = std::atan2(sunDistanceKm * sinPsi, moon.geocentricDistanceKm - sunDistanceKm * cosPsi);

    // Ecliptic longitudes in the J2000 ecliptic: turned about x by the obliquity of J2000.
    const auto eclipticLongitude = [](Vector3 v) {
        const double y = std::cos(EclipticObliquityRadians) * v.y + std::sin(EclipticObliquityRadians) * v.z;
        return std::atan2(y, v.x) / DegreesToRadians;
    };
    double elongation = std::fmod(eclipticLongitude(moon.geocentric) - eclipticLongitude(sun), DegreesPerTurn);
    if (elongation < 0.0) elongation += DegreesPerTurn;

    // Principal phases at 0, 90, 180, 270 degrees; between two of them the phase that follows the
    // earlier one.
    MoonPhaseName name = MoonPhaseName::New;
    const double quarter = elongation / DegreesPerQuarterTurn;
    const double nearest = std::round(quarter);
    if (std::fabs(elongation - nearest * DegreesPerQuarterTurn) <= PrincipalPhaseReach) {
        name = static_cast<MoonPhaseName>(2 * (static_cast<int>(nearest) % 4));
    } else {
        name = static_cast<MoonPhaseName>(2 * static_cast<int>(std::floor(quarter)) + 1);
    }
    return {(1.0 + std::cos(phaseAngle)) / 2.0, elongation < 180.0, elongation, name};
}
