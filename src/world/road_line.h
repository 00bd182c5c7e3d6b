#pragma once
// The tiles a road drag paints between two tiles: a four-connected staircase that steps along
// x while the x distance left is at least the z distance, so ties go to x.
#include <cstdlib>
#include <vector>

#include "game/tile.h"

namespace tevra::world {

inline constexpr int ROAD_LINE_MAX = 200;  // steps of one drag event at most

// The tiles after `from` (already painted) up to and including `to`.
inline std::vector<Tile> road_line(Tile from, Tile to) {
    std::vector<Tile> out;
    Tile t = from;
    for (int i = 0; i < ROAD_LINE_MAX && (t.x != to.x || t.z != to.z); ++i) {
        const int dx = to.x - t.x, dz = to.z - t.z;
        if (std::abs(dx) >= std::abs(dz))
            t.x += dx > 0 ? 1 : -1;
        else
            t.z += dz > 0 ? 1 : -1;
        out.push_back(t);
    }
    return out;
}

}  // namespace tevra::world
