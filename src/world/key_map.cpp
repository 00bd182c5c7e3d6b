/*
 * Turns SDL's keyboard state into movement flags by walking one table of bindings. held_keys takes
 * the live state unless a text field has the keyboard, and keys_of does the lookup on whatever
 * state it is given.
 */
#include "world/key_map.h"

namespace tevra::world {

namespace {

using Action = bool RigKeys::*;

struct Binding {
    SDL_Scancode key;
    Action camera;
    Action walk;  // nullptr: the key does nothing on foot
};

// Several keys may set the same flag; a new key needs just a row here.
constexpr Binding KEYS[] = {
    {SDL_SCANCODE_W, &RigKeys::forward, &RigKeys::forward},
    {SDL_SCANCODE_UP, &RigKeys::forward, &RigKeys::forward},
    {SDL_SCANCODE_S, &RigKeys::back, &RigKeys::back},
    {SDL_SCANCODE_DOWN, &RigKeys::back, &RigKeys::back},
    {SDL_SCANCODE_A, &RigKeys::left, &RigKeys::left},
    {SDL_SCANCODE_LEFT, &RigKeys::left, &RigKeys::turn_left},
    {SDL_SCANCODE_D, &RigKeys::right, &RigKeys::right},
    {SDL_SCANCODE_RIGHT, &RigKeys::right, &RigKeys::turn_right},
    {SDL_SCANCODE_Q, &RigKeys::turn_left, &RigKeys::turn_left},
    {SDL_SCANCODE_E, &RigKeys::turn_right, &RigKeys::turn_right},
    {SDL_SCANCODE_EQUALS, &RigKeys::zoom_in, nullptr},
    {SDL_SCANCODE_KP_PLUS, &RigKeys::zoom_in, nullptr},
    {SDL_SCANCODE_MINUS, &RigKeys::zoom_out, nullptr},
    {SDL_SCANCODE_KP_MINUS, &RigKeys::zoom_out, nullptr},
};

}  // namespace

// Flags are only ever set, so W and Up together act as one, and opposite keys both stay on for the
// caller to settle. A null state reads as no keys.
RigKeys keys_of(KeyMode mode, const Uint8* state) {
    RigKeys k;
    if (!state) return k;
    for (const Binding& b : KEYS) {
        const Action act = mode == KeyMode::Camera ? b.camera : b.walk;
        if (act && state[b.key]) k.*act = true;
    }
    return k;
}

RigKeys held_keys(KeyMode mode, const std::function<bool()>& text_focus) {
    if (text_focus && text_focus()) return {};
    return keys_of(mode, SDL_GetKeyboardState(nullptr));
}

}  // namespace tevra::world
