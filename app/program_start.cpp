/*
 * Runs the start as a chain of steps, where a failed step returns its own exit code and the later
 * ones never run. The steps share appState, so their order matters.
 */
#include "app/program_start.h"

#include "app/language.h"
#include "app/message_texts.h"
#include "app/site_store.h"
#include "app/state/app_state.h"
#include "app/state/theme_choice.h"
#include "app/state/window_services.h"
#include "data/catalog_state.h"
#include "page/surface/bitmap_surface.h"

ExitCode attachCatalogOrTell(ResourceBytes catalog, void (*showMessage)(const wchar_t* text)) {
    if (!attachCatalog(catalog.data, catalog.size)) {
        showMessage(catalogUnreadableMessage(appState.spanish));
        return CatalogUnreadable;
    }
    buildBrightHips();
    return NormalEnd;
}

int runProgram(const ProgramShell& shell) {
    // Comes first because the catalogue message below is chosen by appState.spanish.
    chooseLanguage();
    loadStoredSite();
    loadStoredNightVision();
    // Reads the night-vision choice, so it must follow loadStoredNightVision.
    appState.theme = chooseTheme(appState.nightVision, appState.highContrast);  // before any window
    if (shell.handOverToRunningInstance()) return NormalEnd;
    const ExitCode catalog = attachCatalogOrTell(findCatalogResource(), shell.showMessage);
    if (catalog != NormalEnd) return catalog;
    if (!startDrawingLibrary()) return DrawingLibraryFailed;
    const int exitCode = shell.runWindow();
    // Reached only after a successful start of the library, so the two calls stay paired.
    stopDrawingLibrary();
    return exitCode;
}
