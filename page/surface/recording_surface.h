// A drawing surface that draws nothing and records every operation with all its arguments, in
// call order. Tests read the record to see exactly what a painter drew; the benchmarks use it to
// time a painter's computation without any rasterising.
#pragma once
#include <string>
#include <vector>

#include "page/surface/drawing_surface.h"

enum class DrawingKind {
    Clear,
    ScaleWorld,
    FillRectangle,
    FillEllipse,
    StrokeEllipse,
    Line,
    Polygon,
    GradientEllipse,
    ClipToEllipse,
    RestoreClip,
    TextBox,
};

// One recorded call. Only the fields the operation takes are set; the others keep their defaults.
struct RecordedOperation {
    DrawingKind kind = DrawingKind::Clear;
    float x = 0.0f;       // box of a rectangle, ellipse, clip or text; bounding box of a polygon
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    float x1 = 0.0f;      // first end of a line; start point of a gradient
    float y1 = 0.0f;
    float x2 = 0.0f;      // second end of a line; end point of a gradient
    float y2 = 0.0f;
    Argb colour = 0;      // clear, fill, pen or text colour; start colour of a gradient
    Argb colour2 = 0;     // end colour of a gradient
    float penWidth = 0.0f;
    float scale = 0.0f;   // scaleWorld
    std::wstring text;
    TextStyle style;
    std::vector<float> points;  // a polygon's x0, y0, x1, y1, ...
};

struct RecordingSurface {
    std::vector<RecordedOperation> operations;
};

// A DrawingSurface that appends to the recording; the recording must outlive the surface.
DrawingSurface recordingSurfaceFor(RecordingSurface& recording);
