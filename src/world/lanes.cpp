/*
 * Keeps one byte per map tile, a road bit plus a bit for each neighbouring road, together with a
 * sorted list of road tiles and a running junction count. Both rebuilds first set the road bits
 * and then refresh the neighbour bits, since a mask is right only once the tiles around it are.
 * Agents step through the graph with next, and lane_pose turns four successive tiles into a
 * position and heading.
 */
#include "world/lanes.h"

#include <algorithm>

namespace tevra::world {

namespace {

// The order must match the bits E, W, S, N (1, 2, 4, 8), since the loops below use 1 << i for
// DIRS[i].
constexpr std::array<Tile, 4> DIRS{Tile{1, 0}, Tile{-1, 0}, Tile{0, 1}, Tile{0, -1}};
constexpr float ROAD_Y = 0.06f;
constexpr float HALF = 1.0f;  // half a tile

Tile add(Tile a, Tile b) {
    return {a.x + b.x, a.z + b.z};
}
Tile sub(Tile a, Tile b) {
    return {a.x - b.x, a.z - b.z};
}
glm::vec3 flat(Tile d) {
    return {static_cast<float>(d.x), 0.0f, static_cast<float>(d.z)};
}
// Right-hand side of a direction of travel.
glm::vec3 right(Tile d) {
    // Heading east (1, 0) gives (0, 1), which is south.
    return {static_cast<float>(-d.z), 0.0f, static_cast<float>(d.x)};
}

}  // namespace

LaneGraph::LaneGraph() : cells_(static_cast<size_t>(MAP) * MAP, 0) {}

bool LaneGraph::junction_mask(uint8_t c) {
    const uint8_t m = c & (E | W | S | N);
    return (c & ROAD) && m != (E | W) && m != (S | N);
}

bool LaneGraph::is_junction(Tile t) const {
    return on_map(t) && junction_mask(cell(t));
}

// Takes the tile's old state out of the junction count and puts the new one in, so it may run
// repeatedly on a tile.
void LaneGraph::refresh_mask(Tile t) {
    if (!on_map(t)) return;
    uint8_t& c = cell(t);
    junctions_ -= junction_mask(c);
    c &= ROAD;
    if (c & ROAD)
        for (int i = 0; i < 4; ++i)
            if (is_road(add(t, DIRS[i]))) c |= static_cast<uint8_t>(1 << i);
    junctions_ += junction_mask(c);
}

void LaneGraph::rebuild_all(const TileSet& roads) {
    std::fill(cells_.begin(), cells_.end(), 0);
    tiles_.clear();
    junctions_ = 0;
    for (const Tile t : roads)
        if (on_map(t)) {
            cell(t) = ROAD;
            tiles_.push_back(t);
        }
    std::sort(tiles_.begin(), tiles_.end());
    junctions_ = static_cast<int>(tiles_.size());  // every tile is lone until its mask is set
    for (const Tile t : tiles_) refresh_mask(t);
}

int LaneGraph::rebuild_tiles(const TileSet& roads, const std::vector<Tile>& changed) {
    for (const Tile t : changed) {
        if (!on_map(t)) continue;
        const bool road = roads.count(t) > 0;
        // Skips repeats and tiles already up to date, so the insert can't duplicate and the erase
        // finds its tile.
        if (road == is_road(t)) continue;
        auto at = std::lower_bound(tiles_.begin(), tiles_.end(), t);
        if (road) {
            tiles_.insert(at, t);
            cell(t) = ROAD;
            junctions_ += junction_mask(cell(t));  // a lone tile until its mask is refreshed
        } else {
            tiles_.erase(at);
            // Must come before the cell is cleared, as the old mask tells whether it was counted.
            junctions_ -= junction_mask(cell(t));
            cell(t) = 0;
        }
    }
    int looked = 0;
    for (const Tile t : changed) {
        refresh_mask(t);
        for (const Tile d : DIRS) refresh_mask(add(t, d));
        looked += 5;
    }
    return looked;
}

LaneGraph::Neighbours LaneGraph::neighbours(Tile t) const {
    Neighbours out;
    if (!is_road(t)) return out;
    const uint8_t c = cell(t);
    for (int i = 0; i < 4; ++i)
        if (c & (1 << i)) out.tile[out.n++] = add(t, DIRS[i]);
    return out;
}

Tile LaneGraph::next(Tile from, Tile at, Random& rng) const {
    const Neighbours nb = neighbours(at);
    // One step further in the same direction: from (3, 5) into (4, 5) gives (5, 5).
    const Tile ahead = add(at, sub(at, from));
    std::vector<std::pair<Tile, double>> options;
    for (int i = 0; i < nb.n; ++i)
        if (nb.tile[i] != from) options.emplace_back(nb.tile[i], nb.tile[i] == ahead ? 2.5 : 1.0);
    if (options.empty()) return from;  // a dead end: turn back
    return rng.weighted(options);
}

glm::vec3 center(Tile t) {
    return {(static_cast<float>(t.x) + 0.5f) * static_cast<float>(TILE), ROAD_Y,
            (static_cast<float>(t.z) + 0.5f) * static_cast<float>(TILE)};
}

// Each tile's curve runs from edge to edge, and t goes from middle to middle, so it covers the
// second half of one curve and the first half of the next. At t = 0.25 it is u = 0.75 in `from`,
// at t = 0.75 u = 0.25 in `to`. Both halves meet at the shared edge.
Pose lane_pose(Tile prev, Tile from, Tile to, Tile nxt, float t, float lane) {
    Tile tile, fi, fo;
    float u;
    if (t < 0.5f) {
        tile = from;
        fo = sub(to, from);
        fi = prev == NONE ? fo : sub(from, prev);
        u = 0.5f + t;
    } else {
        tile = to;
        fi = sub(to, from);
        fo = nxt == NONE ? fi : sub(nxt, to);
        u = t - 0.5f;
    }
    const glm::vec3 c = center(tile);
    const glm::vec3 ri = right(fi) * lane, ro = right(fo) * lane;
    const glm::vec3 p0 = c - flat(fi) * HALF + ri, p2 = c + flat(fo) * HALF + ro;
    glm::vec3 p1;
    if (fo == fi)
        p1 = (p0 + p2) * 0.5f;
    else if (fo == Tile{-fi.x, -fi.z})
        p1 = c + flat(fi) * HALF * 0.9f;
    else
        p1 = c + ri + ro;
    const float a = 1.0f - u;
    Pose out;
    out.pos = a * a * p0 + 2.0f * u * a * p1 + u * u * p2;
    // Half the curve's true derivative, enough for a direction. It vanishes midway through a
    // U-turn with lane 0, where the exit direction stands in.
    const glm::vec3 d = (p1 - p0) * a + (p2 - p1) * u;
    const glm::vec2 h(d.x, d.z);
    out.heading = glm::length(h) > 1e-6f
                      ? glm::normalize(h)
                      : glm::vec2(static_cast<float>(fo.x), static_cast<float>(fo.z));
    return out;
}

}  // namespace tevra::world
