/*
 * Converts main's argument directly, so the position goes unused here.
 */
#include "app/cli/cli_arguments.h"
#include "page/surface/utf8_text.h"

std::wstring argumentText(const char* argument, int) { return wideFromUtf8(argument); }
