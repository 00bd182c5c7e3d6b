// City events: which may happen now and how likely, the draw, and making one happen.
#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "core/format.h"
#include "core/tr.h"
#include "data/catalog.h"
#include "data/tables.h"
#include "data/weather_events.h"
#include "director/director.h"

namespace tevra {

namespace {

// Decides which city events may happen, draws one and carries it out. `event_weights` weighs the
// catalog events open at this level, `choose_event` draws from them, and `trigger` runs the
// effect, updates the shared state and tells the listeners. That state feeds back into later
// draws: a running event is left out, last_good shifts the odds between good and bad, and
// calm_since restarts the tension that `think` checks before drawing. The heartbeat also ends
// events whose time is up, and triggers bribe raids and explosions directly on given buildings.
constexpr std::array<std::string_view, 8> SCARY{
    "terremoto", "incendio", "explosion", "robo", "atraco", "anticorrupcion", "cobre", "placas"};

bool scary(std::string_view id) {
    return std::find(SCARY.begin(), SCARY.end(), id) != SCARY.end();
}

// What a theft took; a theft that finds nothing to take says so rather than "0 monedas".
std::string taken_text(long long coins) {
    if (coins <= 0) return tr("No se han llevado nada.");
    return strf(trn("Se han llevado %s moneda.", "Se han llevado %s monedas.", coins),
                Game::fmt(coins));
}

}  // namespace

void Director::_end_events() {
    const double t = now();
    // The ids are collected first because erasing inside the loop over the map would invalidate
    // its iterator.
    std::vector<std::string> ended;
    for (const auto& [id, until] : events)
        if (t >= until) ended.push_back(id);
    for (const std::string& id : ended) {
        // Erased before the signal, so a listener that asks `event_left` already gets 0.
        events.erase(id);
        event_ended.emit(id);
        _changed();
    }
}

void Director::_heartbeat_events() {
    // These two need a particular building, so they carry its uid as target and skip the weighted
    // draw.
    for (int uid : game_.caught_bribes()) trigger("anticorrupcion", uid);
    for (int uid : game_.due_explosions()) trigger("explosion", uid);
}

double Director::event_left(const std::string& id) const {
    const auto it = events.find(id);
    return it == events.end() ? 0.0 : std::max(0.0, it->second - now());
}

std::vector<std::pair<std::string, double>> Director::event_weights() const {
    std::vector<std::pair<std::string, double>> out;
    const DrawInputs in{happy_ / 100.0, game_.crime_total(), game_.wealth_crime()};
    for (const catalog::Event& e : catalog::EVENTS) {
        const std::string id(e.id);
        if (game_.level() < e.level || has_event(id)) continue;
        double x = _event_weight(id, in);
        if (!e.good) {
            // The factors multiply. A fire in a storm starts at 1.5; after another bad event and
            // with few coins it drops to 1.5 * 0.35 * 0.3 = 0.1575.
            if (!last_good) x *= 0.35;
            if (game_.coins() < 500LL * game_.level())
                x *= 0.3;
            else if (game_.coins() > 200000LL * game_.level())
                x *= 1.5;
        } else if (last_good) {
            x *= 0.6;
        }
        // Zero weights are left out, so an empty list means that nothing can happen now.
        if (x > 0.0) out.emplace_back(id, x);
    }
    return out;
}

double Director::_event_weight(const std::string& id, const DrawInputs& in) const {
    const double h = in.happy, crime = in.crime;
    // The weight jumps rather than growing from zero: at a bubble of 0.35 it is already 4 * 0.1225
    // = 0.49.
    if (id == "crisis") return bubble < 0.35 ? 0.0 : 4.0 * bubble * bubble;
    if (id == "terremoto") return 1.2 * seismic_risk();
    if (id == "incendio")
        return weather_ == WeatherId::Heat || weather_ == WeatherId::Storm ? 1.5 : 0.5;
    if (id == "boom") return 0.6 * _count_cat(Category::Landmark) * (0.5 + h);
    if (id == "fiesta") return 1.5 * h;
    if (id == "inversor") return 0.3 + 0.6 * h;
    if (id == "ocupas") {
        const auto [empty, rented] = _squat_split();
        if (empty.empty() && rented.empty()) return 0.0;
        const auto e = static_cast<double>(empty.size()), r = static_cast<double>(rented.size());
        // Houses count for at most 2 and crime comes on top. With 3 empty, 8 rented, crime 0.2 and
        // one comisaria: (1.2 + 0.4 + 0.3) / 1.5, about 1.27.
        return (std::min(2.0, 0.4 * e + 0.05 * r) + 1.5 * crime) /
               (1.0 + 0.5 * _count("comisaria") + _count("carcel"));
    }
    if (id == "robo") return 2.5 * crime;
    if (id == "atraco") return 4.0 * in.wealth;
    if (id == "fondo") return game_.fund_candidates().size() < 3 ? 0.0 : 0.3 + bubble;
    if (id == "cobre" || id == "placas") {
        const double n = static_cast<double>(game_.theft_candidates(id).size());
        // Five candidates already reach the cap of 1.2; crime of 0.5 then doubles it.
        return std::min(1.2, 0.25 * n) * (1.0 + 2.0 * crime);
    }
    if (id == "campamento") {
        if (game_.camp_count() >= catalog::CAMPS.max) return 0.0;
        const double spots = static_cast<double>(game_.camp_spots().size());
        // The free spots stop adding weight at 48, where 48 / 40 reaches 1.2.
        return std::min(1.2, spots / 40.0) / (1.0 + 0.3 * _count("comisaria"));
    }
    return 0.0;  // explosions and raids come from the heartbeat only
}

std::string Director::choose_event() {
    const auto weights = event_weights();
    if (weights.empty()) return "";
    return rng.weighted(weights);
}

// Neither the level nor a running copy is checked here; only `event_weights` does that, which lets
// storms light fires below the fire's level. An unknown id returns an empty record and changes
// nothing.
EventInfo Director::trigger(const std::string& id, int target) {
    const catalog::Event* e = catalog::find_event(id);
    if (!e) return {};
    EventInfo info{.id = id, .name = e->name, .text = tr(e->text)};
    _effect(id, target, info);
    const double t = now();
    // Triggering an event that is still running restarts its time. Events without a duration never
    // enter the map.
    if (e->secs > 0) events[id] = t + e->secs;
    if (scary(id)) scare_until = t + SCARE_SECS;
    // Good events reset the calm too, so tension falls to zero after whatever happens.
    calm_since = t;
    last_good = e->good;
    history.push_back({id, t});
    if (history.size() > HISTORY_MAX)
        history.erase(history.begin(), history.end() - static_cast<long>(HISTORY_MAX));
    game_.mark_dirty();
    // Emitted once the effect and the state are complete, so listeners see the finished record.
    event_started.emit(id, info);
    _changed();
    return info;
}

// The list must not be empty, or the upper bound would be -1; callers return early when they have
// no candidates.
int Director::_pick(const std::vector<int>& uids) {
    return uids[static_cast<std::size_t>(rng.range(0, static_cast<long long>(uids.size()) - 1))];
}

// Ids without a branch, such as boom and fiesta, leave extra unset; what they do comes from being
// listed in events while they last.
void Director::_effect(const std::string& id, int target, EventInfo& info) {
    if (id == "terremoto") {
        _earthquake(info);
        last_quake = now();
    } else if (id == "incendio") {
        _fire(info);
    } else if (id == "inversor") {
        const double u = rng.uniform(1.0, 2.0);
        // Rounded to whole hundreds: level 10 with u = 1.234 gives 18510, so the gift is 18500.
        const long long gift = std::llround(1500.0 * game_.level() * u / 100.0) * 100;
        game_.gift(gift);
        game_.play(Sound::Cash);
        info.extra = strf(trn("Te ha regalado %s moneda.", "Te ha regalado %s monedas.", gift),
                          Game::fmt(gift));
    } else if (id == "crisis") {
        // With the bubble at zero, another crisis has no weight until it grows back to 0.35.
        bubble = 0.0;
    } else if (id == "ocupas") {
        _squatters(info);
    } else if (id == "fondo") {
        _fund_offer(info);
    } else if (id == "robo") {
        if (game_.coins() > 0) {
            const long long stolen = game_.rob(rng.uniform(0.03, 0.08));
            info.extra = taken_text(stolen);
        }
    } else if (id == "atraco") {
        const long long taken = game_.heist(rng.uniform(0.15, 0.3));
        info.extra = taken_text(taken);
    } else if (id == "explosion") {
        if (auto r = game_.explode(target)) {
            std::string extra = strf(tr("Ha explotado: %s."), r->name);
            // The list counts the exploded building itself, so three entries are reported as two
            // neighbours.
            if (r->damaged.size() > 1)
                extra += " " + strf(trn("El fuego ha dañado %d edificio de al lado: construye un "
                                        "parque de bomberos.",
                                        "El fuego ha dañado %d edificios de al lado: construye un "
                                        "parque de bomberos.",
                                        static_cast<long long>(r->damaged.size() - 1)),
                                    static_cast<int>(r->damaged.size() - 1));
            info.extra = extra;
            info.damaged = r->damaged;
            info.target = target;
        }
    } else if (id == "cobre" || id == "placas") {
        _theft(id, target, info);
    } else if (id == "campamento") {
        // A uid of 0 means no camp appeared, and target keeps its 0.
        if (const int uid = game_.spawn_camp()) info.target = uid;
    } else if (id == "anticorrupcion") {
        if (auto r = game_.punish_bribe(target))
            info.extra = strf(trn("Han derribado: %s. Multa: %s moneda.",
                                  "Han derribado: %s. Multa: %s monedas.", r->fine),
                              r->name, Game::fmt(r->fine));
    }
}

void Director::_theft(const std::string& id, int target, EventInfo& info) {
    const std::vector<int> cands = game_.theft_candidates(id);
    if (cands.empty()) return;
    // A requested target is used only if it is a candidate for this kind of theft; otherwise the
    // victim is drawn.
    const bool listed = std::find(cands.begin(), cands.end(), target) != cands.end();
    const int uid = listed ? target : _pick(cands);
    const std::string name = _name_of(uid);
    game_.steal(uid, id);
    info.extra = strf(tr("Le ha tocado a: %s."), name);
    info.target = uid;
    info.damaged = {uid};
}

}  // namespace tevra
