#include <cstdint>

#include "app/cli/cli_arguments.h"

namespace {

constexpr char32_t Replacement = 0xFFFD;

// The code point of the UTF-8 sequence at p and the bytes it takes; a malformed, overlong or
// surrogate sequence gives U+FFFD for its first byte alone.
char32_t decodeSequence(const std::uint8_t* p, int& taken) {
    taken = 1;
    if (p[0] < 0x80) return p[0];
    int length = 0;
    char32_t code = 0;
    char32_t smallest = 0;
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
        code = (code << 6) | (p[i] & 0x3Fu);
    }
    if (code < smallest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return Replacement;
    taken = length;
    return code;
}

}  // namespace

std::wstring argumentText(const char* argument, int) {
    std::wstring text;
    const auto* p = reinterpret_cast<const std::uint8_t*>(argument);
    while (*p != 0) {
        int taken = 0;
        text += static_cast<wchar_t>(decodeSequence(p, taken));
        p += taken;
    }
    return text;
}
