#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>

#include "app/cli/cli.h"

int usageError(const std::string& message) {
    std::fprintf(stderr, "orlendis-cli: %s\n", message.c_str());
    return 2;
}

std::string formatShortest(double value) {
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

std::string formatShortest(float value) {
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

std::string formatSignificant(double value, int digits) {
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::general, digits);
    return std::string(text, result.ptr);
}

bool parseDouble(const char* text, double& value) {
    const char* end = text + std::strlen(text);
    if (*text == '+') ++text;  // from_chars takes no plus sign
    const auto result = std::from_chars(text, end, value);
    return result.ec == std::errc() && result.ptr == end && text != end;
}

bool parseInt64(const char* text, std::int64_t& value) {
    const char* end = text + std::strlen(text);
    if (*text == '+') ++text;
    const auto result = std::from_chars(text, end, value);
    return result.ec == std::errc() && result.ptr == end && text != end;
}
