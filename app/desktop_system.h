// The desktop system a program runs on, for the texts that speak of it: where the site is kept,
// how to go back to the example and remove the program, what closing the window does, and who
// could not save.
#pragma once

enum class DesktopSystem { Windows, Linux };
