// Squatters and evictions: who can be squatted, the guard of security booths, and the court
// case or Desokupa that gets them out.
#include <algorithm>
#include <cmath>

#include "core/format.h"
#include "core/tr.h"
#include "data/catalog.h"
#include "game/game.h"

namespace tevra {

namespace {

// Decides which houses can be taken by squatters, marks them, and runs the timed evictions that
// free them. _can_squat filters on the record, then on state, place and guards, and squat writes
// the mark. start_eviction charges the coins and sets the deadline in evict_at; _check_evictions
// compares that deadline with now() and clears what has come due. The centre and the list of
// guards are cached under _layout, so they must not hold anything that changes with time alone.
constexpr Point2 NO_HALL_CENTER{36.0, 36.0};

Point2 center_of(const Building& b) {
    const auto [w, d] = catalog::footprint(b.item(), b.rot);
    return {b.x + w / 2.0, b.z + d / 2.0};
}

bool squattable_state(BuildingState st) {
    return st == BuildingState::Idle || st == BuildingState::Expired ||
           st == BuildingState::Working;
}

}  // namespace

bool squat_anywhere(std::string_view id) {
    return std::find(SQUAT_ANYWHERE.begin(), SQUAT_ANYWHERE.end(), id) != SQUAT_ANYWHERE.end();
}

// Uses the first town hall in map order; without one, the middle of the 72 x 72 map stands in.
Point2 Game::city_center() const {
    if (cache_.center.fresh(_layout)) return cache_.center.value();
    Point2 c = NO_HALL_CENTER;
    for (const Building& b : buildings)
        if (b.id == "ayuntamiento") {
            c = center_of(b);
            break;
        }
    return cache_.center.keep(_layout, c);
}

bool Game::is_central(const Building& b) const {
    const Point2 c = city_center(), p = center_of(b);
    // The larger axis offset counts, so the central area is a square. With the centre at 36, a
    // house two tiles wide at x = 45 has its middle at 46, exactly 10 away, and is still central;
    // at x = 46 it is not.
    return std::max(std::abs(p.x - c.x), std::abs(p.z - c.z)) <= CENTER_RADIUS;
}

const std::vector<AreaSource>& Game::_guard_sources() const {
    if (cache_.guards.fresh(_layout)) return cache_.guards.value();
    std::vector<AreaSource>& guards = cache_.guards.under(_layout);
    for (const Building& b : buildings) {
        const int r = b.item().guard;
        // A guard watches from its origin tile, not its whole footprint.
        if (r > 0) guards.push_back({b.uid, b.x, b.z, b.x, b.z, 0.0, r});
    }
    return guards;
}

bool Game::is_guarded(const Building& b) const {
    const auto [w, d] = catalog::footprint(b.item(), b.rot);
    const int x1 = b.x + w - 1, z1 = b.z + d - 1;
    const double t = now();
    for (const AreaSource& g : _guard_sources()) {
        // Distance along x from the booth's tile to the nearest edge of the building, zero when
        // the tile lies within its span. A building on x 10 to 12 is 15 - 12 = 3 from a booth at
        // 15, and 10 - 7 = 3 from one at 7.
        const int gx = std::max({0, g.x0 - x1, b.x - g.x0});
        const int gz = std::max({0, g.z0 - z1, b.z - g.z0});
        if (std::max(gx, gz) > g.radius) continue;
        // Under construction a booth already deters crime, but nobody stands guard yet.
        const Building* guard = get(g.uid);
        // Completion is tested on each call because the cached list also holds booths whose
        // built_at is still ahead.
        if (guard && t >= guard->built_at) return true;
    }
    return false;
}

bool Game::_can_squat(const Building& b) const {
    // The record alone rules out most buildings before the dearer state and road lookups.
    if (b.squat || b.fund || b.damaged || now() < b.built_at) return false;
    if (b.item().cat != Category::House || !squattable_state(state_of(b))) return false;
    if (!squat_anywhere(b.id) && !is_central(b)) return false;
    return !is_guarded(b);
}

std::vector<int> Game::squat_candidates() const {
    std::vector<int> out;
    for (const Building& b : buildings)
        if (_can_squat(b)) out.push_back(b.uid);
    return out;
}

bool Game::squat(int uid) {
    Building* b = get(uid);
    if (!b || !_can_squat(*b)) return false;
    const double t = now();
    b->squat = true;
    // Zero means that no eviction is under way; evict_left and _check_evictions rely on it.
    b->evict_at = 0.0;
    b->evict_how.clear();
    b->squat_at = t;
    // Falls between 24 and 36 hours after the squat begins; due_explosions picks it up from there
    // if the squatters are still in.
    if (is_humble(b->id)) b->boom_at = t + BOOM_AFTER + _rng.uniform(0.0, BOOM_SPREAD);
    // A running contract's rent is lost with it.
    b->contract = -1;
    b->ready_at = 0.0;
    b->skipped = false;
    _stat("squats");
    _announce(building_changed, uid);
    return true;
}

int Game::squatted_count() const {
    int n = 0;
    // Camps carry the squat flag too, but are not houses taken over, so they are left out.
    for (const Building& b : buildings) n += b.squat && !is_camp(b);
    return n;
}

int Game::damaged_count() const {
    int n = 0;
    for (const Building& b : buildings) n += b.damaged;
    return n;
}

// An unknown building or method costs 0. A building of cost 20000 and level 5 is valued at
// max(20000, 7500) = 20000, so the court case costs 800 and Desokupa 10000. A camp at player level
// 1 is valued at 6000, which makes its court case 240.
long long Game::evict_cost(int uid, const std::string& how) const {
    const Building* b = get(uid);
    const Eviction* e = find_eviction(how);
    if (!b || !e) return 0;
    const catalog::Item& it = b->item();
    const double value = is_camp(*b) ? std::max(6000.0, 3000.0 * _level)
                                     : std::max(static_cast<double>(it.cost), 1500.0 * it.level);
    return std::max(e->min, round_to_tens(value * e->share));
}

double Game::evict_secs(const std::string& how) const {
    const Eviction* e = find_eviction(how);
    if (!e) return 0.0;
    // One courthouse is enough to cut the five days to two and a half; more of them change
    // nothing.
    if (e->id == "juicio" && count_of("juzgados") > 0) return e->secs / 2.0;
    return e->secs;
}

double Game::evict_left(const Building& b) const {
    return b.evict_at > 0.0 ? std::max(0.0, b.evict_at - now()) : 0.0;
}

bool Game::start_eviction(int uid, const std::string& how) {
    Building* b = get(uid);
    if (!b || !b->squat || !find_eviction(how)) return false;
    const long long cost = evict_cost(uid, how);
    if (_coins < cost) {
        _refuse({Reason::Coins});
        return false;
    }
    // Only a faster eviction replaces the one under way (Desokupa during a court case).
    const double end = now() + evict_secs(how);
    // This must come before the charge, so a refused eviction costs nothing. Desokupa replaces a
    // court case with days left, but not one that ends within its own ten minutes. The fee already
    // paid is not returned.
    if (b->evict_at > 0.0 && b->evict_at <= end) return false;
    _coins -= cost;
    b->evict_at = end;
    b->evict_how = how;
    _stat("evictions");
    play(Sound::Click);
    _announce(building_changed, uid);
    return true;
}

void Game::_check_evictions() {
    const double t = now();
    for (int uid : buildings.uids()) {
        // Looked up afresh for each uid, since removing a camp or a signal's handler may have
        // changed the buildings.
        Building* b = get(uid);
        if (!b || !b->squat || b->evict_at <= 0.0 || t < b->evict_at) continue;
        if (is_camp(*b)) {
            _remove_camp(uid);
            continue;
        }
        // The record is freed before anything is emitted, so handlers already see the house
        // without squatters.
        b->clear_squat();
        mark_dirty();
        toast.emit(strf(tr("Los ocupas se han ido de: %s"), tr(b->item().name)));
        play(Sound::Pop);
        building_changed.emit(uid);
        _after_change();
    }
}

}  // namespace tevra
