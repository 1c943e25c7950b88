#include "app/state/commands.h"

#include "app/state/theme_choice.h"

namespace {

// Logical rectangle of one button, still in single precision.
struct LogicalRect {
    float x;
    float y;
    float width;
    float height;
};

// static_cast to int truncates toward zero, also for buttons pushed left of a narrow window.
int toDevice(float logical, float dpiScale) { return static_cast<int>(logical * dpiScale); }

// The two mode buttons show the mode in their colours: both are drawn again when it changes.
void setMode(SkyMode mode) {
    if (appState.mode == mode) return;
    appState.mode = mode;
    redrawButton(LiveSkyCommand - FirstButtonCommand);
    redrawButton(TonightCommand - FirstButtonCommand);
}

// A modal dialog has the keyboard while it is open; once it closes the focus goes back to the stop
// that had it, before a saved site may change the view.
int runModal(int (*dialog)()) {
    const FocusStop opener = focusedStop();
    const int result = dialog();
    moveFocusTo(opener);
    return result;
}

}  // namespace

const wchar_t* commandCaption(int id) {
    const bool spanish = appState.spanish;
    switch (id) {
        case LiveSkyCommand: return spanish ? L"Cielo actual" : L"Live sky";
        case TonightCommand: return spanish ? L"Esta noche" : L"Tonight";
        case SetCoordinatesCommand: return spanish ? L"Fijar coordenadas" : L"Set coordinates";
        case FullSkyCommand: return spanish ? L"Todo el cielo" : L"Full sky";
        case GuideCommand: return spanish ? L"Gu\u00eda" : L"Guide";
        case NightVisionCommand: return spanish ? L"Visi\u00f3n nocturna" : L"Night vision";
        case PrintCommand: return spanish ? L"Imprimir" : L"Print";
        default: return spanish ? L"Salir" : L"Quit";
    }
}

void runCommand(int id) {
    switch (id) {
        case LiveSkyCommand:
        case TonightCommand:
            setMode(id == LiveSkyCommand ? SkyMode::LiveSky : SkyMode::Tonight);
            // A screen reader hears where the chart now stands, which a button's state cannot say.
            appState.modeAnnouncementDue = true;
            returnToFullSky();
            break;
        case SetCoordinatesCommand:
            // Only a saved site moves the view; a cancelled dialog leaves everything as it was.
            if (runModal(runSiteDialog) == SiteSaved) returnToFullSky();
            break;
        case FullSkyCommand:
            returnToFullSky();
            break;
        case GuideCommand:
            runModal(runGuideDialog);
            break;
        case QuitCommand:
            destroyMainWindow();
            break;
        case NightVisionCommand:
            toggleNightVision();
            break;
        case PrintCommand:
            runModal([] {
                printPage();
                return 0;
            });
            break;
        case FindCommand:
            openFindBox();
            break;
        default:
            break;
    }
}

void returnToFullSky() {
    appState.zoom = 0;
    appState.hasSelection = false;
    layoutButtons();
    requestRepaint();
}

bool escapeFromView() {
    if (appState.zoom != 0) {
        returnToFullSky();
        return true;
    }
    if (appState.hasSelection && appState.selection.ref.kind == ObjectKind::Constellation) {
        appState.hasSelection = false;
        requestRepaint();
        return true;
    }
    return false;
}

std::array<ButtonRect, ButtonCount> buttonRectangles(int clientWidth, float dpiScale) {
    const float logicalWidth = static_cast<float>(clientWidth) / dpiScale;
    const float columnLeft = logicalWidth - SideColumnWidth;
    const LogicalRect logical[ButtonCount] = {
        {columnLeft - 219.0f, 24.0f, 99.0f, 35.0f},   // Live sky
        {columnLeft - 116.0f, 24.0f, 106.0f, 35.0f},  // Tonight
        {columnLeft + 23.0f, 188.0f, 245.0f, 33.0f},  // Set coordinates
        {26.0f, 91.0f, 104.0f, 30.0f},                // Full sky
        {logicalWidth - 98.0f, 24.0f, 74.0f, 35.0f},  // Guide
    };
    std::array<ButtonRect, ButtonCount> rects{};
    for (int slot = 0; slot < ButtonCount; ++slot) {
        const LogicalRect& r = logical[slot];
        rects[slot] = {toDevice(r.x, dpiScale), toDevice(r.y, dpiScale), toDevice(r.width, dpiScale),
                       toDevice(r.height, dpiScale)};
    }
    return rects;
}

void layoutButtons() {
    const std::array<ButtonRect, ButtonCount> rects = buttonRectangles(mainClientWidth(), appState.dpiScale);
    for (int slot = 0; slot < ButtonCount; ++slot) placeButton(slot, rects[slot]);
    const bool fullSkyShown = appState.zoom != 0;
    // A hidden button cannot keep the keyboard: it goes to the full sky the button brought back.
    if (!fullSkyShown && focusedStop() == FocusStop::FullSky) moveFocusTo(FocusStop::Chart);
    showButton(FullSkyButtonSlot, fullSkyShown);
}
