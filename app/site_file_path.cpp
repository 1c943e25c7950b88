/*
 * Builds file paths by joining text alone; the disk is not touched.
 */
#include "app/site_file_path.h"

namespace {

bool absolute(const char* path) { return path != nullptr && path[0] == '/'; }

}  // namespace

std::string siteFilePath(const char* xdgConfigHome, const char* home) {
    return configFilePath(xdgConfigHome, home, "observer");
}

std::string configFilePath(const char* xdgConfigHome, const char* home, const char* name) {
    std::string folder;
    // A relative value is passed over as if unset: "conf" with home "/home/u" gives
    // "/home/u/.config/orlendis/observer".
    if (absolute(xdgConfigHome)) {
        folder = xdgConfigHome;
    } else if (absolute(home)) {
        folder = std::string(home) + "/.config";
    } else {
        return {};
    }
    return folder + "/orlendis/" + name;
}
