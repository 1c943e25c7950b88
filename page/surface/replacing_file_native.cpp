// The replacing output file on POSIX: mkstemp beside the target, fsync, rename.
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "page/surface/replacing_file.h"

namespace {

constexpr int LinkHopLimit = 40;  // as many links as Linux follows in one path

// Follows the symbolic links of path to the file they end at, which need not exist yet (a link to
// a new file). Each link's text counts from the directory that holds the link, as the system reads
// it. False with errno set when a link cannot be read or the chain does not end.
bool followSymbolicLinks(const std::string& path, std::string& real) {
    real = path;
    for (int hops = 0; hops <= LinkHopLimit; ++hops) {
        struct stat status;
        if (lstat(real.c_str(), &status) != 0) return errno == ENOENT;
        if (!S_ISLNK(status.st_mode)) return true;
        std::vector<char> link(static_cast<std::size_t>(status.st_size > 0 ? status.st_size : PATH_MAX) + 1);
        const ssize_t length = readlink(real.c_str(), link.data(), link.size());
        if (length < 0) return false;
        if (static_cast<std::size_t>(length) >= link.size()) {  // the link changed while it was read
            errno = ENAMETOOLONG;
            return false;
        }
        const std::string text(link.data(), static_cast<std::size_t>(length));
        const std::size_t slash = real.rfind('/');
        real = (!text.empty() && text[0] == '/') || slash == std::string::npos ? text : real.substr(0, slash + 1) + text;
    }
    errno = ELOOP;
    return false;
}

}  // namespace

bool openReplacingFile(const char* path, ReplacingFile& file, std::string& error) {
    file = ReplacingFile{};
    file.path = path;
    // Only a regular file is replaced: renaming onto a device, fifo or folder would swap it for a file.
    if (!followSymbolicLinks(path, file.target)) {
        error = std::string("cannot write ") + path + ": " + std::strerror(errno);
        return false;
    }
    struct stat existing;
    if (stat(file.target.c_str(), &existing) == 0 && !S_ISREG(existing.st_mode)) {
        error = std::string("cannot write ") + path + ": not a regular file";
        return false;
    }
    // The temporary name shares the real target's directory so that rename replaces it at once.
    std::vector<char> temporary(file.target.begin(), file.target.end());
    for (const char c : std::string(".tmp-XXXXXX")) temporary.push_back(c);
    temporary.push_back('\0');
    file.fd = mkstemp(temporary.data());
    if (file.fd < 0) {
        error = std::string("cannot write ") + path + ": " + std::strerror(errno);
        return false;
    }
    file.temporary = temporary.data();
    // mkstemp makes the file private; give the output the permissions a new file normally gets.
    const mode_t mask = umask(0);
    umask(mask);
    fchmod(file.fd, 0666 & ~mask);
    return true;
}

bool writeReplacingFile(ReplacingFile& file, const unsigned char* data, unsigned int length) {
    while (length > 0) {
        const ssize_t written = write(file.fd, data, length);
        if (written < 0) {
            if (errno == EINTR) continue;
            if (file.writeError == 0) file.writeError = errno;
            return false;
        }
        data += written;
        length -= static_cast<unsigned int>(written);
    }
    return true;
}

bool commitReplacingFile(ReplacingFile& file, const std::string& writerFailure, std::string& error) {
    std::string failure = file.writeError != 0 ? std::strerror(file.writeError) : writerFailure;
    if (failure.empty() && fsync(file.fd) != 0) failure = std::strerror(errno);
    if (close(file.fd) != 0 && failure.empty()) failure = std::strerror(errno);
    file.fd = -1;
    if (failure.empty() && std::rename(file.temporary.c_str(), file.target.c_str()) != 0) failure = std::strerror(errno);
    if (failure.empty()) return true;
    unlink(file.temporary.c_str());
    error = "cannot write " + file.path + ": " + failure;
    return false;
}
