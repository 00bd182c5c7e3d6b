#pragma once
// Cars and pedestrians and the rules they move by: who occupies a junction tile, which
// movements through it conflict, who may enter, and how much room there is ahead.
#include <glm/glm.hpp>
#include <vector>

#include "world/lanes.h"

namespace tevra::world {

inline constexpr float LANE = 0.37f;  // a car's offset to the right of the centre line
inline constexpr float WALK = 0.93f;  // a pedestrian's, on the curb strip
inline constexpr float CAR_SCALE = 0.8f, PERSON_SCALE = 0.9f;
inline constexpr float ENTER = 0.07f, EXIT = 0.9f;       // a car's window on a junction tile
inline constexpr float P_ENTER = 0.42f, P_EXIT = 0.58f;  // a pedestrian's
inline constexpr float STUCK_SECS = 6.0f;

struct Agent {
    Tile from{}, to{};
    float t = 0.0f;  // 0 = middle of `from`, 1 = middle of `to`, 0.5 = their shared edge
    float speed = 4.0f;
    float v = 0.0f;
    float lane = LANE;
    bool person = false;
    float phase = 0.0f;  // walking cycle
    int id = 0;          // from 1 upward; the older of two facing each other goes on
    float stuck = 0.0f;  // seconds held at a junction entry
    Tile prev = NONE, nxt = NONE;

    // What is drawn: eased toward the pose every frame.
    glm::vec3 pos{0.0f};
    float yaw = 0.0f;
    glm::vec2 heading{0.0f, 1.0f};
    int look = 0;        // which of its kind's meshes
    float wheel = 0.0f;  // wheel turn (radians), cars
    float scale = 1.0f;  // drawn scale
};

// The way a movement enters and leaves a junction tile.
struct Move {
    Tile in{}, out{};
    bool u_turn() const { return out == Tile{-in.x, -in.z}; }
    bool right_turn() const { return out == Tile{-in.z, in.x}; }
    bool straight() const { return out == in; }
};

// Whether b counts as inside junction tile x.
bool in_tile(const Agent& b, Tile x);
// b's movement through x, which it is heading into or leaving.
Move move_through(const Agent& b, Tile x);
// Whether two car movements through one tile may not share it.
bool conflict(const Move& m1, const Move& m2);
// Whether `a` may enter junction tile x now; `a.nxt` must already be chosen.
bool may_enter(const Agent& a, Tile x, const std::vector<Agent>& all);
// Share (0 to 1) of its speed `a` may drive at with the others ahead of it.
float clearance(const Agent& a, const std::vector<Agent>& all);
// Whether a lies in b's view cone.
bool sees(const Agent& b, const Agent& a);

}  // namespace tevra::world
