/*
 * Works out a button's colours from its id, the mode and the pressed state, reading the theme on
 * each call and keeping none of it.
 */
#include "app/command_buttons.h"

#include "app/state/commands.h"

bool isModeButton(int id) { return id == LiveSkyCommand || id == TonightCommand; }

bool isActiveModeButton(int id, SkyMode mode) {
    return (id == LiveSkyCommand && mode == SkyMode::LiveSky) || (id == TonightCommand && mode == SkyMode::Tonight);
}

ButtonColours buttonColours(int id, SkyMode mode, bool pressed) {
    const ButtonPalette& colours = paintTheme().buttons;
    const bool active = isActiveModeButton(id, mode);
    // A pressedText of 0 falls through to the active or normal text, while the fill still turns to
    // the pressed colour.
    const Argb text = pressed && colours.pressedText != 0 ? colours.pressedText
                      : active                            ? colours.activeText
                                                          : colours.normalText;
    return {pressed ? colours.pressedFill : active ? colours.activeFill : colours.normalFill, text};
}

Argb buttonBorderColour() { return paintTheme().buttons.border; }
Argb buttonFocusColour() { return paintTheme().buttons.focus; }
