// The neighbourhood bonus: decorations, landmarks and a few nuisances raise or lower the
// income of the buildings within their radius. After a layout change every stored building's
// bonus is worked out at once: each source visits the tiles it reaches and adds its value to
// the buildings standing there, so the work grows with the number of sources, not with
// buildings times sources.
#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "data/catalog.h"
#include "data/tables.h"
#include "game/footprint.h"
#include "game/game.h"

namespace tevra {

namespace {

// The box a source reaches: its footprint grown by its radius. A footprint lies within the
// radius (Chebyshev gap at most radius) exactly when it overlaps this box.
TileBox reach_of(const AreaSource& s) {
    return {s.x0 - s.radius, s.z0 - s.radius, s.x1 + s.radius, s.z1 + s.radius};
}

bool overlap(const TileBox& a, const TileBox& b) {
    return a.x0 <= b.x1 && b.x0 <= a.x1 && a.z0 <= b.z1 && b.z0 <= a.z1;
}

bool inside_map(const TileBox& b) {
    return b.x0 >= 0 && b.z0 >= 0 && b.x1 < MAP && b.z1 < MAP;
}

// The sum for one footprint by walking every source in map order: the rule as written.
double walk_sources(const std::vector<AreaSource>& src, const TileBox& box, int uid) {
    double sum = 0.0;
    for (const AreaSource& s : src)
        if (s.uid != uid && overlap(reach_of(s), box)) sum += s.value;
    return sum;
}

double clamped(double sum) {
    return std::clamp(sum, catalog::MIN_BONUS, catalog::MAX_BONUS);
}

}  // namespace

const std::vector<AreaSource>& Game::_bonus_sources() const {
    if (cache_.bonus_src.fresh(_layout)) return cache_.bonus_src.value();
    std::vector<AreaSource> src;
    for (const Building& b : buildings) {
        const catalog::Item& it = b.item();
        if (it.bonus == 0.0) continue;
        const TileBox f = box_of(b);
        src.push_back({b.uid, f.x0, f.z0, f.x1, f.z1, it.bonus, it.radius});
    }
    return cache_.bonus_src.keep(_layout, std::move(src));
}

// Fills the cache for every stored building. Sources are taken in map order, so each
// building's sum is added up in the same order as walking the sources would, to the last bit.
void Game::_fill_bonus() const {
    const auto& src = _bonus_sources();
    // Per tile: the index of the building standing there, and whether the tile is on its
    // footprint's west column and north row (where a reach that covers it starts counting).
    constexpr std::uint32_t EMPTY = ~0u, WEST = 1u << 31, NORTH = 1u << 30, INDEX = NORTH - 1;
    std::vector<std::uint32_t> at(static_cast<std::size_t>(MAP * MAP), EMPTY);
    std::vector<const Building*> placed, loose;
    placed.reserve(buildings.size());
    std::unordered_map<int, std::uint32_t> index_of;  // uid of a placed source -> its index
    index_of.reserve(src.size());
    for (const Building& b : buildings) {
        const TileBox f = box_of(b);
        bool free = inside_map(f);
        for (int z = f.z0; free && z <= f.z1; ++z)
            for (int x = f.x0; free && x <= f.x1; ++x) free = at[z * MAP + x] == EMPTY;
        // Off the map or on a tile already taken (only a damaged save could hold one): it
        // walks the sources on its own.
        if (!free) {
            loose.push_back(&b);
            continue;
        }
        const auto k = static_cast<std::uint32_t>(placed.size());
        placed.push_back(&b);
        if (b.item().bonus != 0.0) index_of.emplace(b.uid, k);
        for (int z = f.z0; z <= f.z1; ++z)
            for (int x = f.x0; x <= f.x1; ++x)
                at[z * MAP + x] = k | (x == f.x0 ? WEST : 0u) | (z == f.z0 ? NORTH : 0u);
    }
    std::vector<double> sum(placed.size(), 0.0);
    for (const AreaSource& s : src) {
        const auto own = index_of.find(s.uid);
        const std::uint32_t self = own == index_of.end() ? EMPTY : own->second;
        const TileBox r = reach_of(s);
        const int x0 = std::max(r.x0, 0), x1 = std::min(r.x1, MAP - 1);
        const int z0 = std::max(r.z0, 0), z1 = std::min(r.z1, MAP - 1);
        for (int z = z0; z <= z1; ++z) {
            const std::uint32_t* row = &at[static_cast<std::size_t>(z * MAP)];
            for (int x = x0; x <= x1; ++x) {
                const std::uint32_t v = row[x];
                if (v == EMPTY) continue;
                // A footprint meets the reach on several tiles; it counts on the first one.
                if ((x != r.x0 && !(v & WEST)) || (z != r.z0 && !(v & NORTH))) continue;
                const std::uint32_t k = v & INDEX;
                if (k != self) sum[k] += s.value;
            }
        }
    }
    auto& bonus = cache_.bonus.under(_layout);
    bonus.reserve(buildings.size());
    for (std::size_t k = 0; k < placed.size(); ++k) bonus.emplace(placed[k]->uid, clamped(sum[k]));
    for (const Building* b : loose)
        bonus.emplace(b->uid, clamped(walk_sources(src, box_of(*b), b->uid)));
}

double Game::bonus_of(const Building& b) const {
    const bool cacheable = b.uid != 0 && get(b.uid) == &b;
    if (cacheable) {
        if (!cache_.bonus.fresh(_layout)) _fill_bonus();
        const auto& bonus = cache_.bonus.value();
        if (const auto it = bonus.find(b.uid); it != bonus.end()) return it->second;
    }
    // A candidate (the placement ghost) or a copy of a record: worked out afresh.
    const double v = clamped(walk_sources(_bonus_sources(), box_of(b), b.uid));
    if (cacheable) cache_.bonus.value().emplace(b.uid, v);
    return v;
}

}  // namespace tevra
