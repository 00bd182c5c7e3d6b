// The vulture fund: it buys a house for more than it is worth and holds it for ten game years,
// after which the player may buy it back.
#include <algorithm>

#include "core/format.h"
#include "core/tr.h"
#include "data/catalog.h"
#include "data/tables.h"
#include "game/game.h"

namespace tevra {

bool Game::_fund_candidate(const Building& b) const {
    if (b.squat || b.fund || b.damaged || now() < b.built_at) return false;
    if (b.item().cat != Category::House) return false;
    const BuildingState st = state_of(b);
    return st == BuildingState::Idle || st == BuildingState::Working || st == BuildingState::Ready;
}

std::vector<int> Game::fund_candidates() const {
    std::vector<int> out;
    for (const Building& b : buildings)
        if (_fund_candidate(b)) out.push_back(b.uid);
    return out;
}

double Game::house_value(const Building& b) const {
    const catalog::Item& it = b.item();
    return (static_cast<double>(it.cost) + it.lux * 1000.0) * (1.0 + 0.5 * b.up);
}

bool Game::sell_to_fund(int uid, long long price) {
    Building* b = get(uid);
    // The offer may have waited in a dialog while the house changed.
    if (!b || !_fund_candidate(*b)) {
        _refuse({Reason::FundGone});
        return false;
    }
    _coins += price;
    b->fund = true;
    b->fund_price = static_cast<double>(price);
    b->fund_until = now() + YEAR_SECS * catalog::FUND.years;
    // Rent not yet collected goes with the house.
    b->contract = -1;
    b->ready_at = 0.0;
    b->skipped = false;
    _stat("funds");
    _announce(building_changed, uid, Sound::Cash);
    return true;
}

int Game::fund_count() const {
    int n = 0;
    for (const Building& b : buildings) n += b.fund;
    return n;
}

double Game::fund_left(const Building& b) const {
    return b.fund ? std::max(0.0, b.fund_until - now()) : 0.0;
}

long long Game::expropriate_cost(int uid) const {
    const Building* b = get(uid);
    return b ? round_to_tens(house_value(*b)) : 0;
}

bool Game::expropriate(int uid) {
    Building* b = get(uid);
    if (!b || !b->fund) return false;
    if (now() < b->fund_until) {
        _refuse({Reason::FundYears});
        return false;
    }
    const long long cost = expropriate_cost(uid);
    if (_coins < cost) {
        _refuse({Reason::Coins});
        return false;
    }
    _coins -= cost;
    b->fund = false;
    b->fund_until = 0.0;
    b->fund_price = 0.0;
    _stat("expropriations");
    _announce(building_changed, uid, Sound::Build);
    return true;
}

}  // namespace tevra
