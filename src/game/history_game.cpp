// The figures a history point takes from the city.
#include <algorithm>
#include <cmath>

#include "game/game.h"

namespace tevra {

namespace {

// Production over need in percent; a city that needs nothing is fully supplied.
long long supplied(double have, double need) {
    if (need <= 0.0) return 100;
    return std::clamp<long long>(std::llround(100.0 * have / need), 0, 999);
}

}  // namespace

HistoryPoint Game::history_point() const {
    HistoryPoint p;
    const double t = now();
    p.t = std::round(t);
    p[Figure::Coins] = _coins;
    p[Figure::Lux] = _lux;
    p[Figure::Population] = population();
    p[Figure::Capacity] = capacity();
    p[Figure::Income] = _history.income_last_hour(t);
    p[Figure::Happiness] = happiness();
    p[Figure::Crime] = std::llround(100.0 * crime_level());
    p[Figure::Level] = _level;
    p[Figure::Xp] = _xp;
    p[Figure::Buildings] = static_cast<long long>(buildings.size());
    const Supply s = supply();
    p[Figure::Power] = supplied(s.power, s.power_need);
    p[Figure::Water] = supplied(s.water, s.water_need);
    return p;
}

bool Game::record_history() {
    if (!_history.due(now())) return false;
    if (!_history.add(history_point())) return false;
    mark_dirty();
    return true;
}

}  // namespace tevra
