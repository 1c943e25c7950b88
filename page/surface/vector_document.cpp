/*
 * Finds the vector format from the ending of an output name alone; no file is touched.
 */
#include "page/surface/vector_document.h"

#include <cstring>

namespace {

// end must be in lower case, since only text is folded. A text no longer than the ending fails, so
// a bare ".svg" names no format.
bool endsWithIgnoringCase(const char* text, const char* end) {
    const std::size_t length = std::strlen(text);
    const std::size_t endLength = std::strlen(end);
    if (length <= endLength) return false;
    for (std::size_t i = 0; i < endLength; ++i) {
        const char c = text[length - endLength + i];
        if ((c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c) != end[i]) return false;
    }
    return true;
}

}  // namespace

bool vectorFormatOf(const char* path, VectorFormat& format) {
    if (endsWithIgnoringCase(path, ".svg")) {
        format = VectorFormat::Svg;
        return true;
    }
    if (endsWithIgnoringCase(path, ".pdf")) {
        format = VectorFormat::Pdf;
        return true;
    }
    return false;
}
