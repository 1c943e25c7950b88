// Windows time patterns (the pictures of GetTimeFormatEx) formatted portably, for platforms
// without that call and for supplied locale values; and the C library's time format turned
// into such a pattern.
#pragma once
#include <string>

#include "page/text/locale_services.h"

struct TimeDesignators {
    const wchar_t* am;
    const wchar_t* pm;
};

// The AM/PM designators Windows gives for "es-ES"; "en-US" (and any other name) has AM and PM.
TimeDesignators timeDesignatorsOf(const wchar_t* localeName);

// H, HH, h, hh, m, mm, s, ss, t, tt (longer runs count as two letters), text in single quotes
// ('' inside quotes is one quote) and every other character copied.
std::wstring formatTimePattern(const std::wstring& pattern, const CalendarTime& t, const TimeDesignators& designators);

// A user time pattern is used only when it is not empty, all ASCII, and its letters are among
// H, h, m, s, t: anything else (a narrow no-break space, a letter such as "a") is outside what
// the program can rely on.
bool isAcceptableTimePattern(const std::wstring& pattern);

// The short Windows pattern of a strftime time format (nl_langinfo T_FMT): %H %k %I %l %M %S
// %p %P %T %R %r, other text quoted; seconds are dropped with the separator before them, as a
// short time has none. %r uses ampmFormat. A 12-hour hour becomes "h", as Windows writes it,
// unless the 0 flag asks for the leading zero; the - and _ flags drop the zero of %H and %M.
// Empty when the format holds another conversion or modifier (such as %OH).
std::wstring shortTimePatternFromStrftime(const std::string& format, const std::string& ampmFormat);

// Whether a locale keeps a 24-hour clock, from its own data rather than from the pattern above,
// which may fail to convert: true when the first hour of its time format (T_FMT, %r read through
// ampmFormat) runs 0-23, or when it has no AM/PM strings to tell the halves of a 12-hour clock
// apart. Modifiers and flags do not change an hour's range.
bool strftimeClockIs24Hour(const std::string& format, const std::string& ampmFormat, const std::string& am,
                           const std::string& pm);
