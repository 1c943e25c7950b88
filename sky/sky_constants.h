// Unit factors and epochs shared by every sky computation.
#pragma once

inline constexpr double DegreesToRadians = 0.017453292519943295;  // pi / 180
inline constexpr double J2000JulianDate = 2451545.0;              // 2000-01-01 12:00 TT, used as UT
inline constexpr double DaysPerJulianCentury = 36525.0;
inline constexpr double DaysPerJulianYear = 365.25;
inline constexpr double UnixEpochJulianDate = 2440587.5;           // 1970-01-01 00:00 UTC
inline constexpr double SecondsPerDay = 86400.0;
inline constexpr double ArcsecondsPerDegree = 3600.0;
inline constexpr double MilliarcsecondsPerDegree = 3600000.0;
