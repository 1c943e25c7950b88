// The options of orlendis-cli render, read from its arguments:
//   [--mode live|tonight] [--now T | --instant T] [--lat D --lon D] [--zoom N --centre RA,DEC]
//   [--select bright:I|body:I|catalog:I|constellation:I|moon] [--spanish] [--chart-focus] [--size WxH]
//   [--scale S] [--theme normal|night|contrast|contrast-inverse|print] --out FILE.png|FILE.svg|FILE.pdf
#pragma once
#include <string>

#include "app/state/app_state.h"
#include "sky/base/sky_types.h"

struct RenderOptions {
    SkyMode mode = SkyMode::LiveSky;
    bool nowFixed = false;
    ChartInstant now = 0;
    ObservingSite site;
    bool siteGiven[2] = {false, false};  // latitude, longitude
    ZoomLevel zoom = 0;
    Vector3 viewCentre{1.0, 0.0, 0.0};
    bool hasSelection = false;
    ObjectRef selection;
    bool spanish = false;
    bool chartFocused = false;
    int width = 1030;   // device pixels
    int height = 742;
    double scale = 1.0;
    ThemeKind theme = ThemeKind::Normal;
    ContrastColours contrast;  // of the high-contrast theme
    const char* out = nullptr;
};

// An object's reference as --select takes it and orlendis-cli find prints it: "bright:I",
// "body:I", "catalog:I" or "constellation:I" with I inside its table, or "moon".
bool parseSelection(const char* text, ObjectRef& ref);
std::string selectionReference(const ObjectRef& ref);

// A zoom level argument: 0 (full sky) to 3. Also read by orlendis-cli project.
bool parseZoom(const char* text, ZoomLevel& zoom);

// Fills options from the arguments after the command word; on a bad one returns false with the
// error text.
bool parseRenderOptions(int argc, char** argv, RenderOptions& options, std::string& error);
