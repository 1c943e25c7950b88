// Where the Linux program finds its icons: in the system's icon theme once installed, and in the
// build tree's share/icons beside the executable before that.
#include <gtk/gtk.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <string>

#include "app/gtk/program.h"

std::string uninstalledIconFolder() {
    char executable[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", executable, sizeof executable - 1);
    if (length <= 0) return {};
    const std::string path(executable, static_cast<std::size_t>(length));
    const std::string folder = path.substr(0, path.rfind('/')) + "/share/icons";
    struct stat info {};
    return stat((folder + "/hicolor").c_str(), &info) == 0 && S_ISDIR(info.st_mode) ? folder : std::string();
}
