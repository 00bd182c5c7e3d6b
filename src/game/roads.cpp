// The town-hall road network and the "touches" tests on the ring around a footprint.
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
    for (const Tile& t : ring_of(id, x, z, rot))
        if (layer.count(t)) return true;
    return false;
}

const TileSet& Game::linked_roads() const {
    const std::pair<std::size_t, std::uint64_t> key{roads.size(), _version};
    if (_linked_key == key) return _linked;
    _linked_key = key;
    _linked.clear();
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
    std::vector<Tile> work;
    for (const Tile& t : ring_of(hall->id, hall->x, hall->z, hall->rot))
        if (roads.count(t) && _linked.insert(t).second) work.push_back(t);
    while (!work.empty()) {
        const Tile t = work.back();
        work.pop_back();
        for (const Tile n :
             {Tile{t.x + 1, t.z}, Tile{t.x - 1, t.z}, Tile{t.x, t.z + 1}, Tile{t.x, t.z - 1}})
            if (roads.count(n) && _linked.insert(n).second) work.push_back(n);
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
