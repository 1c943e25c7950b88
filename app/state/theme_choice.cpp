/*
 * Both inputs are written into appState first, and updateTheme then derives the theme from them,
 * so the shell hears only of real changes.
 */
#include "app/state/theme_choice.h"

#include "app/state/window_services.h"

ThemeKind chooseTheme(bool nightVision, bool highContrast) {
    if (nightVision) return ThemeKind::NightVision;
    return highContrast ? ThemeKind::HighContrast : ThemeKind::Normal;
}

void updateTheme() {
    const ThemeKind theme = chooseTheme(appState.nightVision, appState.highContrast);
    // High contrast switched on under night vision ends here: the theme stays NightVision and
    // nothing is repainted.
    if (theme == appState.theme) return;
    appState.theme = theme;
    themeChanged();
    requestRepaint();
}

void toggleNightVision() {
    appState.nightVision = !appState.nightVision;
    storeNightVision(appState.nightVision);
    updateTheme();
}

void followSystemContrast(bool on, ContrastColours colours) {
    // Compared before the assignments below overwrite the old colours.
    const bool coloursChanged =
        colours.background != appState.contrastColours.background || colours.text != appState.contrastColours.text;
    appState.highContrast = on;
    appState.contrastColours = colours;
    // New colours of a contrast theme in force are a change of the theme's colours too.
    if (coloursChanged && appState.theme == ThemeKind::HighContrast && on) {
        // updateTheme would find HighContrast before and after, and return without telling the
        // shell.
        themeChanged();
        requestRepaint();
        return;
    }
    updateTheme();
}
