/*
 * Computes the experience needed per level and the level tied to an upgrade, counting levels below
 * 1 as 1 and holding upgrade steps within 1 to MAX_UPGRADE first.
 */
#include "data/tables.h"

#include <algorithm>
#include <cmath>

#include "data/catalog.h"

namespace tevra::catalog {

int xp_to_next(int l) {
    l = std::max(l, 1);
    if (l <= 20) return static_cast<int>(60.0 * std::pow(l, 1.8));
    return static_cast<int>(60.0 * std::pow(20.0, 1.8) + 900.0 * std::pow(l - 20, 1.35));
}

int upgrade_level(std::string_view id, int up) {
    up = std::clamp(up, 1, MAX_UPGRADE);
    if (id == "sagrada_familia") return SAGRADA_PHASES[up - 1];
    return std::min(MAX_LEVEL, item(id).level + 4 + 5 * up);
}

}  // namespace tevra::catalog
