#include "app/tray_menu.h"

TrayChoice trayChoice(int id) {
    switch (id) {
        case LiveSkyCommand:
        case TonightCommand:
        case SetCoordinatesCommand: return TrayChoice::ShowThenRun;
        case QuitCommand: return TrayChoice::RunAtOnce;
        default: return TrayChoice::Nothing;
    }
}
