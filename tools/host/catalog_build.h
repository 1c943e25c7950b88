// Building the star-catalogue resource from Tycho-2 text: every line read into a record, the
// records grouped by cell and sorted inside each cell by display magnitude, then identifier, and
// written after the cumulative cell index.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "data/star_catalog.h"

// Appends the records of one file's text: lines of exactly Tycho2LineBytes bytes, each ended by a
// line feed except perhaps the last. On the first fault returns false with error set to
// "FILE:LINE: message" (fileName names the file in it).
bool readTycho2Text(std::string_view text, const char* fileName, std::vector<StarRecord>& records,
                    std::string& error);

// The whole build. The output goes to a temporary file beside outputPath that replaces it only
// when complete, so a failed build never leaves a partial file and never replaces an older one.
// On failure returns false with error set to one line naming the file (and line) at fault.
bool buildCatalog(const char* outputPath, const std::vector<const char*>& inputPaths, std::size_t& starCount,
                  std::string& error);
