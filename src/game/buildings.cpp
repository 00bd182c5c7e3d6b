// Building lifecycle: prices, states, buying, moving, selling, walls and net worth.
#include <cmath>

#include "core/format.h"
#include "core/tr.h"
#include "data/catalog.h"
#include "data/tables.h"
#include "game/game.h"

namespace tevra {

namespace {

// In C++ the remainder keeps the sign, so -1 % 4 is -1; adding 4 gives 3. The outer remainder
// brings 4 to 7 back into range, so 6 ends as 2.
int norm_rot(int rot) {
    return ((rot % 4) + 4) % 4;
}

bool has_contracts(const catalog::Item& it) {
    return it.cat == Category::House || it.cat == Category::Business;
}

}  // namespace

long long Game::price_of(const std::string& id) const {
    return round_i(static_cast<double>(catalog::item(id).cost) * _cost_mult());
}

// The order of the tests is the priority: the first match wins, so a damaged building with no road
// reads as Damaged, and construction hides everything else. The result is worked out from the
// clock on each call, not stored.
BuildingState Game::state_of(const Building& b) const {
    const double t = now();
    if (t < b.built_at) return BuildingState::Building;
    if (b.fund) return BuildingState::Fund;
    if (b.damaged) return BuildingState::Damaged;
    if (b.squat) return BuildingState::Squatted;
    const catalog::Item& it = b.item();
    if (catalog::needs_road(b.item()) && !has_road(b))
        return touches_road(b) ? BuildingState::NoLink : BuildingState::NoRoad;
    if (it.shore && !has_water(b)) return BuildingState::NoWater;
    if (it.cat == Category::Landmark)
        return t >= b.ready_at ? BuildingState::Ready : BuildingState::Waiting;
    if (has_contracts(it)) {
        // An index a damaged save left out of the table reads as no contract.
        const catalog::Contract* c = contract_at(b.contract);
        if (!c) return BuildingState::Idle;
        if (t < b.ready_at) return BuildingState::Working;
        // Both ends of the grace count as Ready: with ready_at 1000 and a grace of 600, that is
        // 1000 to 1600, and Expired after it.
        return t <= b.ready_at + c->grace ? BuildingState::Ready : BuildingState::Expired;
    }
    return BuildingState::Done;
}

std::span<const catalog::Contract> Game::contracts_for(const Building& b) const {
    if (!has_contracts(b.item())) return {};
    return catalog::CONTRACTS;
}

// Only businesses pay to sign; houses and unknown indexes cost 0. The item's base counts per 300
// seconds, so base 60 for 600 seconds at brate 1 gives 120 before BUSINESS_INVEST is applied.
long long Game::contract_cost(const Building& b, int idx) const {
    const catalog::Item& it = b.item();
    const catalog::Contract* c = contract_at(idx);
    if (!c || it.cat != Category::Business) return 0;
    return round_i(static_cast<double>(it.base) / 300.0 * c->secs * c->brate *
                   catalog::BUSINESS_INVEST);
}

double Game::grace_left(const Building& b) const {
    const catalog::Contract* c = contract_at(b.contract);
    if (!c || state_of(b) != BuildingState::Ready) return 0.0;
    return b.ready_at + c->grace - now();
}

// Counts down to completion first, then to ready_at, and stays at 0 once that has passed.
double Game::seconds_left(const Building& b) const {
    const double t = now();
    if (t < b.built_at) return b.built_at - t;
    return std::max(0.0, b.ready_at - t);
}

// Returns the first obstacle found, so the order decides which reason the player sees. An empty
// Refusal tests false in buy and means the purchase may go on. Level and Residents carry the
// figure needed.
Refusal Game::buy_block_reason(const std::string& id) const {
    const catalog::Item& it = catalog::item(id);
    // An empty catalog entry has to be ruled out before its level, price and other fields are
    // used.
    if (it.empty()) return {Reason::Never};
    if (_level < it.level) return {Reason::Level, it.level};
    if (it.unique && count_of(id) > 0) return {Reason::Unique};
    if (_coins < price_of(id)) return {Reason::Coins};
    if (_lux < it.lux) return {Reason::Lux};
    if (it.cat == Category::House && population() + it.residents > capacity())
        return {Reason::Services};
    if (it.cat == Category::Business && population() < it.pop) return {Reason::Residents, it.pop};
    return {};
}

// All checks come before the first charge, so a refused purchase changes neither coins nor map.
// Returns the new uid, or 0 on failure, which place_wall relies on.
int Game::buy(const std::string& id, int x, int z, int rot) {
    if (const Refusal r = buy_block_reason(id)) {
        _refuse(r);
        return 0;
    }
    if (!can_place(id, x, z, rot)) {
        _refuse({Reason::NoRoom});
        return 0;
    }
    const catalog::Item& it = catalog::item(id);
    _coins -= price_of(id);
    _lux -= it.lux;
    const int uid = _add(id, x, z, rot, it.build <= 0);
    add_xp(it.xp);
    _announce(building_added, uid, Sound::Build);
    // Comes last because the offer looks the building up by uid and may signal listeners, which
    // should already know of it.
    _maybe_offer_bribe(uid);
    return uid;
}

bool Game::move_building(int uid, int x, int z, int rot) {
    Building* b = get(uid);
    if (!b || b->fund || b->item().cat == Category::Camp || !can_place(b->id, x, z, rot, uid)) {
        play(Sound::Error);
        return false;
    }
    // The old tiles must be released while the record still holds the old position; _occupy then
    // claims the new ones. Changing x, z or rot first would free the wrong tiles.
    _free(*b);
    b->x = x;
    b->z = z;
    b->rot = norm_rot(rot);
    // Has to follow the new position and rotation, because road_tile_of works from the record.
    if (b->item().road_tile) b->had_road = roads.count(road_tile_of(*b)) != 0;
    _occupy(*b);
    _announce(building_changed, uid, Sound::Build);
    return true;
}

// A quarter of the catalog cost, not of the price paid, times the event factor, and half of that
// for a squatted building. With a factor of 1, a cost of 999 gives 249.75, cut to 249.
long long Game::sell_value(int uid) const {
    const Building* b = get(uid);
    if (!b) return 0;
    double v = static_cast<double>(b->item().cost) / 4.0 * _sell_mult();
    if (b->squat) v *= 0.5;
    return static_cast<long long>(std::trunc(v));
}

bool Game::can_sell(int uid) const {
    const Building* b = get(uid);
    if (!b) return false;
    const catalog::Item& it = b->item();
    if (it.unique || b->fund || it.cat == Category::Camp) return false;
    const int cap = capacity_of(*b);
    // Services may go only if the rest still cover the residents: with capacity 200, population
    // 160 and a building worth 50, 150 is too little and the sale is refused.
    return cap == 0 || capacity() - cap >= population();
}

bool Game::sell(int uid) {
    if (!can_sell(uid)) {
        play(Sound::Error);
        return false;
    }
    // The value must be read before _remove, since sell_value returns 0 for a uid that is gone.
    _coins += sell_value(uid);
    _remove(uid);
    play(Sound::Cash);
    building_removed.emit(uid);
    _after_change();
    return true;
}

// Frees the tiles while the record still exists, then erases it, which ends the life of b. An
// unknown uid does nothing. Signals and _after_change are the caller's job.
void Game::_remove(int uid) {
    if (const Building* b = get(uid)) {
        _free(*b);
        buildings.erase(uid);
        mark_dirty();
    }
}

bool Game::place_wall(Tile t) {
    // Testing here first makes a blocked tile fail quietly; buy would report NoRoom through
    // _refuse.
    if (!can_place("muro", t.x, t.z, 0)) return false;
    return buy("muro", t.x, t.z, 0) != 0;
}

bool Game::remove_wall(Tile t) {
    const int uid = building_at(t);
    const Building* b = get(uid);
    if (!b || b->id != "muro") return false;
    // Gives back the full price at the current cost factor, unlike sell, which starts from a
    // quarter of the catalog cost.
    _coins += price_of("muro");
    _remove(uid);
    play(Sound::Pop);
    building_removed.emit(uid);
    _after_change();
    return true;
}

long long Game::net_worth() const {
    double sum = static_cast<double>(_coins) + static_cast<double>(_lux) * 1000.0 +
                 static_cast<double>(roads.size()) * 20.0 +
                 static_cast<double>(water.size()) * catalog::item("rio").cost;
    for (const Building& b : buildings) {
        const catalog::Item& it = b.item();
        if (b.fund || it.cat == Category::Camp) continue;
        // Each upgrade level adds half the base value: cost 4000 plus one lux is 5000, and 10000
        // at level 2; damage halves that to 5000.
        double v = (static_cast<double>(it.cost) + it.lux * 1000.0) * (1.0 + 0.5 * b.up);
        if (b.damaged) v *= 0.5;
        sum += v;
    }
    const int bought = chunks_bought();
    // Each further chunk counts for more: the first adds 10000, the second about 60629.
    for (int i = 0; i < bought; ++i) sum += 10000.0 * std::pow(i + 1.0, 2.6);
    return static_cast<long long>(std::trunc(sum));
}

}  // namespace tevra
