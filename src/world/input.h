#pragma once
// The scene's pointer and finger state: one press of the left button or first finger (tap
// or drag), the fingers down for two-finger gestures, and the other mouse buttons.
#include <SDL.h>

#include <cstdint>
#include <glm/glm.hpp>
#include <utility>
#include <vector>

#include "game/tile.h"

namespace tevra::world {

// A press that travels further than this before release is a drag, never a tap.
inline constexpr float DRAG_PX = 14.0f;
// Fingers closer than this give no trustworthy spread, so they do not zoom.
inline constexpr float PINCH_MIN_PX = 10.0f;
inline constexpr float TURN_PER_PX = 0.008f;  // right-button drag, radians per pixel
inline constexpr float WHEEL_IN = 0.88f, WHEEL_OUT = 1.14f;

enum class DragKind : std::uint8_t { Pan, Ghost, Road };

struct PointerInput {
    bool down = false;  // left button or first finger
    glm::vec2 down_pos{0.0f}, last_pos{0.0f};
    bool dragging = false;
    DragKind kind = DragKind::Pan;
    // Fingers down by index, in the order they landed.
    std::vector<std::pair<SDL_FingerID, glm::vec2>> touches;
    bool gesture = false;  // two or more fingers came down; lasts until all are up
    Tile last_road_tile{-99, -99};
    bool rmb = false, mmb = false;
    glm::vec2 rmb_pos{0.0f};
    glm::vec2 pointer{0.0f};  // last pointer position, for middle-button pans
};

}  // namespace tevra::world
