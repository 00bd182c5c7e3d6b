// The neighbourhood bonus: decorations, landmarks and a few nuisances raise or lower the
// income of the buildings within their radius. Sources are bucketed by map cell so that a
// lookup only looks at the sources that can reach it.
#include <algorithm>

#include "data/catalog.h"
#include "data/tables.h"
#include "game/game.h"

namespace tevra {

namespace {

constexpr int CELL = BonusGrid::CELL;
constexpr int CELLS = (MAP + CELL - 1) / CELL;  // per side

// Cell column or row of a tile coordinate; clamped, so footprints reaching off the map still
// land in an edge cell.
int cell_of(int v) {
    const int c = v >= 0 ? v / CELL : -1;
    return std::clamp(c, 0, CELLS - 1);
}

int cell_index(int cx, int cz) {
    return cz * CELLS + cx;
}

// The box a source reaches: its footprint grown by its radius. A footprint lies within the
// radius (Chebyshev gap at most radius) exactly when it overlaps this box.
struct Box {
    int x0, z0, x1, z1;
};

Box reach_of(const AreaSource& s) {
    return {s.x0 - s.radius, s.z0 - s.radius, s.x1 + s.radius, s.z1 + s.radius};
}

template <typename F>
void for_cells(const Box& r, F&& f) {
    for (int cz = cell_of(r.z0); cz <= cell_of(r.z1); ++cz)
        for (int cx = cell_of(r.x0); cx <= cell_of(r.x1); ++cx) f(cx, cz);
}

}  // namespace

const std::vector<AreaSource>& Game::_bonus_sources() const {
    if (_bonus_src) return *_bonus_src;
    std::vector<AreaSource> src;
    for (const Building& b : buildings) {
        const catalog::Item& it = b.item();
        if (it.bonus == 0.0) continue;
        const bool turned = b.rot % 2 != 0;  // odd quarter turns swap the footprint
        const int fx = turned ? it.sz : it.sx, fz = turned ? it.sx : it.sz;
        src.push_back({b.uid, b.x, b.z, b.x + fx - 1, b.z + fz - 1, it.bonus, it.radius});
    }
    // An empty list is kept as it is: the optional being set is what marks it as built.
    auto& grid = _bonus_grid;
    grid.start.assign(static_cast<std::size_t>(CELLS * CELLS + 1), 0);
    for (const AreaSource& s : src)
        for_cells(reach_of(s), [&](int cx, int cz) { ++grid.start[cell_index(cx, cz) + 1]; });
    for (std::size_t i = 1; i < grid.start.size(); ++i) grid.start[i] += grid.start[i - 1];
    grid.items.resize(grid.start.back());
    std::vector<std::uint32_t> fill(grid.start.begin(), grid.start.end() - 1);
    for (std::uint32_t i = 0; i < src.size(); ++i)
        for_cells(reach_of(src[i]), [&](int cx, int cz) {
            grid.items[fill[static_cast<std::size_t>(cell_index(cx, cz))]++] = i;
        });
    _bonus_src = std::move(src);
    _bonus.reserve(buildings.size());
    return *_bonus_src;
}

double Game::bonus_of(const Building& b) const {
    const bool cacheable = b.uid != 0 && get(b.uid) == &b;
    if (cacheable) {
        const auto it = _bonus.find(b.uid);
        if (it != _bonus.end()) return it->second;
    }
    const auto& src = _bonus_sources();
    const auto [fx, fz] = catalog::footprint(b.item(), b.rot);
    const Box box{b.x, b.z, b.x + fx - 1, b.z + fz - 1};
    auto& hits = _bonus_hits;
    hits.clear();
    for_cells(box, [&](int cx, int cz) {
        const auto cell = static_cast<std::size_t>(cell_index(cx, cz));
        for (std::uint32_t k = _bonus_grid.start[cell]; k < _bonus_grid.start[cell + 1]; ++k) {
            const std::uint32_t i = _bonus_grid.items[k];
            const AreaSource& s = src[i];
            if (s.uid == b.uid) continue;
            const Box r = reach_of(s);
            const int ix0 = std::max(r.x0, box.x0), ix1 = std::min(r.x1, box.x1);
            const int iz0 = std::max(r.z0, box.z0), iz1 = std::min(r.z1, box.z1);
            if (ix0 > ix1 || iz0 > iz1) continue;
            // A source in several of the visited cells counts only in the cell holding the
            // corner of the overlap.
            if (cell_of(ix0) != cx || cell_of(iz0) != cz) continue;
            hits.push_back(i);
        }
    });
    // Summed in map order, as walking every source would (one cell's list already is).
    if (!std::is_sorted(hits.begin(), hits.end())) std::sort(hits.begin(), hits.end());
    double sum = 0.0;
    for (std::uint32_t i : hits) sum += src[i].value;
    const double v = std::clamp(sum, catalog::MIN_BONUS, catalog::MAX_BONUS);
    if (cacheable) _bonus.emplace(b.uid, v);
    return v;
}

}  // namespace tevra
