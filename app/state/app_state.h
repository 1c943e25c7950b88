// The one global state record of the program, and the records it is made of.
#pragma once
#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

#include "sky/base/sky_types.h"

// The catalogue records live in the data layer; the state only points into the resource.
struct StarRecord;
using CellIndex = std::uint32_t;

// Window-system handles stay opaque here so that portable code never sees the platform headers.
using WindowHandle = void*;
using IconHandle = void*;
using FontHandle = void*;

enum class SkyMode : std::uint8_t { LiveSky = 0, Tonight = 1 };

// 0 full sky; 1, 2, 3 fields of 16, 4 and 1 degrees across.
using ZoomLevel = std::int32_t;

// The Moon is a kind of its own (index 0), not a ninth body: the body tables keep their eight rows.
// A constellation is selected by its name alone (the find box, render --select): it has no dot to
// click, its figure is drawn highlighted and its direction is its label point.
enum class ObjectKind : std::int32_t { Bright = 0, Body = 1, Catalog = 2, Moon = 3, Constellation = 4 };

struct ObjectRef {
    ObjectKind kind = ObjectKind::Bright;
    std::int32_t index = 0;  // bright-star row, body index, catalogue record index or label row; 0 for the Moon
};

struct SkyObject {
    ObjectRef ref;
    Vector3 direction;       // at the chart instant of the paint that recorded it
    double magnitude = 0.0;  // 0.0 for bodies and the Moon
};

struct HitEntry {
    float x = 0.0f;  // logical pixels, where the object's dot was drawn
    float y = 0.0f;
    SkyObject object;
    float radius = 0.0f;  // of a disc drawn at its size (the Moon), logical pixels; 0 for a dot
};

// One text of the page as a screen reader reads it. The page records its texts as it paints them,
// in reading order: header, site card, chart-time card, the selected object's card or the
// shortlist, footer.
enum class PageTextRole : std::uint8_t {
    Title,       // the product name
    Heading,     // the subtitle and the headings of the cards and the shortlist
    Text,        // any other line
    Row,         // one shortlist row: the name, then the altitude
    ObjectName,  // the selected object's name
    CardLine,    // a line of the selected object's card under its name
};

// Where a text is drawn: its box in logical pixels, as the painter gave it (a shortlist row's box
// holds its name and its altitude). Magnifiers, mouse review and focus highlights find the text
// there.
struct PageBox {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
};

struct PageText {
    PageTextRole role = PageTextRole::Text;
    std::wstring text;
    PageBox box;
};

// The per-day result of the Tonight search; an empty dayKey means nothing is cached.
struct EveningCache {
    std::wstring dayKey;
    ChartInstant instant = 0;
    bool dark = false;
};

// The unit directions of the constant tables' positions, made once from their right ascensions and
// declinations (directionFromRaDec) and then read by every paint: the values each paint would
// compute. Empty until the first use (tableDirections(), data/catalog_state.h).
struct TableDirections {
    std::vector<Vector3> brightStars;  // one per BrightStarTable row
    std::vector<Vector3> segmentEnds;  // two per ConstellationSegmentTable row, in order
    std::vector<Vector3> labels;       // one per ConstellationLabelTable row
};

// The set of colours the page, the buttons and, for night vision, the dialogs are painted in
// (page/surface/theme.h).
enum class ThemeKind : std::uint8_t { Normal = 0, NightVision = 1, HighContrast = 2, Print = 3 };

// The system's high-contrast colours, opaque ARGB: its text on its background.
struct ContrastColours {
    std::uint32_t background = 0xFF000000;
    std::uint32_t text = 0xFFFFFFFF;
};

inline constexpr int ButtonCount = 5;

// The page's right-hand side column, in logical pixels: the buttons are placed against it and the
// page painter draws it.
inline constexpr float SideColumnWidth = 292.0f;

struct AppState {
    WindowHandle mainWindow = nullptr;
    WindowHandle buttons[ButtonCount] = {};  // command ids 10..14, in that order
    IconHandle largeIcon = nullptr;
    IconHandle smallIcon = nullptr;
    FontHandle buttonFont = nullptr;
    std::uint32_t taskbarCreatedMessage = 0;  // 0 = not registered
    bool trayIconPresent = false;
    SkyMode mode = SkyMode::LiveSky;
    bool siteIsExample = true;                // the site is the built-in Greenwich example
    float dpiScale = 1.0f;                    // device pixels per logical pixel
    ObservingSite site;                       // 51.4779 N, 0 E until a stored site is read
    const CellIndex* catalogIndex = nullptr;  // start of the catalogue resource
    const StarRecord* catalogStars = nullptr; // first star record of the resource
    std::unordered_set<std::int32_t> brightHips;
    TableDirections tableDirections;
    ZoomLevel zoom = 0;
    Vector3 viewCentre{1.0, 0.0, 0.0};        // centre of a magnified field
    float chartCentreX = 0.0f;                // logical pixels
    float chartCentreY = 0.0f;
    float chartRadius = 0.0f;                 // 0 until the first paint
    bool hasSelection = false;
    bool chartFocused = false;                // the chart has the keyboard focus
    SkyObject selection;
    std::vector<HitEntry> hits;               // clickable objects of the last chart paint
    ChartInstant chartInstant = 0;            // instant of the last painted page
    bool tonightDark = true;                  // dark flag of the last Tonight result
    EveningCache evening;
    bool spanish = false;                     // the interface language is Spanish
    std::vector<PageText> pageTexts;          // what the last paint wrote, in reading order
    bool modeAnnouncementDue = false;         // Live sky or Tonight ran: the next paint's heading and time are announced
    bool nightVision = false;                 // the user's choice, stored beside the site
    bool highContrast = false;                // the system asks for high contrast, as last read
    ContrastColours contrastColours;          // the system's, as last read
    ThemeKind theme = ThemeKind::Normal;      // the theme of the paints
};

extern AppState appState;
