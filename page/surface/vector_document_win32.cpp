// The Windows build has no Cairo: it names the vector formats but makes no documents.
#include <string>

#include "page/surface/vector_document.h"

bool vectorDocumentsAvailable() { return false; }

VectorDocument* beginVectorDocument(VectorFormat, int, int, const char*, std::string& error) {
    error = "this build writes no vector documents";
    return nullptr;
}

DrawingSurface vectorDrawingSurface(VectorDocument*) { return {}; }

bool finishVectorDocument(VectorDocument*, std::string& error) {
    error = "this build writes no vector documents";
    return false;
}
