// Contracts and income: what a building pays, collecting it, signing and cancelling
// contracts one by one or over an area, and finishing a timer for Morenetes.
#include <cmath>

#include "core/format.h"
#include "core/tr.h"
#include "data/catalog.h"
#include "data/tables.h"
#include "game/game.h"

namespace tevra {

namespace {

// Turns a building's state and contract into coins and xp, with one formula, income_with, behind
// both the income of a standing building and the quote for a catalogue item. A contract runs from
// Idle through _sign, which takes the coins and sets ready_at, to collect, which pays and clears
// it; landmarks skip contracts and restart their own cycle. sign_area runs collect and _sign
// building by building, so coins just collected can pay for the signings that follow.
bool is_collectable(BuildingState state) {
    return state == BuildingState::Ready || state == BuildingState::Expired;
}

constexpr double SPEED_UP_SECS = 1800.0;  // one Moreneta per started half hour

}  // namespace

namespace {

// The income formula once the building's own factor f is known.
long long income_with(const catalog::Item& it, const catalog::Contract* c, double f) {
    // Tested before the contract, because a landmark pays its rent per collection and has none.
    if (it.cat == Category::Landmark) return round_i(static_cast<double>(it.rent) * f);
    if (!c) return 0;
    if (it.cat == Category::House) {
        if (it.cycle <= 0) return 0;
        // Rent covers one cycle, so a contract pays it in proportion to its length: rent 100,
        // cycle 600, secs 1800, rate 1 and f 1 give 300.
        return round_i(static_cast<double>(it.rent) / it.cycle * c->secs * c->rate * f);
    }
    // Base is the yield of 300 seconds: base 50 over 3600 seconds at brate 1 and f 1 gives 600.
    return round_i(static_cast<double>(it.base) / 300.0 * c->secs * c->brate * f);
}

bool earns(const catalog::Item& it) {
    return it.cat == Category::House || it.cat == Category::Business ||
           it.cat == Category::Landmark;
}

}  // namespace

// A negative contract means the one the building holds; any other value prices that contract
// without signing it.
long long Game::income_of(const Building& b, int contract) const {
    const catalog::Item& it = b.item();
    if (!earns(it)) return 0;
    double f = (1.0 + bonus_of(b)) * (1.0 + 0.3 * b.up) * _income_mult(it.cat);
    // crime_of stays within 0 to 1, so crime costs at most 30%: at 0.5 the factor is 0.85.
    if (it.cat != Category::Landmark) f *= 1.0 - 0.3 * crime_of(b);
    return income_with(it, contract_at(contract >= 0 ? contract : b.contract), f);
}

// An unknown id gives 0 before the catalogue is asked for it. No building is involved, so bonuses
// and crime stay out of the quote.
long long Game::item_income(const std::string& id, int contract) const {
    if (!catalog::exists(id)) return 0;
    const catalog::Item& it = catalog::item(id);
    if (!earns(it)) return 0;
    return income_with(it, contract_at(contract), _income_mult(it.cat));
}

std::vector<int> Game::collectable() const {
    std::vector<int> out;
    for (const Building& b : buildings)
        if (is_collectable(state_of(b))) out.push_back(b.uid);
    return out;
}

// Returns nullopt, changing nothing, for an unknown uid or a building with nothing to collect.
// With quiet only the coin sound is dropped; the signal and _after_change still run.
std::optional<Collected> Game::collect(int uid, bool quiet) {
    Building* b = get(uid);
    if (!b) return std::nullopt;
    const BuildingState state = state_of(*b);
    if (!is_collectable(state)) return std::nullopt;
    if (state == BuildingState::Expired) _stat("expired");
    const catalog::Item& it = b->item();
    // Must be read before b->contract is cleared below, since income_of prices the contract the
    // building holds.
    const long long gain = income_of(*b);
    long long xp_gain = 0;
    if (it.cat == Category::Landmark) {
        // Integer division would give small landmarks nothing: xp 50 yields 2, but xp 10 yields 0
        // and is raised to 1.
        xp_gain = std::max(1, it.xp / 20);
        // The next cycle starts now, so at most one cycle's income is ever waiting.
        b->ready_at = now() + it.cycle;
        _stat("tourists");
    } else {
        const catalog::Contract* c = contract_at(b->contract);
        xp_gain = (c ? c->xp : 0) + it.xp / 10;
        // Skipped work earns half, rounded down: contract xp 7 plus 45 / 10 makes 11, then 5. The
        // flag is reset so the next contract earns in full.
        if (b->skipped) {
            xp_gain /= 2;
            b->skipped = false;
        }
        b->contract = -1;
        b->ready_at = 0.0;
        _stat(it.cat == Category::House ? "rent" : "profits");
    }
    _stat("collects");
    _stat("income_acc", gain);
    _history.add_income(now(), gain);
    _coins += gain;
    mark_dirty();
    if (!quiet) play(Sound::Coin);
    // The multiplier comes after the halving, and the result is both granted and returned, so
    // sign_area's total includes it.
    xp_gain = round_i(static_cast<double>(xp_gain) * _xp_mult());
    add_xp(xp_gain);
    building_changed.emit(uid);
    _after_change();
    return Collected{gain, xp_gain};
}

// Only a lack of coins is reported through _refuse; a bad uid, a bad index or a building that is
// not Idle just returns false.
bool Game::start_contract(int uid, int idx) {
    Building* b = get(uid);
    if (!b || !contract_at(idx) || state_of(*b) != BuildingState::Idle) return false;
    if (_coins < contract_cost(*b, idx)) {
        _refuse({Reason::Coins});
        return false;
    }
    if (!_sign(*b, idx)) return false;
    play(Sound::Click);
    _after_change();
    return true;
}

// Does not check the balance: callers must compare _coins with contract_cost first, or it could go
// negative. Sound and _after_change are also theirs, so that sign_area can do them once for all
// its signings.
bool Game::_sign(Building& b, int idx) {
    const catalog::Contract* c = contract_at(idx);
    if (!c || state_of(b) != BuildingState::Idle) return false;
    _coins -= contract_cost(b, idx);
    b.contract = idx;
    b.ready_at = now() + c->secs;
    _stat("contracts");
    mark_dirty();
    building_changed.emit(b.uid);
    return true;
}

// _coins is not touched, so the price paid in _sign is not returned. Clearing skipped keeps the
// halved xp from passing to the next contract.
bool Game::cancel_contract(int uid) {
    Building* b = get(uid);
    if (!b || state_of(*b) != BuildingState::Working) return false;
    b->contract = -1;
    b->ready_at = 0.0;
    b->skipped = false;
    _stat("cancelled");
    _announce(building_changed, uid, Sound::Pop);
    return true;
}

std::vector<int> Game::area_uids(Tile center) const {
    constexpr int half = catalog::CONTRACT_AREA / 2;
    // Both ends are inclusive. Around x 10, a side of 5 spans 8 to 12, while an even side of 4
    // spans 8 to 11, reaching further on the low side.
    const int x0 = center.x - half, x1 = center.x + catalog::CONTRACT_AREA - half - 1;
    const int z0 = center.z - half, z1 = center.z + catalog::CONTRACT_AREA - half - 1;
    std::vector<int> out;
    for (const Building& b : buildings) {
        const catalog::Item& it = b.item();
        if (it.cat != Category::House && it.cat != Category::Business) continue;
        const auto [fx, fz] = catalog::footprint(b.item(), b.rot);
        // One shared tile is enough: a building at x 6 that is 3 wide covers 6 to 8 and touches an
        // area starting at 8.
        if (b.x <= x1 && b.x + fx - 1 >= x0 && b.z <= z1 && b.z + fz - 1 >= z0)
            out.push_back(b.uid);
    }
    return out;
}

AreaSigning Game::sign_area(Tile center, int idx) {
    AreaSigning res;
    if (!contract_at(idx)) return res;
    bool collected = false;
    for (int uid : area_uids(center)) {
        // The uids were gathered before the loop and collect emits signals on the way, so each
        // building is looked up afresh.
        Building* b = get(uid);
        if (!b) continue;
        if (is_collectable(state_of(*b))) {
            if (const auto got = collect(uid, true)) {
                res.coins += got->coins;
                res.xp += got->xp;
                collected = true;
            }
        }
        // The state is read again because a building collected just above can now be Idle and take
        // the new contract in the same pass.
        if (state_of(*b) != BuildingState::Idle) continue;
        if (_coins < contract_cost(*b, idx)) {
            res.poor = true;
            // Goes on rather than stopping, as the cost depends on the building and a later one
            // may be affordable.
            continue;
        }
        if (_sign(*b, idx)) {
            ++res.signed_count;
            res.uids.push_back(uid);
        }
    }
    if (res.signed_count > 0) _stat("area_signs");
    if (res.signed_count > 0 || collected) {
        play(res.coins > 0 ? Sound::Cash : Sound::Click);
        _after_change();
    }
    return res;
}

long long Game::speed_up_cost(int uid) const {
    const Building* b = get(uid);
    if (!b) return 0;
    const BuildingState state = state_of(*b);
    if (state != BuildingState::Building && state != BuildingState::Working &&
        state != BuildingState::Waiting)
        return 0;
    // Starts of half hours count in full: 4000 seconds cost 3. The minimum of 1 keeps 0 free to
    // mean that there is nothing to speed up, which speed_up relies on.
    return std::max(1LL, static_cast<long long>(std::ceil(seconds_left(*b) / SPEED_UP_SECS)));
}

bool Game::speed_up(int uid) {
    const long long cost = speed_up_cost(uid);
    if (cost == 0) return false;
    if (_lux < cost) {
        _refuse({Reason::Lux});
        return false;
    }
    // A cost above 0 proves the building exists, so the pointer can be dereferenced.
    Building& b = *get(uid);
    _lux -= cost;
    const double t = now();
    if (t < b.built_at) {
        // Only the works finish; a landmark's first cycle starts at completion.
        if (b.item().cat == Category::Landmark) b.ready_at = t + (b.ready_at - b.built_at);
        // Set last, because the shift above needs the old built_at: at t 100, with built_at 400
        // and ready_at 1000, a landmark becomes ready at 700.
        b.built_at = t;
    } else {
        // b.skipped is not set here, so paying does not itself halve the xp in collect.
        b.ready_at = t;
    }
    _announce(building_changed, uid, Sound::Cash);
    return true;
}

}  // namespace tevra
