/*
 * Turns drawing calls into a list. recordingSurfaceFor pairs the table of functions below with a
 * RecordingSurface as their context, so a call made through the table lands in one of them. They
 * go through append, directly or by way of appendBox, which adds one entry at the end, and then
 * fill in its remaining fields. Coordinates are kept as given, with no recorded scale or clip
 * applied to them.
 */
#include "page/surface/recording_surface.h"

#include <algorithm>

namespace {

// context must point to a RecordingSurface, as the cast checks nothing. The reference returned
// points into the vector, so it holds only until the next append, which may move the entries.
RecordedOperation& append(void* context, DrawingKind kind) {
    RecordedOperation& operation = static_cast<RecordingSurface*>(context)->operations.emplace_back();
    operation.kind = kind;
    return operation;
}

RecordedOperation& appendBox(void* context, DrawingKind kind, float x, float y, float width, float height) {
    RecordedOperation& operation = append(context, kind);
    operation.x = x;
    operation.y = y;
    operation.width = width;
    operation.height = height;
    return operation;
}

void recordClear(void* context, Argb colour) { append(context, DrawingKind::Clear).colour = colour; }

void recordScaleWorld(void* context, float scale) { append(context, DrawingKind::ScaleWorld).scale = scale; }

void recordFillRectangle(void* context, float x, float y, float width, float height, Argb colour) {
    appendBox(context, DrawingKind::FillRectangle, x, y, width, height).colour = colour;
}

void recordFillEllipse(void* context, float x, float y, float width, float height, Argb colour) {
    appendBox(context, DrawingKind::FillEllipse, x, y, width, height).colour = colour;
}

void recordStrokeEllipse(void* context, float x, float y, float width, float height, Argb colour, float penWidth) {
    RecordedOperation& operation = appendBox(context, DrawingKind::StrokeEllipse, x, y, width, height);
    operation.colour = colour;
    operation.penWidth = penWidth;
}

void recordLine(void* context, float x1, float y1, float x2, float y2, Argb colour, float penWidth) {
    RecordedOperation& operation = append(context, DrawingKind::Line);
    operation.x1 = x1;
    operation.y1 = y1;
    operation.x2 = x2;
    operation.y2 = y2;
    operation.colour = colour;
    operation.penWidth = penWidth;
}

// count is in points, so xy holds 2 * count floats. They are copied, and the box spans the
// smallest to the largest coordinate each way: (1, 5), (4, 2), (3, 9) give x 1, y 2, width 3,
// height 7.
void recordPolygon(void* context, const float* xy, int count, Argb colour) {
    RecordedOperation& operation = append(context, DrawingKind::Polygon);
    operation.colour = colour;
    // An empty polygon is still recorded, with no points and a zero box; xy is not read.
    if (count <= 0) return;
    operation.points.assign(xy, xy + 2 * count);
    float left = xy[0], right = xy[0], top = xy[1], bottom = xy[1];
    for (int i = 1; i < count; ++i) {
        left = std::min(left, xy[2 * i]);
        right = std::max(right, xy[2 * i]);
        top = std::min(top, xy[2 * i + 1]);
        bottom = std::max(bottom, xy[2 * i + 1]);
    }
    operation.x = left;
    operation.y = top;
    operation.width = right - left;
    operation.height = bottom - top;
}

void recordGradientEllipse(void* context, float x, float y, float width, float height, float x1, float y1,
                           Argb colour1, float x2, float y2, Argb colour2) {
    RecordedOperation& operation = appendBox(context, DrawingKind::GradientEllipse, x, y, width, height);
    operation.x1 = x1;
    operation.y1 = y1;
    operation.x2 = x2;
    operation.y2 = y2;
    operation.colour = colour1;
    operation.colour2 = colour2;
}

void recordClipToEllipse(void* context, float x, float y, float width, float height) {
    appendBox(context, DrawingKind::ClipToEllipse, x, y, width, height);
}

void recordRestoreClip(void* context) { append(context, DrawingKind::RestoreClip); }

void recordTextBox(void* context, const wchar_t* text, float x, float y, float width, float height,
                   const TextStyle& style) {
    RecordedOperation& operation = appendBox(context, DrawingKind::TextBox, x, y, width, height);
    // Copies the characters, so the caller's text need not outlive the call; it must not be null.
    operation.text = text;
    operation.style = style;
}

// Matched to the table's members by position. recordFillRectangle and recordFillEllipse have the
// same signature, so swapping them would compile and record the wrong kind.
const DrawingOperations RecordingOperations = {
    recordClear,           recordScaleWorld,    recordFillRectangle, recordFillEllipse, recordStrokeEllipse,
    recordLine,            recordPolygon,       recordGradientEllipse, recordClipToEllipse, recordRestoreClip, recordTextBox,
};

}  // namespace

DrawingSurface recordingSurfaceFor(RecordingSurface& recording) {
    return DrawingSurface{&RecordingOperations, &recording};
}
