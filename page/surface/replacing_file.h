// Writing an output file so that a failure never leaves a partial file behind: the bytes go to a
// temporary file beside the real target, which then replaces the target in one rename. A symbolic
// link is followed, so that the file it leads to gets the bytes and the link stays; an existing
// target that is not a regular file (a device such as /dev/full, a folder, a fifo) is refused and
// left as it was. Native builds only (POSIX file calls).
#pragma once
#include <string>

struct ReplacingFile {
    std::string path;       // as asked for, for messages
    std::string target;     // after symbolic links
    std::string temporary;  // beside the target
    int fd = -1;            // the temporary file, open for writing
    int writeError = 0;     // errno of the first failed write, 0 while all went well
};

// Opens the temporary file; false with error set to a message naming the path.
bool openReplacingFile(const char* path, ReplacingFile& file, std::string& error);

// Writes all bytes to the temporary file, retrying short writes; a failure is kept in writeError.
bool writeReplacingFile(ReplacingFile& file, const unsigned char* data, unsigned int length);

// Flushes the bytes to the disc and renames the temporary file over the target; on any failure
// (also one the writer reports as failure, a message of its own) removes it and sets error.
bool commitReplacingFile(ReplacingFile& file, const std::string& failure, std::string& error);
