// The director's heartbeat: a tick every second of frame time, a think every 20 s of ticks.
#include <algorithm>

#include "data/tables.h"
#include "director/director.h"

namespace tevra {

Director::Director(DirectorEnv env)
    : real_enabled(env.real_enabled),
      rng(env.seed ? Random(*env.seed) : Random::from_entropy()),
      game_(env.game),
      clock_(env.clock),
      http_(env.http),
      host_(env.forecast_host.empty() ? _read_host(env.game) : env.forecast_host) {
    from_dict(game_.director_data());
    added_ = game_.building_added.connect([this](int uid) { _on_building_added(uid); });
    game_.director = this;
    tick();
}

Director::~Director() {
    *alive_ = false;
    if (game_.director == this) game_.director = nullptr;
}

void Director::update(double dt) {
    beat_ += dt;
    if (beat_ < 1.0) return;
    // The excess over a second is dropped: a long stall costs time, never a burst of ticks.
    think_ += beat_;
    beat_ = 0.0;
    tick();
    if (think_ >= THINK_SECS) {
        think_ = 0.0;
        if (active) think();
    }
}

void Director::tick() {
    if (now() >= weather_until) _advance_weather();
    if (real_enabled) {
        poll_ -= 1.0;
        if (poll_ <= 0.0) fetch_real_weather();
    }
    _end_events();
    happy_ = std::clamp(game_.happiness(), 0, 100);
    if (active) {
        game_.charge_bills();
        _heartbeat_events();
    }
}

void Director::think() {
    _update_bubble();
    if (game_.level() < 3) return;
    // Storms light fires on their own, below the fire's level and regardless of the calm.
    if (weather_ == WeatherId::Storm && rng.unit() < 0.04) {
        trigger("incendio");
        return;
    }
    const double p = std::clamp((tension() - 0.8) * 0.25, 0.0, 0.5);
    if (rng.unit() >= p) return;
    if (const std::string id = choose_event(); !id.empty()) trigger(id);
}

double Director::tension() const {
    const double t = std::clamp(game_.level() / 100.0, 0.0, 1.0);
    const double interval =
        (1500.0 - 960.0 * t) / (1.0 + game_.wealth_crime() / catalog::WEALTH.max_crime);
    return (now() - calm_since) / interval;
}

}  // namespace tevra
