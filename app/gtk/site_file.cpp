// The stored settings of the Linux program, each in a file of the user's configuration folder
// (app/site_file_path.h): the observing site's 16 bytes, and beside them the night-vision choice's
// byte (app/theme_value.h). Start-up reads each by the same rule as the Windows registry value; a
// save replaces a file whole through a temporary file, so that a crash or a full disc never leaves
// half a value behind, and writes through a symbolic link in the file's place.
#include <fcntl.h>
#include <limits.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <string>

#include "app/site_file_path.h"
#include "app/site_store.h"
#include "app/state/app_state.h"
#include "app/state/window_services.h"
#include "app/theme_value.h"

namespace {

std::string currentConfigFilePath(const char* name) {
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] != '/') {
        const passwd* user = getpwuid(getuid());
        home = user != nullptr ? user->pw_dir : nullptr;
    }
    return configFilePath(std::getenv("XDG_CONFIG_HOME"), home, name);
}

constexpr char SiteFileName[] = "observer";

// Creates the folder and any missing parents, private to the user as XDG folders are.
bool makeFolders(const std::string& folder) {
    for (std::size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
        const std::string part = folder.substr(0, slash);
        if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
        if (slash == std::string::npos) break;
    }
    struct stat info {};
    return stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool writeAll(int fd, const std::uint8_t* bytes, std::size_t length) {
    while (length > 0) {
        const ssize_t written = write(fd, bytes, length);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes += written;
        length -= static_cast<std::size_t>(written);
    }
    return true;
}

// Where a save lands: the file at path, or, where a symbolic link stands there (dotfile managers
// keep their files so), the file the chain of links names, so that the link stays a link. Empty for
// a chain that does not end.
std::string saveTarget(std::string path) {
    constexpr int MostLinks = 40;  // as the kernel follows at most
    for (int link = 0; link < MostLinks; ++link) {
        char target[PATH_MAX];
        const ssize_t length = readlink(path.c_str(), target, sizeof target);
        if (length <= 0 || length == static_cast<ssize_t>(sizeof target)) return path;  // not a link
        std::string next(target, static_cast<std::size_t>(length));
        if (next.front() != '/') next = path.substr(0, path.rfind('/') + 1) + next;
        path = next;
    }
    return {};
}

// Reads a file of exactly size bytes into bytes; length is what was read (size + 1 tells a file
// that grew since it was measured), 0 when it is missing, not a regular file or of another size.
std::size_t readValueFile(const char* name, std::uint8_t* bytes, std::size_t size) {
    const std::string path = currentConfigFilePath(name);
    if (path.empty()) return 0;
    // Non-blocking, so that a fifo in the file's place cannot hold start-up; only a regular file counts.
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return 0;
    struct stat info {};
    std::size_t length = 0;
    if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size == static_cast<off_t>(size)) {
        // One byte more than a value holds tells a file that grew since fstat.
        std::uint8_t buffer[SiteValueSize + 1];
        const std::size_t room = std::min(size + 1, sizeof buffer);
        for (;;) {
            const ssize_t got = read(fd, buffer + length, room - length);
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) break;
            length += static_cast<std::size_t>(got);
            if (length == room) break;
        }
        std::copy(buffer, buffer + std::min(length, size), bytes);
    }
    close(fd);
    return length;
}

// Replaces the file whole with the bytes; false when anything failed, and then the old file stays.
bool writeValueFile(const char* name, const std::uint8_t* bytes, std::size_t length) {
    const std::string place = currentConfigFilePath(name);
    if (place.empty() || !makeFolders(place.substr(0, place.rfind('/')))) return false;
    // The new file is written beside the one it replaces, so that the rename stays on its disc.
    const std::string path = saveTarget(place);
    if (path.empty()) return false;
    const std::string folder = path.substr(0, path.rfind('/'));

    std::string temporary = folder + "/." + name + ".XXXXXX";
    const int fd = mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) return false;
    const bool written = writeAll(fd, bytes, length) && fsync(fd) == 0;
    if (close(fd) != 0 || !written || rename(temporary.c_str(), path.c_str()) != 0) {
        unlink(temporary.c_str());
        return false;
    }
    // The rename itself reaches the disc with the folder.
    const int folderFd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd >= 0) {
        fsync(folderFd);
        close(folderFd);
    }
    return true;
}

}  // namespace

void loadStoredSite() {
    SiteValue bytes{};
    const std::size_t length = readValueFile(SiteFileName, bytes.data(), bytes.size());
    ObservingSite stored;
    if (!decodeSiteValue(bytes.data(), length, stored)) return;
    appState.site = stored;
    appState.siteIsExample = false;
}

bool storeSiteValue(const SiteValue& value) { return writeValueFile(SiteFileName, value.data(), value.size()); }

void loadStoredNightVision() {
    ThemeValue byte{};
    const std::size_t length = readValueFile(ThemeFileName, byte.data(), byte.size());
    decodeThemeValue(byte.data(), length, appState.nightVision);
}

bool storeNightVision(bool on) {
    const ThemeValue byte = encodeThemeValue(on);
    return writeValueFile(ThemeFileName, byte.data(), byte.size());
}
