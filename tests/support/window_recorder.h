// A window-free realisation of the window services, the site store and the language chooser that
// records what it was asked to do, linked into the test binaries of both builds. Tests reset it by
// assigning {}.
#pragma once
#include <vector>

#include "app/site_value.h"
#include "app/state/window_services.h"

struct RecordedButton {
    ButtonRect placement;
    int placements = 0;
    bool shown = false;
    int showRequests = 0;
    int redrawRequests = 0;
};

struct WindowServiceRecord {
    int repaintRequests = 0;
    RecordedButton buttons[ButtonCount];
    int clientWidth = 0;                  // what mainClientWidth reports
    int siteDialogResult = SiteNotSaved;  // what runSiteDialog returns
    int siteDialogRuns = 0;
    int guideDialogRuns = 0;
    int destroyRequests = 0;
    int findBoxOpenings = 0;
    bool storeRefuses = false;            // what storeSiteValue reports: false when set
    int storeWrites = 0;                  // values the store accepted
    SiteValue storedValue{};              // the last accepted value
    bool chooseSpanish = false;           // the language chooseLanguage sets
    int languageChoices = 0;
    int siteLoads = 0;                    // loadStoredSite leaves the state's site as it is
    FocusStop focus = FocusStop::None;    // what focusedStop reports; moveFocusTo sets it
    std::vector<FocusStop> focusMoves;    // the stops moveFocusTo was given, None too
    int showRequestsAtFocusMove = -1;     // the Full sky button's show requests before the last focus move
    FocusStop focusDuringDialog = FocusStop::None;  // the focus when the last dialog ran
    int themeChanges = 0;                 // themeChanged calls
    int printRequests = 0;
    bool storedNightVision = false;       // what storeNightVision last stored
    int nightVisionWrites = 0;
    int nightVisionLoads = 0;             // loadStoredNightVision leaves the state's choice as it is
};

extern WindowServiceRecord windowServiceRecord;
