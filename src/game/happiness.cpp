// How happy the city is, 0 to 100: room in the services, decoration, streets and landmarks
// against damage, squatters, camps, funds, crime and unpaid bills, plus the weather and events.
#include <algorithm>
#include <cmath>

#include "data/catalog.h"
#include "game/game.h"

namespace tevra {

double Game::_happiness_base() const {
    const Stamp key = _stamp();
    if (cache_.happy_base.fresh(key)) return cache_.happy_base.value();
    double h = 50.0;
    const int cap = capacity();
    if (cap > 0) h += std::clamp(static_cast<double>(cap - population()) / cap * 80.0, 0.0, 15.0);
    // One walk over the map for every count the score needs.
    int houses = 0, landmarks = 0, damaged = 0, squatted = 0, camps = 0, funds = 0;
    double bonus = 0.0;
    for (const Building& b : buildings) {
        const Category cat = b.item().cat;
        if (cat == Category::House) {
            ++houses;
            bonus += bonus_of(b);
            if (b.squat) ++squatted;
        } else if (cat == Category::Landmark) {
            ++landmarks;
        } else if (cat == Category::Camp) {
            ++camps;
        }
        if (b.damaged) ++damaged;
        if (b.fund) ++funds;
    }
    if (houses > 0) h += std::min(bonus / houses * 60.0, 20.0);
    const double per_building =
        static_cast<double>(roads.size()) / std::max<std::size_t>(1, buildings.size());
    h += std::min(per_building * 6.0, 8.0);
    h += std::min(2.0 * landmarks, 10.0);
    h -= 6.0 * damaged + 4.0 * squatted + 5.0 * camps;
    h -= std::min(2.0 * funds, 10.0);
    return cache_.happy_base.keep(key, h);
}

int Game::happiness() const {
    // The same sum, term by term, as working the whole score out afresh.
    double h = _happiness_base();
    h -= 20.0 * crime_level();
    h -= std::min(3.0 * overdue_count(), 15.0);
    const Supply s = supply();
    if (s.power_need > 0.0 && s.power >= s.power_need && s.water >= s.water_need) h += 4.0;
    h += _happiness_mod();
    return static_cast<int>(std::clamp(round_i(h), 0LL, 100LL));
}

}  // namespace tevra
