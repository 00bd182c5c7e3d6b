#pragma once
// Footprints on the grid: the inclusive tile box a building covers and the Chebyshev gap
// between two boxes, which every "within N tiles" rule measures.
#include <algorithm>

#include "data/catalog.h"
#include "game/records.h"

namespace tevra {

// Inclusive tile box.
struct TileBox {
    int x0, z0, x1, z1;
};

inline TileBox box_of(const Building& b) {
    const auto [w, d] = catalog::footprint(b.item(), b.rot);
    return {b.x, b.z, b.x + w - 1, b.z + d - 1};
}

// 0 overlapping, 1 touching (side or corner), n with n - 1 free tiles between.
inline int box_gap(const TileBox& a, const TileBox& b) {
    const int gx = std::max({0, b.x0 - a.x1, a.x0 - b.x1});
    const int gz = std::max({0, b.z0 - a.z1, a.z0 - b.z1});
    return std::max(gx, gz);
}

inline int footprint_gap(const Building& a, const Building& b) {
    return box_gap(box_of(a), box_of(b));
}

}  // namespace tevra
