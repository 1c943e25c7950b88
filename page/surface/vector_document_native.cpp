// Vector documents through Cairo's SVG and PDF surfaces, written through a replacing file.
#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <cairo.h>

#include <string>

#include "page/surface/cairo_surface.h"
#include "page/surface/replacing_file.h"
#include "page/surface/vector_document.h"

// Streams Cairo drawing into a file: begin opens the file and creates surface and context, callers
// draw through the returned surface, and finish ends the page and commits. Cairo keeps a pointer
// to the file member as its write closure, so the document must stay at one address until finish.
// Finish deletes the document even when it returns false.
struct VectorDocument {
    ReplacingFile file;
    cairo_surface_t* target = nullptr;
    cairo_t* cairo = nullptr;
    CairoSurface drawing;
};

namespace {

cairo_status_t writeDocumentBytes(void* closure, const unsigned char* data, unsigned int length) {
    return writeReplacingFile(*static_cast<ReplacingFile*>(closure), data, length) ? CAIRO_STATUS_SUCCESS
                                                                                   : CAIRO_STATUS_WRITE_ERROR;
}

}  // namespace

bool vectorDocumentsAvailable() { return true; }

VectorDocument* beginVectorDocument(VectorFormat format, int width, int height, const char* path, std::string& error) {
    VectorDocument* document = new VectorDocument;
    if (!openReplacingFile(path, document->file, error)) {
        delete document;
        return nullptr;
    }
    // Cairo returns no null on failure: a failed surface or context carries an error status, which
    // surfaces only in finishVectorDocument.
    document->target = format == VectorFormat::Svg
                           ? cairo_svg_surface_create_for_stream(writeDocumentBytes, &document->file, width, height)
                           : cairo_pdf_surface_create_for_stream(writeDocumentBytes, &document->file, width, height);
    document->cairo = cairo_create(document->target);
    return document;
}

DrawingSurface vectorDrawingSurface(VectorDocument* document) {
    return cairoDrawingSurface(document->drawing, document->cairo);
}

bool finishVectorDocument(VectorDocument* document, std::string& error) {
    cairo_show_page(document->cairo);
    // Read while the context still exists; a drawing error takes precedence over a later surface
    // error.
    cairo_status_t status = cairo_status(document->cairo);
    cairo_destroy(document->cairo);
    // Finishing may still send output through writeDocumentBytes, so the surface status is read
    // afterwards and the commit comes last.
    cairo_surface_finish(document->target);
    if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_status(document->target);
    cairo_surface_destroy(document->target);
    const bool written =
        commitReplacingFile(document->file, status == CAIRO_STATUS_SUCCESS ? "" : cairo_status_to_string(status), error);
    delete document;
    return written;
}
