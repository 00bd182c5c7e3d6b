// Upgrades (five levels per building; the cathedral's are its construction phases), damage
// and repairs.
#include <algorithm>

#include "core/format.h"
#include "core/tr.h"
#include "data/catalog.h"
#include "data/tables.h"
#include "game/game.h"

namespace tevra {

namespace {

// Prices, checks and applies upgrades, and handles damage and its paid repair.
// upgrade_block_reason holds the conditions, and upgrade goes ahead only when it returns an empty
// Refusal. An upgrade reuses the construction clock: built_at moves into the future, so the
// building counts as unfinished until the works end.
constexpr double UPGRADE_MIN_SECS = 10.0;
constexpr double REPAIR_SHARE = 0.15;
constexpr long long REPAIR_MIN = 100;

// Whole tens, halves away from zero.
long long round_tens(double v) {
    return round_i(v / 10.0) * 10;
}

}  // namespace

int Game::total_upgrades() const {
    int n = 0;
    for (const Building& b : buildings) n += b.up;
    return n;
}

long long Game::upgrade_cost(int uid) const {
    const Building* b = get(uid);
    if (!b) return 0;
    const catalog::Item& it = b->item();
    // A minimum by level keeps cheap items from upgrading for next to nothing. At cost 10000 and
    // level 3 the base is max(10000, 6000) = 10000, so with a multiplier of 1 the first upgrade
    // costs 5000 and the second 10000. Items priced in lux start from at least 60000 per level.
    double base = std::max(static_cast<double>(it.cost), 2000.0 * it.level);
    if (it.lux > 0) base = std::max(base, 60000.0 * it.level);
    return round_tens(base * 0.5 * (b->up + 1) * _cost_mult());
}

// The first failing check wins, so a lack of coins is reported only when nothing else stands in
// the way.
Refusal Game::upgrade_block_reason(int uid) const {
    const Building* b = get(uid);
    if (!b || !catalog::upgradable(b->item()) || b->id == "ayuntamiento") return {Reason::Never};
    if (b->up >= catalog::MAX_UPGRADE) return {Reason::MaxUpgrade};
    if (!is_built(*b)) return {Reason::Works};
    if (b->fund) return {Reason::Fund};
    if (b->damaged) return {Reason::Damaged};
    if (b->squat) return {Reason::Squatted};
    const int need = catalog::upgrade_level(b->id, b->up + 1);
    if (_level < need) return {Reason::Level, need};
    if (_coins < upgrade_cost(uid)) return {Reason::Coins};
    return {};
}

bool Game::upgrade(int uid) {
    if (const Refusal r = upgrade_block_reason(uid)) {
        _refuse(r);
        return false;
    }
    Building& b = *get(uid);
    const catalog::Item& it = b.item();
    // Charge before raising b.up: upgrade_cost prices the step after the current one, so the other
    // order would take the price of the next upgrade.
    _coins -= upgrade_cost(uid);
    ++b.up;
    // Uses the level just reached. A build time of 100 seconds gives 50 for the first upgrade and
    // 100 for the second; a build time of 10 would give 5 and is raised to 10.
    const double works = std::clamp(it.build * 0.5 * b.up, UPGRADE_MIN_SECS, UPGRADE_MAX_SECS);
    b.built_at = now() + works;
    if (it.cat == Category::Landmark) {
        b.ready_at = b.built_at + it.cycle;
    } else {
        // The running contract, or one waiting to be collected, is lost.
        b.contract = -1;
        b.ready_at = 0.0;
        b.skipped = false;
    }
    _stat("upgrades");
    add_xp(static_cast<long long>(it.xp) * b.up);
    _announce(building_changed, uid, Sound::Build);
    return true;
}

long long Game::repair_cost(int uid) const {
    const Building* b = get(uid);
    if (!b) return 0;
    const catalog::Item& it = b->item();
    const catalog::Theft* theft = catalog::find_theft(b->damage_kind);
    // Damage without a matching theft row, such as an explosion's, costs 15% of the base.
    const double share = theft ? theft->repair : REPAIR_SHARE;
    const double base = std::max(static_cast<double>(it.cost), 1500.0 * it.level);
    return std::max(REPAIR_MIN, round_tens(base * share));
}

bool Game::damage(int uid) {
    Building* b = get(uid);
    if (!b || b->damaged) return false;
    b->damaged = true;
    _announce(building_changed, uid);
    return true;
}

bool Game::repair(int uid) {
    Building* b = get(uid);
    if (!b || !b->damaged) return false;
    const long long cost = repair_cost(uid);
    if (_coins < cost) {
        _refuse({Reason::Coins});
        return false;
    }
    _coins -= cost;
    b->damaged = false;
    b->damage_kind.clear();
    // A landmark that came due while damaged waits ten more seconds; a later time is kept.
    if (b->item().cat == Category::Landmark) b->ready_at = std::max(b->ready_at, now() + 10.0);
    _stat("repairs");
    _announce(building_changed, uid, Sound::Build);
    return true;
}

}  // namespace tevra
