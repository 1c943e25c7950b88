// Unit factors and epochs shared by every sky computation.
#pragma once
#include <cstdint>

inline constexpr double DegreesToRadians = 0.017453292519943295;  // pi / 180
inline constexpr double J2000JulianDate = 2451545.0;              // 2000-01-01 12:00 TT, used as UT
inline constexpr double DaysPerJulianCentury = 36525.0;
inline constexpr double DaysPerJulianYear = 365.25;
inline constexpr double UnixEpochJulianDate = 2440587.5;           // 1970-01-01 00:00 UTC
inline constexpr double SecondsPerDay = 86400.0;
inline constexpr double ArcsecondsPerDegree = 3600.0;
inline constexpr double MilliarcsecondsPerDegree = 3600000.0;

// Mean sidereal time, IAU 1982 expression in degrees (Meeus's form of Aoki et al. 1982):
// GMST = A + B d + C T^2 - T^3 / D, d days and T Julian centuries since J2000.0 (UT).
inline constexpr double SiderealDegreesAtJ2000 = 280.46061837;
inline constexpr double SiderealDegreesPerDay = 360.98564736629;
inline constexpr double SiderealDegreesPerCenturySquared = 0.000387933;
inline constexpr double SiderealCenturiesCubedPerDegree = 38710000.0;
inline constexpr double DegreesPerTurn = 360.0;
inline constexpr double DegreesPerQuarterTurn = 90.0;

// IAU 1976 (Lieske et al. 1977) precession angles from J2000.0, arcseconds, as polynomials in T:
// angle = c1 T + c2 T^2 + c3 T^3.
inline constexpr double PrecessionZetaArcsec[3] = {2306.2181, 0.30188, 0.017998};
inline constexpr double PrecessionZArcsec[3] = {2306.2181, 1.09468, 0.018203};
inline constexpr double PrecessionThetaArcsec[3] = {2004.3109, -0.42665, -0.041833};

// Fixed obliquity of the ecliptic of J2000 used to turn ecliptic into equatorial coordinates
// (23.43928 degrees).
inline constexpr double EclipticObliquityRadians = 0.4090926102968565;

// The approximate-elements solution of Kepler's equation takes exactly this many Newton steps.
inline constexpr int KeplerNewtonSteps = 8;

// FILETIME, the Windows clock, counts 100-nanosecond ticks since 1601-01-01 00:00 UTC.
inline constexpr std::int64_t FileTimeTicksPerSecond = 10000000;
inline constexpr std::int64_t SecondsFrom1601To1970 = 11644473600;
// The span the Windows calendar (SYSTEMTIME, years 1601 to 30827) is made for, in seconds since
// 1970: its conversions are not to be relied on for a time, UTC or local, outside it.
inline constexpr std::int64_t CalendarFirstSecond = -SecondsFrom1601To1970;
inline constexpr std::int64_t CalendarLastSecond = 910670515199;

// Local mean time and the Tonight search. Instants are whole seconds.
inline constexpr double LocalMeanSecondsPerDegree = 240.0;
inline constexpr std::int64_t SecondsPerWholeDay = 86400;
inline constexpr std::int64_t EveningSearchStart = 43200;      // 12:00 local mean time
inline constexpr std::int64_t EveningSearchLastSample = 86340; // 23:59 local mean time
inline constexpr std::int64_t EveningSearchStep = 60;
inline constexpr std::int64_t EveningFallback = 72000;         // 20:00 local mean time
inline constexpr double DarkSunAltitude = -12.0;               // end of nautical dusk, degrees
inline constexpr double LowestAltitudeStart = 100.0;           // above any altitude, degrees

// The Moon (its position, phase, rising and setting) and the Earth it is seen from.
inline constexpr double EarthEquatorialRadiusKm = 6378.137;        // WGS 84
inline constexpr double EarthFlattening = 1.0 / 298.257223563;     // WGS 84
inline constexpr double MoonRadiusKm = 1737.4;                     // IAU mean radius
inline constexpr double KilometresPerAu = 149597870.7;             // IAU 2012
inline constexpr double HorizonRefractionDegrees = 34.0 / 60.0;    // the almanacs' refraction at the horizon
inline constexpr double SecondsPerHour = 3600.0;
