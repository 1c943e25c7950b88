/*
 * Works out a button's fill and text colours afresh on each call from its command id, the sky mode
 * and the pressed state.
 */
#include "app/command_buttons.h"

#include "app/state/commands.h"

namespace {

constexpr Argb PressedFill = 0xFF5E9187;
constexpr Argb ActiveFill = 0xFF9FD6C3;
constexpr Argb NormalFill = 0xFF1E383C;
constexpr Argb ActiveText = 0xFF122A2B;
constexpr Argb NormalText = 0xFFE2EFE4;

}  // namespace

bool isModeButton(int id) { return id == LiveSkyCommand || id == TonightCommand; }

bool isActiveModeButton(int id, SkyMode mode) {
    return (id == LiveSkyCommand && mode == SkyMode::LiveSky) || (id == TonightCommand && mode == SkyMode::Tonight);
}

ButtonColours buttonColours(int id, SkyMode mode, bool pressed) {
    const bool active = isActiveModeButton(id, mode);
    // Pressed is tested before active: Tonight held down in Tonight mode gets fill 0xFF5E9187 with
    // text 0xFF122A2B.
    return {pressed ? PressedFill : active ? ActiveFill : NormalFill, active ? ActiveText : NormalText};
}
