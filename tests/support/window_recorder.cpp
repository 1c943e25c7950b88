/*
 * The functions here count calls in one global record or answer from values a test put there
 * beforehand, so code that drives the window runs without one. Focus is the state they share:
 * moves set it, dialogs clear it and focusedStop reads it back. The record outlives a single test,
 * so a test that checks counts has to reset it first.
 */
#include "tests/support/window_recorder.h"

#include "app/language.h"
#include "app/site_store.h"
#include "app/state/app_state.h"
#include "app/state/commands.h"

WindowServiceRecord windowServiceRecord;

void requestRepaint() { ++windowServiceRecord.repaintRequests; }

void placeButton(int slot, ButtonRect rect) {
    // A slot outside the array is dropped before it can index it, and leaves no trace in the
    // counts.
    if (slot < 0 || slot >= ButtonCount) return;
    windowServiceRecord.buttons[slot].placement = rect;
    ++windowServiceRecord.buttons[slot].placements;
}

void showButton(int slot, bool shown) {
    if (slot < 0 || slot >= ButtonCount) return;
    windowServiceRecord.buttons[slot].shown = shown;
    ++windowServiceRecord.buttons[slot].showRequests;
}

void redrawButton(int slot) {
    if (slot < 0 || slot >= ButtonCount) return;
    ++windowServiceRecord.buttons[slot].redrawRequests;
}

int mainClientWidth() { return windowServiceRecord.clientWidth; }

FocusStop focusedStop() { return windowServiceRecord.focus; }

void moveFocusTo(FocusStop stop) {
    windowServiceRecord.focusMoves.push_back(stop);
    // Copied at the moment of the move: 1 here and a final count of 2 mean that one show or hide
    // request came after it.
    windowServiceRecord.showRequestsAtFocusMove = windowServiceRecord.buttons[FullSkyButtonSlot].showRequests;
    // None is logged above but leaves the current focus where it was.
    if (stop != FocusStop::None) windowServiceRecord.focus = stop;
}

void destroyMainWindow() { ++windowServiceRecord.destroyRequests; }

void openFindBox() { ++windowServiceRecord.findBoxOpenings; }

// A dialog takes the focus while it is open.
int runSiteDialog() {
    ++windowServiceRecord.siteDialogRuns;
    // The focus must be copied before it is cleared, or the record would hold None every time.
    // Nothing here gives it back when the dialog returns; that takes a moveFocusTo call.
    windowServiceRecord.focusDuringDialog = windowServiceRecord.focus;
    windowServiceRecord.focus = FocusStop::None;
    return windowServiceRecord.siteDialogResult;
}

int runGuideDialog() {
    ++windowServiceRecord.guideDialogRuns;
    windowServiceRecord.focusDuringDialog = windowServiceRecord.focus;
    windowServiceRecord.focus = FocusStop::None;
    return GuideClosed;
}

bool storeSiteValue(const SiteValue& value) {
    // A refusal returns before anything changes, so the last accepted value and the write count
    // stand.
    if (windowServiceRecord.storeRefuses) return false;
    ++windowServiceRecord.storeWrites;
    windowServiceRecord.storedValue = value;
    return true;
}

void loadStoredSite() { ++windowServiceRecord.siteLoads; }

void themeChanged() { ++windowServiceRecord.themeChanges; }

void printPage() { ++windowServiceRecord.printRequests; }

void loadStoredNightVision() { ++windowServiceRecord.nightVisionLoads; }

bool storeNightVision(bool on) {
    ++windowServiceRecord.nightVisionWrites;
    windowServiceRecord.storedNightVision = on;
    return true;
}

void chooseLanguage() {
    ++windowServiceRecord.languageChoices;
    // This writes the real state, not the record, so resetting the record does not undo it.
    appState.spanish = windowServiceRecord.chooseSpanish;
}
