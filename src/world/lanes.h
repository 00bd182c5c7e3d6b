#pragma once
// The lane graph traffic drives on: which tiles are roads, their road neighbours, which of
// them are junctions (anything but a straight piece), and the curve an agent follows through
// a tile. A road change refreshes only the changed tiles and their neighbours.
#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "core/random.h"
#include "game/game.h"

namespace tevra::world {

// Stands for no tile (an agent's unknown tile before or after).
inline constexpr Tile NONE{-9999, -9999};

class LaneGraph {
  public:
    LaneGraph();

    // Reads every road tile again.
    void rebuild_all(const TileSet& roads);
    // Follows a change of the listed tiles only; returns how many tiles were looked at again.
    int rebuild_tiles(const TileSet& roads, const std::vector<Tile>& changed);

    bool is_road(Tile t) const { return on_map(t) && (cell(t) & ROAD) != 0; }
    // Dead ends, corners, T-junctions, crossings and lone tiles; straight pieces are not.
    bool is_junction(Tile t) const;
    // Road neighbours in a fixed order (east, west, south, north); `n` of the four are set.
    struct Neighbours {
        std::array<Tile, 4> tile{};
        int n = 0;
    };
    Neighbours neighbours(Tile t) const;
    // Every road tile, in row order, so a seeded draw picks the same one on every run.
    const std::vector<Tile>& tiles() const { return tiles_; }
    int junction_count() const { return junctions_; }

    // The next tile after coming from `from` into `at`: straight ahead weighs 2.5, every other
    // way 1.0; back to `from` only at a dead end.
    Tile next(Tile from, Tile at, Random& rng) const;

  private:
    static constexpr uint8_t E = 1, W = 2, S = 4, N = 8, ROAD = 16;
    std::vector<uint8_t> cells_;  // road bit and neighbour bits, row-major over the map
    std::vector<Tile> tiles_;
    int junctions_ = 0;

    uint8_t& cell(Tile t) { return cells_[static_cast<size_t>(t.z) * MAP + t.x]; }
    uint8_t cell(Tile t) const { return cells_[static_cast<size_t>(t.z) * MAP + t.x]; }
    static bool junction_mask(uint8_t c);
    void refresh_mask(Tile t);
};

// Where an agent is drawn and which way it faces.
struct Pose {
    glm::vec3 pos{0.0f};
    glm::vec2 heading{0.0f, 1.0f};  // unit (x, z)
};

// The middle of a tile at road height.
glm::vec3 center(Tile t);
// The point `lane` to the right of the centre line at progress t (0 = middle of `from`,
// 1 = middle of `to`), on a quadratic curve through the tile: straight on, hugging the corner
// on a right turn, swinging wide on a left one, and nearly to the far edge and back on a
// U-turn. `prev` and `nxt` may be NONE.
Pose lane_pose(Tile prev, Tile from, Tile to, Tile nxt, float t, float lane);

}  // namespace tevra::world
