#include "page/text/time_pattern.h"

#include <cstring>
#include <cwchar>

namespace {

void appendNumber(std::wstring& out, unsigned value, bool twoDigits) {
    if (twoDigits && value < 10) out += L'0';
    out += std::to_wstring(value);
}

bool isAsciiLetter(wchar_t c) { return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z'); }

// Literal text of a pattern: letters (and quotes) must be quoted so that they are not read as fields.
void appendLiteral(std::wstring& out, wchar_t c) {
    if (c == L'\'') {
        out += L"''''";
    } else if (isAsciiLetter(c)) {
        out += L'\'';
        out += c;
        out += L'\'';
    } else {
        out += c;
    }
}

}  // namespace

TimeDesignators timeDesignatorsOf(const wchar_t* localeName) {
    // Windows writes the Spanish designators with a narrow no-break space.
    if (localeName != nullptr && std::wcscmp(localeName, L"es-ES") == 0) return {L"a.\u202Fm.", L"p.\u202Fm."};
    return {L"AM", L"PM"};
}

std::wstring formatTimePattern(const std::wstring& pattern, const CalendarTime& t, const TimeDesignators& designators) {
    std::wstring out;
    const std::size_t n = pattern.size();
    std::size_t i = 0;
    while (i < n) {
        const wchar_t c = pattern[i];
        if (c == L'\'') {
            // Quoted text up to the closing quote; a doubled quote inside stands for one quote.
            ++i;
            while (i < n) {
                if (pattern[i] == L'\'') {
                    if (i + 1 < n && pattern[i + 1] == L'\'') {
                        out += L'\'';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                out += pattern[i++];
            }
            continue;
        }
        if (c != L'H' && c != L'h' && c != L'm' && c != L's' && c != L't') {
            out += c;
            ++i;
            continue;
        }
        std::size_t run = 1;
        while (i + run < n && pattern[i + run] == c) ++run;
        i += run;
        const bool two = run >= 2;
        switch (c) {
            case L'H': appendNumber(out, t.hour, two); break;
            case L'h': appendNumber(out, t.hour % 12 == 0 ? 12 : t.hour % 12, two); break;
            case L'm': appendNumber(out, t.minute, two); break;
            case L's': appendNumber(out, t.second, two); break;
            default: {
                const std::wstring designator = t.hour < 12 ? designators.am : designators.pm;
                out += two ? designator : designator.substr(0, 1);
            }
        }
    }
    return out;
}

bool isAcceptableTimePattern(const std::wstring& pattern) {
    if (pattern.empty()) return false;
    for (const wchar_t c : pattern) {
        if (static_cast<unsigned long>(c) >= 128) return false;
        if (isAsciiLetter(c) && c != L'H' && c != L'h' && c != L'm' && c != L's' && c != L't') return false;
    }
    return true;
}

std::wstring shortTimePatternFromStrftime(const std::string& format, const std::string& ampmFormat) {
    std::wstring out;
    std::size_t lastFieldEnd = 0;  // where the text after the last field begins
    auto field = [&](const wchar_t* text) {
        out += text;
        lastFieldEnd = out.size();
    };
    auto dropSeconds = [&]() { out.resize(lastFieldEnd); };
    for (std::size_t i = 0; i < format.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(format[i]);
        if (c != '%') {
            // Bytes of a multibyte character are not ASCII and make the pattern unacceptable anyway.
            appendLiteral(out, c < 128 ? static_cast<wchar_t>(c) : L'\uFFFD');
            continue;
        }
        if (++i == format.size()) return {};
        // One padding flag: 0 asks for the leading zero, - and _ for none (a Windows pattern has no
        // space padding).
        char flag = '\0';
        if (format[i] == '0' || format[i] == '-' || format[i] == '_') {
            flag = format[i];
            if (++i == format.size()) return {};
        }
        const bool zero = flag == '0';
        const bool noZero = flag == '-' || flag == '_';
        switch (format[i]) {
            case 'H': field(noZero ? L"H" : L"HH"); break;
            case 'k': field(zero ? L"HH" : L"H"); break;
            case 'I':
            case 'l': field(zero ? L"hh" : L"h"); break;
            case 'M': field(noZero ? L"m" : L"mm"); break;
            case 'S': dropSeconds(); break;
            case 'p':
            case 'P': field(L"tt"); break;
            case 'T': field(L"HH:mm"); break;
            case 'R': field(L"HH:mm"); break;
            case 'r': {
                if (ampmFormat.find("%r") != std::string::npos) return {};
                const std::wstring inner = shortTimePatternFromStrftime(ampmFormat.empty() ? "%I:%M:%S %p" : ampmFormat, "");
                if (inner.empty()) return {};
                field(inner.c_str());
                break;
            }
            case '%': appendLiteral(out, L'%'); break;
            default: return {};
        }
    }
    return out;
}

namespace {

enum class HourRange { None, Upto23, Upto12 };

// The range of the first hour a strftime format shows, looking into %r once.
HourRange firstHourRange(const std::string& format, const std::string& ampmFormat) {
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%') continue;
        // Skip flags, a field width and the E and O modifiers: none changes the hour's range.
        ++i;
        while (i < format.size() && format[i] != '\0' && std::strchr("_-0^#123456789EO", format[i]) != nullptr) ++i;
        if (i == format.size()) break;
        switch (format[i]) {
            case 'H':
            case 'k':
            case 'T':
            case 'R': return HourRange::Upto23;
            case 'I':
            case 'l': return HourRange::Upto12;
            case 'r': {
                if (ampmFormat.find("%r") != std::string::npos) return HourRange::Upto12;
                const HourRange inner = firstHourRange(ampmFormat.empty() ? "%I:%M:%S %p" : ampmFormat, "");
                return inner == HourRange::None ? HourRange::Upto12 : inner;
            }
            default: break;
        }
    }
    return HourRange::None;
}

}  // namespace

bool strftimeClockIs24Hour(const std::string& format, const std::string& ampmFormat, const std::string& am,
                           const std::string& pm) {
    if (firstHourRange(format, ampmFormat) == HourRange::Upto23) return true;
    return am.empty() && pm.empty();
}
