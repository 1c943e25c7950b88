// The themes of the one page: the seven palette colours and the few colours of the chart's own
// that the painters use, the command buttons' colours and, for a theme that colours the system's
// controls too, those of the dialogs. Both painters, both programs' buttons and dialogs and the
// companion read the same table.
//
//  - Normal: the palette of palette.h, as ever.
//  - NightVision: pure reds only (green and blue 0) on a dark background, to keep the eye's
//    dark adaptation at the telescope; dialogs, fields, selections and the text cursor too.
//  - HighContrast: the system's high-contrast text and background colours, every text at 7:1 or
//    more against what lies behind it (WCAG's enhanced level); dialogs keep the system's colours.
//  - Print: black on white, greys only, for paper.
#pragma once
#include <cstdint>

#include "app/state/app_state.h"  // ThemeKind, ContrastColours
#include "page/surface/drawing_surface.h"

struct ButtonPalette {
    Argb pressedFill;
    Argb activeFill;
    Argb normalFill;
    Argb activeText;
    Argb normalText;
    Argb pressedText;  // 0: a pressed button keeps the text colour of its state
    Argb border;       // 0: no border
    Argb focus;        // 0: the platform's own focus rectangle
};

// The colours of the system's controls in dialogs, menus and fields, where a theme sets them.
struct DialogPalette {
    Argb background;
    Argb text;
    Argb field;          // an edit field's background
    Argb fieldText;
    Argb selection;      // selected text's background
    Argb selectionText;
    Argb border;         // the frames of fields and buttons
    Argb button;         // a push button's fill
    Argb caret;          // the text cursor
};

struct Theme {
    ThemeKind kind;
    // The palette (palette.h gives the normal theme's).
    Argb pageBackground;
    Argb panelFill;
    Argb textBright;
    Argb textMuted;
    Argb accent;
    Argb planetColour;
    Argb gridLine;
    // The chart's own colours.
    Argb discTopLeft;         // the disc's gradient, from its top-left corner
    Argb discBottomRight;     // to its bottom-right corner
    Argb constellationLine;
    Argb brightStar;          // bright-star dots up to DimMagnitude
    Argb dimBrightStar;       // fainter bright stars
    Argb starHalo;            // translucent, around the brightest stars
    Argb catalogStar;         // Tycho-2 stars
    Argb redCatalogStar;      // Tycho-2 stars of a red colour index
    Argb moonDark;            // the Moon's unlit part, opaque
    Argb moonLit;
    Argb selectionRing;
    ButtonPalette buttons;
    bool coloursDialogs;      // dialogs, fields and menus are drawn in dialogs, not the system's colours
    DialogPalette dialogs;
};

// The two high-contrast colour pairs of GTK's own themes, HighContrast and HighContrastInverse.
inline constexpr ContrastColours DarkOnLight{0xFFFFFFFF, 0xFF000000};
inline constexpr ContrastColours LightOnDark{0xFF000000, 0xFFFFFFFF};

// The theme of a kind; the high-contrast one is built from the colours given.
Theme themeOf(ThemeKind kind, ContrastColours contrast = {});

// The high-contrast theme for the system's colours: every text in the text colour on the
// background, lines and grids between the two. When the pair stands below 7:1, the text becomes
// black or white, whichever stands further from the background, and where even that stays below
// (a mid grey), the background becomes the other of the two.
Theme contrastTheme(ContrastColours colours);

// The theme the painters use: appState.theme, with appState.contrastColours for high contrast.
// The shells change either only between paints.
const Theme& paintTheme();

// WCAG 2 contrast ratio between two opaque colours, 1 to 21.
double contrastRatio(Argb a, Argb b);

// a over b at the share (0..1) of a, opaque: the colours between text and background.
Argb mixColours(Argb a, Argb b, double share);
