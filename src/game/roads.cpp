// The town-hall road network and the "touches" tests on the ring around a footprint.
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

namespace {

std::size_t cell(Tile t) {
    return static_cast<std::size_t>(t.z * MAP + t.x);
}

// True when `hit` holds for a tile of the ring just outside the footprint, corners left out.
// Walks the ring in place: views and the HUD ask this for every building, often.
template <typename Hit>
bool ring_hits(const catalog::Item& it, int x, int z, int rot, Hit&& hit) {
    const auto [fx, fz] = catalog::footprint(it, ((rot % 4) + 4) % 4);
    for (int dx = 0; dx < fx; ++dx)
        if (hit(Tile{x + dx, z - 1}) || hit(Tile{x + dx, z + fz})) return true;
    for (int dz = 0; dz < fz; ++dz)
        if (hit(Tile{x - 1, z + dz}) || hit(Tile{x + fx, z + dz})) return true;
    return false;
}

}  // namespace

bool Game::_touches(const catalog::Item& it, int x, int z, int rot, const TileSet& layer) const {
    if (layer.empty()) return false;
    return ring_hits(it, x, z, rot, [&](Tile t) { return layer.contains(t); });
}

// The network is kept as a bitmap of the map (NET_LINKED where linked), flooded from the town
// hall's ring; the tile set that linked_roads() hands out is filled from it only when asked.
// Roads always lie on the map: painting needs unlocked land and loading drops the rest.
const std::vector<std::uint8_t>& Game::_network() const {
    const Stamp key = _stamp();
    if (cache_.net.fresh(key)) return cache_.net.value();
    std::vector<std::uint8_t>& net = cache_.net.under(key);
    net.assign(static_cast<std::size_t>(MAP * MAP), NET_NONE);
    const Building* hall = nullptr;
    for (const auto& b : buildings)
        if (b.id == "ayuntamiento") {
            hall = &b;
            break;
        }
    // Without a town hall every road counts as linked.
    const std::uint8_t mark = hall ? NET_ROAD : NET_LINKED;
    for (const Tile& t : roads)
        if (on_map(t)) net[cell(t)] = mark;
    if (!hall) return net;
    std::vector<Tile> work;
    work.reserve(roads.size());
    auto reach = [&](Tile t) {
        if (!on_map(t) || net[cell(t)] != NET_ROAD) return;
        net[cell(t)] = NET_LINKED;
        work.push_back(t);
    };
    ring_hits(hall->item(), hall->x, hall->z, hall->rot, [&](Tile t) {
        reach(t);
        return false;
    });
    while (!work.empty()) {  // last in, first out; side neighbours only
        const Tile t = work.back();
        work.pop_back();
        reach({t.x + 1, t.z});
        reach({t.x - 1, t.z});
        reach({t.x, t.z + 1});
        reach({t.x, t.z - 1});
    }
    return net;
}

const TileSet& Game::linked_roads() const {
    const Stamp key = _stamp();
    if (cache_.linked.fresh(key)) return cache_.linked.value();
    const std::vector<std::uint8_t>& net = _network();
    TileSet& linked = cache_.linked.under(key);
    linked.reserve(roads.size());
    for (int z = 0; z < MAP; ++z)
        for (int x = 0; x < MAP; ++x)
            if (net[cell({x, z})] == NET_LINKED) linked.insert({x, z});
    return linked;
}

bool Game::has_road(const Building& b) const {
    if (roads.empty()) return false;
    const std::vector<std::uint8_t>& net = _network();
    return ring_hits(b.item(), b.x, b.z, b.rot,
                     [&](Tile t) { return on_map(t) && net[cell(t)] == NET_LINKED; });
}

bool Game::touches_road(const Building& b) const {
    return _touches(b.item(), b.x, b.z, b.rot, roads);
}

bool Game::has_water(const Building& b) const {
    return _touches(b.item(), b.x, b.z, b.rot, water);
}

bool Game::works(const Building& b) const {
    if (catalog::needs_road(b.item()) && !has_road(b)) return false;
    if (catalog::needs_water(b.item()) && !has_water(b)) return false;
    return true;
}

}  // namespace tevra
