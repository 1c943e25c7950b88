// The text of the guide dialog: the program's own description in the interface language, in the
// words of the desktop system it runs on, followed by the attribution text of the embedded data.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/desktop_system.h"

// attribution points to the bytes of the attribution resource, or is null when the resource is
// missing or could not be loaded (the guide text then stands alone). Each byte becomes the
// character of the same code. Lines end in a line feed alone, also where the attribution has CR LF;
// a platform whose text controls want other line ends adds them.
std::wstring guideText(DesktopSystem system, bool spanish, const std::uint8_t* attribution,
                       std::size_t attributionSize);
