// Power and water: what the producers give in the current weather against what the city
// uses, the running costs per hour that follow from it, and the income tax rate.
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "data/catalog.h"
#include "data/weather_events.h"
#include "game/game.h"

namespace tevra {

namespace {

// What a building is worth for maintenance and services.
double value_of(const catalog::Item& it, int up) {
    return (static_cast<double>(it.cost) + it.lux * 1000.0) * (1.0 + 0.5 * up);
}

struct Use {
    double power = 0.0, water = 0.0;
};

// Consumption of a catalogue entry, looked up by its place in the catalogue: the balance walks
// the whole map twice a second, and one lookup by id per building is plenty.
const Use& use_of(const catalog::Item& it) {
    static const std::vector<Use> uses = [] {
        std::vector<Use> out;
        for (const catalog::Item& i : catalog::ITEMS())
            out.push_back({catalog::power_use(i), catalog::water_use(i)});
        return out;
    }();
    static const Use none;
    const auto& items = catalog::ITEMS();
    const std::less<const catalog::Item*> before;
    if (before(&it, items.data()) || !before(&it, items.data() + items.size())) return none;
    return uses[static_cast<std::size_t>(&it - items.data())];
}

}  // namespace

Supply Game::supply() const {
    const double t = now();
    const WeatherId weather = _weather();
    auto key = std::make_tuple(_stamp(), static_cast<long long>(std::floor(t * 2.0)), weather);
    if (cache_.supply.fresh(key)) return cache_.supply.value();
    return cache_.supply.keep(key, _balance(0.0));
}

Supply Game::_balance(double ahead) const {
    const double t = now() + ahead;
    const WeatherId weather = _weather();
    const double sun = catalog::weather_factor(catalog::SOLAR_WEATHER, weather);
    const double rain = catalog::weather_factor(catalog::RAIN_WEATHER, weather);
    Supply s;
    for (const Building& b : buildings) {
        if (t < b.built_at) continue;
        const catalog::Item& it = b.item();
        const Use& use = use_of(it);
        s.power_need += use.power;
        s.water_need += use.water;
        if ((it.power <= 0.0 && it.water <= 0.0) || b.damaged || !works(b)) continue;
        const double up = 1.0 + 0.25 * b.up;
        // A reservoir's turbines run on the river, not on the sun.
        s.power += it.power * (it.shore ? 1.0 : sun) * up;
        s.water += it.water * rain * up;
    }
    return s;
}

HourlyCosts Game::costs_per_hour() const {
    return _costs(supply());
}

HourlyCosts Game::_costs(const Supply& s) const {
    const double k = 1.0 + 0.15 * _level;
    HourlyCosts c;
    c.luz = std::max(0.0, s.power_need - s.power) * catalog::SUPPLY_PRICE.power * k;
    c.agua = std::max(0.0, s.water_need - s.water) * catalog::SUPPLY_PRICE.water * k;
    double all = 0.0, community = 0.0;
    for (const Building& b : buildings) {
        if (b.fund) continue;
        const catalog::Item& it = b.item();
        if (it.cat == Category::Deco || it.cat == Category::Camp) continue;
        const double v = value_of(it, b.up);
        all += v;
        if (it.cat == Category::Community) community += v;
    }
    c.mantenimiento = MAINT_RATE * all;
    c.servicios = SERVICE_PER_RESIDENT * population() + SERVICE_RATE * community;
    return c;
}

long long Game::bill_per_hour() const {
    const HourlyCosts c = costs_per_hour();
    return round_i(c.luz + c.agua);
}

double Game::tax_rate() const {
    const auto& t = catalog::TAX;
    const double r =
        t.min + t.per_level * _level + t.per_level_hi * std::max(0, _level - t.hi_from);
    return std::clamp(r, t.min, t.max);
}

}  // namespace tevra
