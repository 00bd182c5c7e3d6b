// Shortcuts for trying the game out: money, skips, a level, everything finished or mended.
#include <algorithm>

#include "game/game.h"

namespace tevra {

// Changes the game's state directly, then calls mark_dirty and _after_change in every shortcut.
// Amounts are added as given, so a negative n takes away.
void Game::debug_coins(long long n) {
    _coins += n;
    play(Sound::Cash);
    mark_dirty();
    _after_change();
}

void Game::debug_lux(long long n) {
    _lux += n;
    play(Sound::Cash);
    mark_dirty();
    _after_change();
}

void Game::debug_add_skips(int n) {
    _skips += n;
    mark_dirty();
    _after_change();
}

void Game::debug_level_up() {
    // Adds just what is missing: 500 needed with 420 held gives 80.
    if (!max_level()) add_xp(std::max(1LL, xp_needed() - _xp));
    mark_dirty();
    _after_change();
}

void Game::debug_finish_all() {
    const double t = now();
    for (int uid : buildings.uids()) {
        Building* b = get(uid);
        if (!b) continue;
        if (b->built_at > t) b->built_at = t;
        // Other buildings change only if ready_at lies ahead, so an idle one keeps its 0.0.
        if (b->item().cat == Category::Landmark || b->ready_at > t) b->ready_at = t;
        if (b->evict_at > t) b->evict_at = t;
        building_changed.emit(uid);
    }
    // Runs after the loop, once the eviction times have been brought forward to now.
    _check_evictions();
    play(Sound::LevelUp);
    mark_dirty();
    _after_change();
}

void Game::debug_repair_all() {
    // Camps go in their own pass, before the uids are listed again for mending.
    for (int uid : buildings.uids()) {
        const Building* b = get(uid);
        if (b && is_camp(*b)) _remove_camp(uid);
    }
    for (int uid : buildings.uids()) {
        Building* b = get(uid);
        if (!b) continue;
        b->damage_kind.clear();
        if (!b->damaged && !b->squat) continue;
        b->damaged = false;
        b->clear_squat();
        building_changed.emit(uid);
    }
    mark_dirty();
    _after_change();
}

}  // namespace tevra
