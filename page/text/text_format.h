// The program's texts for times, numbers and object names. Only the clock pattern (with its
// 24-hour choice), the decimal comma and the time zone follow the user's settings; everything
// else is fixed here. No operation keeps state of its own (the locale services keep the settings
// they read) or reports an error.
#pragma once
#include <cstdint>
#include <string>

#include "app/state/app_state.h"
#include "data/star_catalog.h"
#include "page/text/locale_services.h"

// The time of day of a local calendar time in the user's short time pattern (or "HH:mm" /
// "h:mm tt" when that pattern is unusable), with English or Spanish AM/PM by the interface
// language; empty when formatting fails.
std::wstring formatClockTime(const CalendarTime& local);

// "2025-01-15   09:30  UTC-03:30": local date, clock time and UTC offset of t in the current
// time zone. When the local conversion fails: "0000-00-00   " and the clock of midnight, without
// an offset.
std::wstring formatChartTime(ChartInstant t);

// The local clock time of t as formatClockTime gives it, after the local date ("2025-01-15 09:30")
// when withDate is set.
std::wstring formatLocalTime(ChartInstant t, bool withDate);

// value with the given count of decimals; the point becomes a comma when the user's decimal
// separator is a comma, and stays a point for every other separator.
std::wstring formatFixed(double value, int decimals);

// Decimal digits of n, "0" for zero.
std::wstring formatUnsigned(std::uint32_t n);

// A count for reading, its digits grouped by threes: "2,497", or "2.497" where the user's decimal
// separator is a comma.
std::wstring formatCount(std::uint32_t n);

// "TYC 9502-209-1" from the record's "9502 00209 1".
std::wstring tychoLabel(const StarRecord& record);

// Body or Moon name in the interface language, the bright star's proper name or "HIP n", the Tycho
// label of a catalogue star, or a constellation's Latin name; empty for an index outside its table.
std::wstring displayName(const ObjectRef& ref);
