/*
 * Converts zero-terminated text between wide strings and UTF-8, in both directions. Where wchar_t
 * is 16 bits, characters from 0x10000 up are joined from or split into surrogate pairs; otherwise
 * one wchar_t holds the whole code point. Malformed UTF-8 does not stop the conversion:
 * decodeSequence reports a replacement character and wideFromUtf8 goes on.
 */
#include "page/surface/utf8_text.h"

#include <cstdint>

namespace {

constexpr char32_t Replacement = 0xFFFD;

// The code point of the UTF-8 sequence at p and the bytes it takes; a malformed, overlong or
// surrogate sequence gives U+FFFD for its first byte alone.
char32_t decodeSequence(const std::uint8_t* p, int& taken) {
    // Every failure below leaves this at 1, so decoding resumes at the very next byte: E2 82 41
    // gives two replacements, then the letter A.
    taken = 1;
    if (p[0] < 0x80) return p[0];
    int length = 0;
    char32_t code = 0;
    char32_t smallest = 0;
    // C0 and C1 are left out because they could only begin overlong forms of values below 0x80.
    if (p[0] >= 0xC2 && p[0] <= 0xDF) {
        length = 2, code = p[0] & 0x1Fu, smallest = 0x80;
    } else if (p[0] >= 0xE0 && p[0] <= 0xEF) {
        length = 3, code = p[0] & 0x0Fu, smallest = 0x800;
    } else if (p[0] >= 0xF0 && p[0] <= 0xF4) {
        length = 4, code = p[0] & 0x07u, smallest = 0x10000;
    } else {
        return Replacement;
    }
    for (int i = 1; i < length; ++i) {
        if ((p[i] & 0xC0u) != 0x80u) return Replacement;  // also stops at the terminating zero
        // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        code = (code << 6) | (p[i] & 0x3Fu);
    }
    // The smallest value catches overlong forms the lead byte lets through, such as E0 80 80,
    // which decodes to 0.
    if (code < smallest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return Replacement;
    taken = length;
    return code;
}

}  // namespace

std::string utf8FromWide(const wchar_t* text) {
    std::string out;
    for (; *text != 0; ++text) {
        char32_t c = static_cast<char32_t>(*text);
        if constexpr (sizeof(wchar_t) == 2) {
            // Join a UTF-16 surrogate pair; a lone surrogate becomes U+FFFD.
            if (c >= 0xD800 && c <= 0xDBFF && text[1] >= 0xDC00 && text[1] <= 0xDFFF) {
                // D83D DE00 becomes 0x10000 + 0xF400 + 0x200 = 0x1F600. Reading text[1] stays in
                // bounds, since at the last unit it is the terminator.
                c = 0x10000 + ((c - 0xD800) << 10) + (static_cast<char32_t>(text[1]) - 0xDC00);
                ++text;
            } else if (c >= 0xD800 && c <= 0xDFFF) {
                c = 0xFFFD;
            }
        }
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            // Four bytes carry 3 + 6 + 6 + 6 bits: 0x1F600 is written as F0 9F 98 80.
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::wstring wideFromUtf8(const char* text) {
    std::wstring wide;
    const auto* p = reinterpret_cast<const std::uint8_t*>(text);
    while (*p != 0) {
        int taken = 0;
        const char32_t c = decodeSequence(p, taken);
        p += taken;
        if constexpr (sizeof(wchar_t) == 2) {
            if (c >= 0x10000) {
                // The reverse split: 0x1F600 less 0x10000 is 0xF600, whose upper bits give D83D
                // and lower ten DE00.
                wide += static_cast<wchar_t>(0xD800 + ((c - 0x10000) >> 10));
                wide += static_cast<wchar_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
                continue;
            }
        }
        wide += static_cast<wchar_t>(c);
    }
    return wide;
}
