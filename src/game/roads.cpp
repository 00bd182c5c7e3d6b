// The town-hall road network and the "touches" tests on the ring around a footprint.
#include <array>
#include <cstdint>
#include <vector>

#include "data/catalog.h"
#include "game/game.h"

namespace tevra {

std::vector<Tile> Game::ring_of(const std::string& id, int x, int z, int rot) const {
    const auto [fx, fz] = catalog::footprint(id, ((rot % 4) + 4) % 4);
    std::vector<Tile> out;
    if (fx <= 0 || fz <= 0) return out;
    out.reserve(static_cast<std::size_t>(2 * (fx + fz)));
    for (int dx = 0; dx < fx; ++dx) {
        out.push_back({x + dx, z - 1});
        out.push_back({x + dx, z + fz});
    }
    for (int dz = 0; dz < fz; ++dz) {
        out.push_back({x - 1, z + dz});
        out.push_back({x + fx, z + dz});
    }
    return out;
}

bool Game::_touches(const std::string& id, int x, int z, int rot, const TileSet& layer) const {
    if (layer.empty()) return false;
    // Walks the ring in place: views and the HUD ask this for every building, often.
    const auto [fx, fz] = catalog::footprint(id, ((rot % 4) + 4) % 4);
    for (int dx = 0; dx < fx; ++dx)
        if (layer.contains({x + dx, z - 1}) || layer.contains({x + dx, z + fz})) return true;
    for (int dz = 0; dz < fz; ++dz)
        if (layer.contains({x - 1, z + dz}) || layer.contains({x + fx, z + dz})) return true;
    return false;
}

const TileSet& Game::linked_roads() const {
    const std::pair<std::size_t, std::uint64_t> key{roads.size(), _version};
    if (_linked_key == key) return _linked;
    _linked_key = key;
    const Building* hall = nullptr;
    for (const auto& b : buildings)
        if (b.id == "ayuntamiento") {
            hall = &b;
            break;
        }
    if (!hall) {
        _linked = roads;
        return _linked;
    }
    // The fill runs on a bitmap of the map (0 no road, 1 road, 2 reached). Roads never lie off
    // the map in play; a stray one is still looked up in the set.
    std::array<std::uint8_t, MAP * MAP> grid{};
    auto cell = [](Tile t) { return static_cast<std::size_t>(t.z * MAP + t.x); };
    for (const Tile& t : roads)
        if (on_map(t)) grid[cell(t)] = 1;
    // Allocated before the old set is freed, so its nodes are reused as they are.
    std::vector<Tile> work;
    work.reserve(roads.size());
    _linked.clear();
    _linked.reserve(roads.size());
    auto reach = [&](Tile t) {
        if (on_map(t)) {
            if (grid[cell(t)] != 1) return;
            grid[cell(t)] = 2;
        } else if (!roads.contains(t) || _linked.contains(t)) {
            return;
        }
        _linked.insert(t);
        work.push_back(t);
    };
    for (const Tile& t : ring_of(hall->id, hall->x, hall->z, hall->rot)) reach(t);
    while (!work.empty()) {
        const Tile t = work.back();
        work.pop_back();
        reach({t.x + 1, t.z});
        reach({t.x - 1, t.z});
        reach({t.x, t.z + 1});
        reach({t.x, t.z - 1});
    }
    return _linked;
}

bool Game::has_road(const Building& b) const {
    return _touches(b.id, b.x, b.z, b.rot, linked_roads());
}

bool Game::touches_road(const Building& b) const {
    return _touches(b.id, b.x, b.z, b.rot, roads);
}

bool Game::has_water(const Building& b) const {
    return _touches(b.id, b.x, b.z, b.rot, water);
}

bool Game::works(const Building& b) const {
    if (catalog::needs_road(b.id) && !has_road(b)) return false;
    if (catalog::needs_water(b.id) && !has_water(b)) return false;
    return true;
}

}  // namespace tevra
