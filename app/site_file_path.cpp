/*
 * Builds a path from two candidate folders by string work alone: the first absolute one wins, and
 * the disk is not consulted.
 */
#include "app/site_file_path.h"

namespace {

bool absolute(const char* path) { return path != nullptr && path[0] == '/'; }

}  // namespace

std::string siteFilePath(const char* xdgConfigHome, const char* home) {
    std::string folder;
    if (absolute(xdgConfigHome)) {
        folder = xdgConfigHome;
    } else if (absolute(home)) {
        folder = std::string(home) + "/.config";
    } else {
        return {};
    }
    return folder + "/orlendis/observer";
}
