// Where the Linux program keeps the stored observing site: the file "observer" of the folder
// "orlendis" in the user's configuration folder, which is $XDG_CONFIG_HOME when that is an
// absolute path and ~/.config otherwise.
#pragma once
#include <string>

// xdgConfigHome and home are the variables' values, null when unset. Empty when neither gives an
// absolute folder.
std::string siteFilePath(const char* xdgConfigHome, const char* home);

// Another file of the same folder, such as the stored theme's; empty as siteFilePath is.
std::string configFilePath(const char* xdgConfigHome, const char* home, const char* name);
