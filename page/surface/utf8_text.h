// Conversion of the program's wide texts for byte-oriented outputs (terminal, Cairo/Pango).
#pragma once
#include <string>

// UTF-8 form of a wide text (UTF-16 on Windows, UTF-32 elsewhere); a lone surrogate becomes U+FFFD.
std::string utf8FromWide(const wchar_t* text);
