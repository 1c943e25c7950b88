// A fuzz input's bytes as a UTF-16 text: one character per byte from 0x00 to 0xFE (ASCII and
// Latin-1), and 0xFF followed by two bytes (high, low) for any other unit.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

inline std::wstring decodeFuzzText(const std::uint8_t* data, std::size_t size) {
    std::wstring text;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0xFF && i + 2 < size) {
            text += static_cast<wchar_t>(data[i + 1] << 8 | data[i + 2]);
            i += 2;
        } else {
            text += static_cast<wchar_t>(data[i]);
        }
    }
    return text;
}
