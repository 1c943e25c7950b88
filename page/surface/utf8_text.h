// Conversion between the program's wide texts and UTF-8, the text of terminals, command lines,
// Cairo/Pango and GTK.
#pragma once
#include <string>

// UTF-8 form of a wide text (UTF-16 on Windows, UTF-32 elsewhere); a lone surrogate becomes U+FFFD.
std::string utf8FromWide(const wchar_t* text);

// Wide form of a UTF-8 text; a malformed, overlong or surrogate sequence becomes U+FFFD for its
// first byte alone. Code points above U+FFFF become surrogate pairs where wchar_t is 16 bits.
std::wstring wideFromUtf8(const char* text);
