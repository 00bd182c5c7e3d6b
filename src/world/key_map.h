#pragma once
// The keys held for moving, one table for the overhead camera and walk mode. The side arrows
// pan the camera but turn the walker, so each key names its action in both modes.
#include <SDL.h>

#include <cstdint>
#include <functional>

namespace tevra::world {

// Keys held this frame (read from SDL by `held_keys`, or set by tests).
struct RigKeys {
    bool forward = false, back = false, left = false, right = false;
    bool turn_left = false, turn_right = false;  // Q, E
    bool zoom_in = false, zoom_out = false;
};

enum class KeyMode : std::uint8_t { Camera, Walk };

// The keys held in `state` (as SDL_GetKeyboardState gives it), read as `mode` reads them.
RigKeys keys_of(KeyMode mode, const Uint8* state);
// The keys held now; none while `text_focus` says a HUD text field has the keyboard.
RigKeys held_keys(KeyMode mode, const std::function<bool()>& text_focus);

// Whether an event comes from a real finger or a real mouse, not from SDL's copy of the one
// as the other (a desktop pointer copied as a touch would be a second finger).
inline bool real_finger(const SDL_TouchFingerEvent& f) {
    return f.touchId != SDL_MOUSE_TOUCHID;
}
inline bool real_mouse(Uint32 which) {
    return which != SDL_TOUCH_MOUSEID;
}

}  // namespace tevra::world
