// Explosions of the squatters' makeshift wiring, and thefts of copper cable and solar panels.
#include <algorithm>

#include "core/tr.h"
#include "data/catalog.h"
#include "data/tables.h"
#include "game/footprint.h"
#include "game/game.h"

namespace tevra {

namespace {

// Blows up buildings with squatters' wiring and strips those that thieves target. due_explosions
// and theft_candidates only list uids; explode and steal make the change and recheck just part of
// the conditions. Both set damaged, and damage_kind then tells repair_cost which price applies:
// empty after an explosion, the kind of theft after a theft.
bool theft_proof_state(BuildingState st) {
    return st == BuildingState::Building || st == BuildingState::Damaged ||
           st == BuildingState::NoRoad || st == BuildingState::NoLink ||
           st == BuildingState::NoWater;
}

bool catches_fire(const catalog::Item& it) {
    return it.cat == Category::House || it.cat == Category::Business;
}

}  // namespace

std::vector<int> Game::due_explosions() const {
    const double t = now();
    std::vector<int> out;
    for (const Building& b : buildings)
        if (b.squat && b.boom_at > 0.0 && t >= b.boom_at) out.push_back(b.uid);
    return out;
}

std::optional<Explosion> Game::explode(int uid) {
    Building* b = get(uid);
    if (!b || b->fund) return std::nullopt;
    // Ends the squat the same way a finished eviction does.
    b->clear_squat();
    b->damaged = true;
    b->damage_kind.clear();
    Explosion res{tr(b->item().name), {uid}};
    building_changed.emit(uid);
    if (count_of("bomberos") == 0) {
        // No fire station: the fire takes the neighbours too.
        for (int other : buildings.uids()) {
            // The exploded building is already in the list, so a limit of 3 leaves room for two
            // neighbours.
            if (static_cast<int>(res.damaged.size()) >= FIRE_DAMAGED) break;
            Building* n = get(other);
            // Fetched again on each pass because handlers of building_changed run inside this loop
            // and could leave an older pointer dangling.
            b = get(uid);
            if (!n || !b || other == uid || n->damaged || n->fund) continue;
            // The gap is always measured from the exploded building, so fire does not travel on
            // from one neighbour to the next.
            if (!catches_fire(n->item()) || footprint_gap(*b, *n) > FIRE_GAP) continue;
            n->damaged = true;
            n->damage_kind.clear();
            res.damaged.push_back(other);
            building_changed.emit(other);
        }
    }
    _stat("explosions");
    mark_dirty();
    _after_change();
    return res;
}

std::vector<int> Game::theft_candidates(const std::string& kind) const {
    const catalog::Theft* theft = catalog::find_theft(kind);
    std::vector<int> out;
    if (!theft) return out;
    const double t = now();
    std::vector<const Building*> stations;
    // A station whose works are unfinished protects nothing yet.
    for (const Building& b : buildings)
        if (b.id == "comisaria" && t >= b.built_at) stations.push_back(&b);
    for (const Building& b : buildings) {
        if (b.damaged || t < b.built_at || !theft->targets_item(b.id)) continue;
        if (theft_proof_state(state_of(b)) || is_guarded(b)) continue;
        const bool watched = std::any_of(stations.begin(), stations.end(), [&](const Building* s) {
            // Measured between footprints, so a large station covers more ground than its origin
            // tile would.
            return footprint_gap(*s, b) <= POLICE_THEFT;
        });
        if (!watched) out.push_back(b.uid);
    }
    return out;
}

bool Game::steal(int uid, const std::string& kind) {
    Building* b = get(uid);
    if (!b || b->damaged || !catalog::find_theft(kind)) return false;
    b->damaged = true;
    b->damage_kind = kind;
    _stat("thefts");
    _announce(building_changed, uid);
    return true;
}

}  // namespace tevra
