/*
 * Builds the colour tables and picks the one the painters get. Three themes are constants; the
 * high-contrast one is computed by contrastTheme, which uses contrastRatio to settle text and
 * background and mixColours for the shades between them. paintTheme keeps the theme last built and
 * goes through themeOf again only when appState asks for a different one.
 */
#include "page/surface/theme.h"

#include <cmath>

#include "page/surface/palette.h"

namespace {

constexpr Argb Black = 0xFF000000;
constexpr Argb White = 0xFFFFFFFF;
constexpr double EnhancedContrast = 7.0;  // WCAG 2, success criterion 1.4.6

// Filled by position, in the order of Theme's fields. The colours share one type, so two swapped
// ones still compile.
constexpr Theme NormalTheme{
    ThemeKind::Normal,
    PageBackground, PanelFill, TextBright, TextMuted, Accent, PlanetColour, GridLine,
    0xFF122431, 0xFF1C373B,  // the disc's gradient
    0xFF487B7E,              // constellation figures
    TextBright, 0xFFA8C2C7,  // bright stars, fainter ones
    0x32A1D8D2,              // halo
    0xFFB8D3DD, 0xFFE4C6A0,  // catalogue stars: bluish white, reddish
    GridLine, TextBright,    // the Moon
    Accent,                  // selection ring
    {0xFF5E9187, 0xFF9FD6C3, 0xFF1E383C, 0xFF122A2B, 0xFFE2EFE4, 0, 0, 0},
    false,
    {},
};

// Every colour a pure red: the eye's rods barely see it, so dark adaptation survives.
constexpr Theme NightVisionTheme{
    ThemeKind::NightVision,
    0xFF0E0000, 0xFF180000, 0xFFE60000, 0xFFA80000, 0xFFC40000, 0xFFFF0000, 0xFF420000,
    0xFF120000, 0xFF200000,
    0xFF6A0000,
    0xFFE60000, 0xFF9A0000,
    0x40FF0000,
    0xFFC80000, 0xFFB00000,
    0xFF420000, 0xFFE60000,
    0xFFC40000,
    {0xFF7A0000, 0xFFB40000, 0xFF2A0000, 0xFF100000, 0xFFDC0000, 0, 0, 0xFFDC0000},
    true,
    {0xFF140000, 0xFFDC0000, 0xFF0A0000, 0xFFE60000, 0xFFA00000, 0xFF000000, 0xFF6A0000, 0xFF2A0000, 0xFFFF0000},
};

// Ink on paper: black on white and greys, star sizes as on the screen.
constexpr Theme PrintTheme{
    ThemeKind::Print,
    White, White, Black, 0xFF404040, 0xFF1A1A1A, Black, 0xFFB0B0B0,
    White, White,
    0xFF808080,
    Black, 0xFF333333,
    0x33000000,
    Black, Black,
    0xFFE0E0E0, 0xFF404040,
    Black,
    {Black, Black, White, White, Black, White, Black, Black},
    false,
    {},
};

// WCAG 2's relative luminance of an sRGB colour.
double relativeLuminance(Argb colour) {
    const auto linear = [](unsigned channel) {
        const double c = channel / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear((colour >> 16) & 0xFF) + 0.7152 * linear((colour >> 8) & 0xFF) +
           0.0722 * linear(colour & 0xFF);
}

}  // namespace

// The lighter colour goes on top, so the order of the arguments does not matter. Alpha is ignored.
// Black and white give 1.05 / 0.05 = 21, equal colours 1.
double contrastRatio(Argb a, Argb b) {
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    return la > lb ? (la + 0.05) / (lb + 0.05) : (lb + 0.05) / (la + 0.05);
}

// With share within 0..1 each rounded value stays within 0..255 and so in its own eight bits;
// outside that it could spill into other channels. Black over white at 0.45 gives 0.55 * 255 =
// 140.25, so 0xFF8C8C8C.
Argb mixColours(Argb a, Argb b, double share) {
    const auto channel = [&](int shift) {
        const double value = share * ((a >> shift) & 0xFF) + (1.0 - share) * ((b >> shift) & 0xFF);
        return static_cast<Argb>(std::lround(value)) << shift;
    };
    return 0xFF000000 | channel(16) | channel(8) | channel(0);
}

Theme contrastTheme(ContrastColours colours) {
    Argb bg = 0xFF000000 | colours.background;
    Argb fg = 0xFF000000 | colours.text;
    // On a background of 0xFF808080 black reaches about 5.3 and white about 3.9, so failing text
    // becomes black; that is still below 7, and the next line makes the background white, for 21.
    if (contrastRatio(fg, bg) < EnhancedContrast) fg = contrastRatio(Black, bg) >= contrastRatio(White, bg) ? Black : White;
    if (contrastRatio(fg, bg) < EnhancedContrast) bg = fg == Black ? White : Black;  // a mid grey holds neither
    const Argb grid = mixColours(fg, bg, 0.45);
    return {
        ThemeKind::HighContrast,
        bg, bg, fg, fg, fg, fg, grid,
        bg, bg,
        mixColours(fg, bg, 0.6),
        fg, fg,
        (fg & 0x00FFFFFF) | 0x40000000,
        fg, fg,
        mixColours(fg, bg, 0.3), fg,
        fg,
        // The active and the pressed button inverted, every button framed.
        {fg, fg, bg, bg, fg, bg, fg, fg},
        false,
        {},
    };
}

Theme themeOf(ThemeKind kind, ContrastColours contrast) {
    switch (kind) {
        case ThemeKind::NightVision: return NightVisionTheme;
        case ThemeKind::HighContrast: return contrastTheme(contrast);
        case ThemeKind::Print: return PrintTheme;
        case ThemeKind::Normal: break;
    }
    return NormalTheme;
}

// The reference is to one static object that a later call may overwrite; copy the theme to keep it
// across a change.
const Theme& paintTheme() {
    static Theme theme = NormalTheme;
    static ContrastColours madeFrom;
    const ContrastColours& colours = appState.contrastColours;
    // The contrast colours count only while the kept theme is high contrast, so changing them
    // under another theme rebuilds nothing.
    if (theme.kind != appState.theme ||
        (theme.kind == ThemeKind::HighContrast &&
         (madeFrom.background != colours.background || madeFrom.text != colours.text))) {
        theme = themeOf(appState.theme, colours);
        madeFrom = colours;
    }
    return theme;
}
