// Painting roads and rivers tile by tile, and buying land one chunk at a time. Tile prices are
// the catalogue's list prices: the director's cost factor does not apply to them.
#include <algorithm>
#include <cmath>

#include "core/format.h"
#include "core/tr.h"
#include "data/catalog.h"
#include "game/game.h"

namespace tevra {

namespace {
long long road_price() {
    return catalog::item("carretera").cost;
}
long long river_price() {
    return catalog::item("rio").cost;
}
int river_level() {
    return catalog::item("rio").level;
}
}  // namespace

bool Game::can_road(Tile t) const {
    return is_unlocked_tile(t) && !roads.contains(t) && building_at(t) == 0;
}

bool Game::place_road(Tile t) {
    return can_road(t) && _paint(roads, t, road_price(), roads_changed);
}

bool Game::remove_road(Tile t) {
    // A booth's own road tile stays while the booth stands.
    if (!roads.contains(t) || building_at(t) != 0) return false;
    return _unpaint(roads, t, road_price(), roads_changed);
}

bool Game::can_water(Tile t) const {
    return _level >= river_level() && is_unlocked_tile(t) && !water.contains(t) &&
           !roads.contains(t) && building_at(t) == 0;
}

bool Game::place_water(Tile t) {
    return can_water(t) && _paint(water, t, river_price(), water_changed);
}

bool Game::remove_water(Tile t) {
    // A bridge keeps its river until the road on it is erased.
    if (!water.contains(t) || roads.contains(t)) return false;
    return _unpaint(water, t, river_price(), water_changed);
}

bool Game::_paint(TileSet& layer, Tile t, long long price,
                  const Signal<std::vector<Tile>>& changed) {
    if (_coins < price) {
        _refuse({Reason::Coins});
        return false;
    }
    _coins -= price;
    layer.insert(t);
    _painted(t, changed);
    return true;
}

bool Game::_unpaint(TileSet& layer, Tile t, long long refund,
                    const Signal<std::vector<Tile>>& changed) {
    layer.erase(t);
    _coins += refund;
    _painted(t, changed);
    return true;
}

void Game::_painted(Tile t, const Signal<std::vector<Tile>>& changed) {
    mark_dirty();
    play(Sound::Pop);
    changed.emit({t});
    _after_change();
}

int Game::chunks_bought() const {
    return std::max(0, static_cast<int>(_unlocked.size()) - 4);
}

long long Game::chunk_cost() const {
    const double n = chunks_bought();
    return round_i(10.0 * std::pow(n + 1.0, 2.6)) * 1000;
}

int Game::chunk_level() const {
    return std::min(100, 3 + 3 * chunks_bought());
}

bool Game::can_buy_chunk(Tile c) const {
    if (c.x < 0 || c.x >= CHUNKS || c.z < 0 || c.z >= CHUNKS || _unlocked.contains(c)) return false;
    // Land grows along sides only; a corner contact is not enough.
    for (const Tile n :
         {Tile{c.x + 1, c.z}, Tile{c.x - 1, c.z}, Tile{c.x, c.z + 1}, Tile{c.x, c.z - 1}}) {
        if (_unlocked.contains(n)) return true;
    }
    return false;
}

bool Game::buy_chunk(Tile c) {
    if (!can_buy_chunk(c)) return false;
    const int need = chunk_level();
    if (_level < need) {
        _refuse({Reason::Level, need});
        return false;
    }
    const long long cost = chunk_cost();
    if (_coins < cost) {
        _refuse({Reason::Coins});
        return false;
    }
    _coins -= cost;
    _unlocked.insert(c);
    mark_dirty();
    play(Sound::Cash);
    add_xp(50);
    chunk_unlocked.emit(c);
    _after_change();
    return true;
}

}  // namespace tevra
