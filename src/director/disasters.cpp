// Events that pick buildings: the earthquake, the fire, the squatters and the fund's offer.
#include <cmath>

#include "core/format.h"
#include "core/tr.h"
#include "data/catalog.h"
#include "data/tables.h"
#include "director/director.h"

namespace tevra {

// Chooses which buildings an event strikes and fills in the EventInfo that reports it. Each
// handler gathers candidate uids from game_, draws among them with the director's rng and records
// the outcome; the fund's offer only names a house and a price, while the others may also change
// the game. `_effect` calls them with the id, name and text already set. The fire, the squatters
// and the fund set an empty extra and stop when nothing qualifies, whereas the earthquake still
// reports its magnitude.
void Director::_earthquake(EventInfo& info) {
    const double m = rng.uniform(4.0, 6.2) + game_.level() / 60.0;
    // The cast truncates, so weak quakes can hit nothing: 4.0 at level 0 gives 0.75, hence 0. At
    // level 30 a 5.5 gives 3 + 1 = 4 buildings.
    const auto n = static_cast<std::size_t>(std::max(0.0, (m - 3.5) * 1.5 + game_.level() / 30.0));
    const double prot = protection();
    std::vector<int> cands;
    for (const Building& b : game_.buildings) {
        const Category cat = b.item().cat;
        if (cat != Category::House && cat != Category::Business && cat != Category::Community)
            continue;
        if (b.id == "ayuntamiento" || b.damaged || b.fund) continue;
        cands.push_back(b.uid);
    }
    // Shuffling before the cut gives a random set of distinct buildings. Protection may still
    // spare some of them, so n is an upper limit.
    rng.shuffle(cands);
    if (cands.size() > n) cands.resize(n);
    std::vector<int> damaged;
    for (int uid : cands) {
        // Drawn even without protection, so the sequence does not hinge on the services.
        if (rng.unit() < prot) continue;
        if (game_.damage(uid)) damaged.push_back(uid);
    }
    quake.emit(m, damaged);
    std::string extra =
        strf(trn("Magnitud %.1f: %d edificio dañado.", "Magnitud %.1f: %d edificios dañados.",
                 static_cast<long long>(damaged.size())),
             m, static_cast<int>(damaged.size()));
    // The tiny addition guards the truncation: 0.29 * 100 comes out just under 29 and would
    // otherwise print as 28.
    if (prot > 0.0)
        extra += " " + strf(tr("Tus servicios han evitado un %d %% de los daños."),
                            static_cast<int>(prot * 100.0 + 1e-9));
    info.extra = extra;
    info.magnitude = m;
    info.damaged = damaged;
}

void Director::_fire(EventInfo& info) {
    std::vector<int> cands;
    for (const Building& b : game_.buildings) {
        const Category cat = b.item().cat;
        if ((cat == Category::House || cat == Category::Business) && !b.damaged && !b.fund)
            cands.push_back(b.uid);
    }
    if (cands.empty()) {
        info.extra = "";
        return;
    }
    const int uid = _pick(cands);
    const std::string name = _name_of(uid);
    info.target = uid;
    // One fire station is enough to save the building: the target is reported, but damaged stays
    // empty and the game is left untouched.
    if (_count("bomberos") > 0) {
        info.extra = strf(tr("Los bomberos han apagado el fuego de: %s."), name);
        return;
    }
    game_.damage(uid);
    info.extra = strf(tr("Se ha quemado: %s. Construye un parque de bomberos."), name);
    info.damaged = {uid};
}

// The first list holds candidates that are not Working, the second those that are. `_event_weight`
// uses the same split, so the odds and the choice agree.
std::pair<std::vector<int>, std::vector<int>> Director::_squat_split() const {
    std::pair<std::vector<int>, std::vector<int>> out;
    for (int uid : game_.squat_candidates()) {
        const Building* b = game_.get(uid);
        if (b)
            (game_.state_of(*b) == BuildingState::Working ? out.second : out.first).push_back(uid);
    }
    return out;
}

void Director::_squatters(EventInfo& info) {
    const auto [empty, rented] = _squat_split();
    if (empty.empty() && rented.empty()) {
        info.extra = "";
        return;
    }
    // The draw is made only when both lists hold houses, as the choice needs it.
    const bool take_empty = !empty.empty() && (rented.empty() || rng.unit() < 0.75);
    const int uid = _pick(take_empty ? empty : rented);
    // Taking a Working house is what makes it the fake contract case.
    const bool fake = !take_empty;
    const std::string name = _name_of(uid);
    game_.squat(uid);
    info.extra =
        fake ? strf(tr("El inquilino de %s tenía un contrato falso: es un ocupa y no pagará el "
                       "alquiler. Tócala para desalojarla."),
                    name)
             : strf(tr("Han ocupado: %s. Tócala para desalojarla."), name);
    info.target = uid;
    info.squatted = {uid};
    info.fake = fake;
}

void Director::_fund_offer(EventInfo& info) {
    const std::vector<int> cands = game_.fund_candidates();
    if (cands.empty()) {
        info.extra = "";
        return;
    }
    const int uid = _pick(cands);
    const Building& b = *game_.get(uid);
    const double u = rng.uniform(catalog::FUND.min, catalog::FUND.max);
    // Rounded to whole hundreds: a value of 12340 with a factor of 1.1 gives 13574, offered as
    // 13600.
    const long long price = std::llround(game_.house_value(b) * u / 100.0) * 100;
    info.extra = strf(trn("Ofrece %s moneda por: %s.", "Ofrece %s monedas por: %s.", price),
                      Game::fmt(price), _name_of(uid));
    info.offer = true;
    info.target = uid;
    info.price = price;
}

}  // namespace tevra
