// The 24-hour skip: a stored jump that pulls every building's timers a day forward without
// moving the game clock, and brings a full day of bills.
#include <algorithm>

#include "core/tr.h"
#include "data/catalog.h"
#include "game/game.h"

namespace tevra {

namespace {

// Pulls a timer that is still ahead a day closer, never into the past; true when that
// brings it to now.
bool pull(double& at, double t, double d) {
    if (at <= t) return false;
    at = std::max(t, at - d);
    return at <= t;
}

}  // namespace

bool Game::skip_day() {
    const bool free = debug_skips && platform().debug_build;
    if (!free && _skips < 1) {
        _refuse({Reason::NoSkips});
        return false;
    }
    if (!free && _lux < catalog::SKIP_LUX) {
        _refuse({Reason::Lux});
        return false;
    }
    if (!free) {
        _skips -= 1;
        _lux -= catalog::SKIP_LUX;
    }
    const double d = catalog::SKIP_SECS, t = now();
    for (Building& b : buildings) {
        pull(b.built_at, t, d);
        if (b.item().cat == Category::Landmark) {
            if (!b.damaged) pull(b.ready_at, t, d);
        } else if (b.contract >= 0 && pull(b.ready_at, t, d)) {
            // Finished by the skip: its grace starts now and it pays half the experience.
            b.skipped = true;
        }
        pull(b.evict_at, t, d);
        pull(b.caught_at, t, d);
    }
    _stat("skips");
    // The timers moved: what is cached on the version (the power balance) is read again, so
    // the bills see what the skip finished, as skip_bills() promised.
    ++_version;
    _issue_bills(d);
    _check_evictions();
    mark_dirty();
    play(Sound::LevelUp);
    for (int uid : buildings.uids()) building_changed.emit(uid);
    _after_change();
    return true;
}

}  // namespace tevra
