// The councillor who finishes a construction at once for a bribe, and the police who may find
// out: demolition and a fine that can leave the coins below zero.
#include <algorithm>

#include "core/format.h"
#include "core/tr.h"
#include "data/catalog.h"
#include "data/tables.h"
#include "game/game.h"

namespace tevra {

// Right after a purchase: a long enough construction at a high enough level may bring an offer.
void Game::_maybe_offer_bribe(int uid) {
    const auto& br = catalog::BRIBE;
    const Building* b = get(uid);
    if (!b || b->item().build < br.min_build || _level < br.level) return;
    if (_rng.unit() < bribe_offer_chance()) bribe_offer.emit(uid);
}

double Game::bribe_offer_chance() const {
    const auto& br = catalog::BRIBE;
    // A councillor who brings a gift tries harder.
    if (bribe_lux() == 0) return _bribe_chance;
    return std::min(1.0, _bribe_chance * br.low_chance / br.chance);
}

int Game::bribe_lux() const {
    if (_lux <= 0) return 2;
    return _lux < catalog::BRIBE.low_lux ? 1 : 0;
}

long long Game::bribe_cost(int uid) const {
    const Building* b = get(uid);
    if (!b) return 0;
    const catalog::Item& it = b->item();
    const double value = static_cast<double>(it.cost) + it.lux * 1000.0;
    return std::max(catalog::BRIBE.min, round_to_tens(value * catalog::BRIBE.share));
}

double Game::bribe_risk() const {
    const auto& br = catalog::BRIBE;
    return std::min(br.max_risk, br.risk + br.risk_police * count_of("comisaria") +
                                     br.risk_court * count_of("juzgados") +
                                     br.risk_jail * count_of("carcel"));
}

bool Game::accept_bribe(int uid) {
    Building* b = get(uid);
    if (!b || is_built(*b)) return false;
    const long long cost = bribe_cost(uid);
    if (_coins < cost) {
        _refuse({Reason::Coins});
        return false;
    }
    _coins -= cost;
    const int gift = bribe_lux();
    if (gift > 0) {
        _lux += gift;
        _stat("bribe_lux", gift);
        toast.emit(strf(trn("El concejal te pasa %d Moreneta por debajo de la mesa",
                            "El concejal te pasa %d Morenetes por debajo de la mesa", gift),
                        gift));
    }
    const double t = now();
    // A landmark's first visit cycle keeps its length from the new completion.
    if (b->item().cat == Category::Landmark) b->ready_at = t + (b->ready_at - b->built_at);
    b->built_at = t;
    b->bribe = static_cast<double>(cost);
    const auto& br = catalog::BRIBE;
    if (_rng.chance(bribe_risk())) b->caught_at = t + _rng.uniform(br.catch_min, br.catch_max);
    _stat("bribes");
    _announce(building_changed, uid, Sound::Cash);
    return true;
}

std::vector<int> Game::caught_bribes() const {
    const double t = now();
    std::vector<int> out;
    for (const Building& b : buildings)
        if (b.bribe > 0.0 && b.caught_at > 0.0 && t >= b.caught_at) out.push_back(b.uid);
    return out;
}

std::optional<BribeFine> Game::punish_bribe(int uid) {
    const Building* b = get(uid);
    // Nothing to punish on a building that was never bribed.
    if (!b || b->bribe <= 0.0) return std::nullopt;
    BribeFine res{tr(b->item().name), round_to_tens(b->bribe * catalog::BRIBE.fine)};
    // The one charge allowed to take the coins below zero.
    _coins -= res.fine;
    _remove(uid);
    _stat("caught");
    building_removed.emit(uid);
    _after_change();
    return res;
}

}  // namespace tevra
