// Command-line arguments as wide text, for the commands that apply the program's own text rules.
#pragma once
#include <string>

// The argument at `position` of the whole command line (0 is the program) as wide text; argument
// is main's argv entry at that position. Natively it is decoded from UTF-8 (a malformed byte
// becomes U+FFFD). The Windows companion takes it from the wide command line, because main's
// argv has passed through the ANSI code page, whose best-fit mapping turns characters such as
// fullwidth digits into ASCII ones.
std::wstring argumentText(const char* argument, int position);
