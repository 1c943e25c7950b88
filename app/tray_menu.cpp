/*
 * Decides what the tray icon and its menu should do and returns it as a value; carrying it out is
 * left to the caller.
 */
#include "app/tray_menu.h"

#include "app/state/app_state.h"

bool isCheckableTrayItem(int id) { return id == NightVisionCommand; }

// Without the first test, every item would read as checked during night vision.
bool isTrayItemChecked(int id) { return isCheckableTrayItem(id) && appState.nightVision; }

TrayChoice trayChoice(int id) {
    switch (id) {
        case LiveSkyCommand:
        case TonightCommand:
        case SetCoordinatesCommand: return TrayChoice::ShowThenRun;
        case NightVisionCommand:
        case QuitCommand: return TrayChoice::RunAtOnce;
        default: return TrayChoice::Nothing;
    }
}

TrayResponse trayResponse(TrayEvent event, bool modalDialogOpen) {
    // Tested before the dialog, so that Other never raises it.
    if (event == TrayEvent::Other) return TrayResponse::Nothing;
    if (modalDialogOpen) return TrayResponse::RaiseDialog;
    return event == TrayEvent::Activate ? TrayResponse::ShowWindow : TrayResponse::OpenMenu;
}
