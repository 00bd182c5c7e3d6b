// Experience, level-ups with their rewards and unlocks, and the day-skip progress that every
// level-up adds.
#include <algorithm>
#include <unordered_set>

#include "data/catalog.h"
#include "data/tables.h"
#include "game/game.h"

namespace tevra {

long long Game::xp_needed() const {
    return catalog::xp_to_next(_level);
}

bool Game::max_level() const {
    return _level >= catalog::MAX_LEVEL;
}

int Game::upgrade_level(const std::string& id, int up) {
    return catalog::upgrade_level(id, up);
}

// The first threshold reached wins, so SKIP_TIME has to run from the longest time down; a time
// below them all gains 0. The share is then divided by 1 plus coins over damping: coins equal to
// SKIP_MONEY times the level halve it, and a negative balance counts as 0.
double Game::skip_gain(double took) const {
    double part = 0.0;
    for (const auto& [threshold, share] : catalog::SKIP_TIME) {
        if (took >= threshold) {
            part = share;
            break;
        }
    }
    // Rich players fill the bar more slowly: skips are meant to help those short of money.
    const double damping = catalog::SKIP_MONEY * std::max(1, _level);
    return part / (1.0 + std::max(0.0, static_cast<double>(_coins)) / damping);
}

double Game::skip_progress() const {
    return stat("skip_progress");
}

// Grants at most one skip a call: 0.8 plus a gain of 0.5 makes 1.3, which pays a skip and leaves
// 0.3, or is held at 1.0 while _skips stands at SKIP_MAX.
void Game::_grant_skips() {
    const double t = now();
    const double took = t - stat("level_at");
    stats["level_at"] = t;
    _last_skip_gain = skip_gain(took);
    double p = skip_progress() + _last_skip_gain;
    _last_skip_grant = 0;
    if (p >= 1.0 && _skips < catalog::SKIP_MAX) {
        _skips += 1;
        _last_skip_grant = 1;
        p -= 1.0;
    }
    // While a skip is stored the bar waits full instead of overflowing.
    stats["skip_progress"] = std::min(p, 1.0);
}

std::vector<std::string> Game::_unlocks_at(int lvl) const {
    std::vector<std::string> list;
    for (const auto& it : catalog::ITEMS())
        if (it.level == lvl) list.push_back(it.id);
    // Upgrades are listed only for items already standing in the city, and an id listed above as a
    // new item is not repeated.
    std::unordered_set<std::string> on_map;
    for (const Building& b : buildings) on_map.insert(b.id);
    for (const auto& it : catalog::ITEMS()) {
        if (!on_map.contains(it.id) || !catalog::upgradable(it.id)) continue;
        if (std::find(list.begin(), list.end(), it.id) != list.end()) continue;
        for (int up = 1; up <= catalog::MAX_UPGRADE; ++up) {
            if (catalog::upgrade_level(it.id, up) == lvl) {
                list.push_back(it.id);
                break;
            }
        }
    }
    return list;
}

void Game::add_xp(long long n) {
    if (n <= 0 || max_level()) return;
    _xp += n;
    while (!max_level() && _xp >= xp_needed()) {
        // Taken off before _level rises, since xp_needed() reads the level; the surplus counts
        // towards the next one.
        _xp -= xp_needed();
        _level += 1;
        _lux += 1;
        _coins += 200LL * _level;
        // Runs after the reward, so the new level and coins already weigh on the gain.
        _grant_skips();
        const std::vector<std::string> unlocked_ids = _unlocks_at(_level);
        play(Sound::LevelUp);
        level_up.emit(_level, unlocked_ids);
    }
    if (max_level()) _xp = 0;
    mark_dirty();
}

}  // namespace tevra
