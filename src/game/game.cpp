// Start of Game and its per-frame timers.
#include "game/game.h"

#include <algorithm>
#include <cmath>

#include "core/fs.h"
#include "core/tr.h"

namespace tevra {

namespace {

constexpr double SAVE_AFTER = 5.0;       // seconds between a change and its save
constexpr double EVICTION_EVERY = 1.0;   // seconds between eviction checks
constexpr double SAVE_RETRY_MAX = 60.0;  // longest pause between retries of a failed save

Random seeded(const std::optional<std::uint64_t>& seed) {
    return seed ? Random(*seed) : Random::from_entropy();
}

}  // namespace

Game::Game(GameEnv env)
    : _rng(seeded(env.seed)),
      env_(std::move(env)),
      sfx_rng_(env_.seed ? Random(*env_.seed ^ 0x5f5f5f5full) : Random::from_entropy()) {
    _start();
}

void Game::_start() {
    make_dirs(env_.data_dir);
    _remove_stale_temp_files();
    _load_sounds();
    _load_device();
    apply_volumes();
    if (!load_game()) new_game();
    update_music();
    if (!locale.empty()) set_locale(locale);
}

void Game::update(double dt) {
    _evict_timer += dt;
    if (_evict_timer >= EVICTION_EVERY) {
        _evict_timer = 0.0;
        _check_evictions();
    }
    if (_history.due(now())) record_history();
    _save_timer += dt;
    if (_dirty && _save_timer > save_retry_after()) save_game();
}

// 5 s after a change; after failed writes 10, 20, 40 s and then once a minute, so a full
// disk is not hammered every few seconds.
double Game::save_retry_after() const {
    if (_save_failures <= 0) return SAVE_AFTER;
    return std::min(SAVE_RETRY_MAX, SAVE_AFTER * std::pow(2.0, std::min(_save_failures, 8)));
}

void Game::end_frame() {
    if (_deferred_toasts.empty()) return;
    const auto pending = std::move(_deferred_toasts);
    _deferred_toasts.clear();
    for (const auto& text : pending) toast.emit(text);
}

void Game::save_now_if_dirty() {
    if (_dirty) save_game();
}

void Game::_refuse(Refusal why) {
    toast.emit(why.message());
    play(Sound::Error);
}

void Game::_toast_later(const std::string& text) {
    _deferred_toasts.push_back(text);
}

void Game::log(const std::string& line) const {
    if (env_.log) env_.log(line);
}

void Game::log_failure(const std::string& line) {
    const std::string out = _repeats.note(line, env_.clock.steady_now());
    if (!out.empty()) log(out);
}

void Game::end_failure(const std::string& line) {
    const std::string out = _repeats.end(line);
    if (!out.empty()) log(out);
}

}  // namespace tevra
