// Weather schedule, time of day and the economic factors the rules read.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/format.h"
#include "core/tr.h"
#include "data/catalog.h"
#include "data/weather_events.h"
#include "director/director.h"

namespace tevra {

namespace {

// Product of one factor over the running events.
double event_product(const std::map<std::string, double>& events, double catalog::Event::*f) {
    // Starts at the neutral 1.0, so no events means no effect, and ids unknown to the catalog are
    // skipped. The end time is not compared with the clock: an event counts for as long as its
    // entry is in the map.
    double m = 1.0;
    for (const auto& [id, until] : events)
        if (const catalog::Event* e = catalog::find_event(id)) m *= e->*f;
    return m;
}

}  // namespace

// A fresh real observation takes precedence; otherwise the forecast becomes the current weather
// and a new forecast is drawn. Drawing the same weather again extends the schedule without a log
// entry or signal.
void Director::_advance_weather() {
    const double t = now();
    const WeatherId prev = weather_;
    if (real_fresh()) {
        weather_ = *real_weather;
        // The forecast is drawn here too, so weather_next is ready to take over once the real data
        // is no longer fresh.
        weather_next = _pick_after(weather_);
        weather_until = t + _real_left();
    } else {
        // The very first schedule draws afresh instead of taking the default forecast.
        weather_ = weather_until == 0.0 ? _pick_after(weather_) : weather_next;
        weather_next = _pick_after(weather_);
        const double factor = catalog::weather_factor(catalog::SHORT_WEATHER, weather_);
        // The base span is 6 to 14 minutes. The factor belongs to the weather just chosen, so
        // weather_ must be set first; a factor of 0.5 would give 180 to 420 seconds.
        weather_until = t + rng.uniform(360.0, 840.0) * factor;
    }
    if (weather_ != prev) {
        _log(strf(N_("Tiempo %s -> %s"), name_of(prev), name_of(weather_)));
        weather_changed.emit(weather_);
        _changed();
    }
}

WeatherId Director::_pick_after(WeatherId after) {
    const auto s = static_cast<std::size_t>(catalog::season(game_.server_time()));
    std::vector<std::pair<WeatherId, double>> table;
    table.reserve(catalog::WEATHER.size());
    for (const catalog::Weather& w : catalog::WEATHER) {
        double x = w.season[s];
        if (w.id == WeatherId::Sun && after == WeatherId::Sun) x *= 1.5;
        if (w.id == WeatherId::Storm && after == WeatherId::Rain) x += 0.5;
        if (w.id == WeatherId::Storm && after == WeatherId::Sun) x *= 0.3;
        table.emplace_back(w.id, x);
    }
    return rng.weighted(table);
}

// Forces a weather for secs seconds and signals even if it is the current one. weather_next stays,
// so the earlier forecast still follows.
void Director::set_weather(WeatherId id, double secs) {
    _log(strf(N_("Tiempo %s -> %s"), name_of(weather_), name_of(id)));
    weather_ = id;
    weather_until = now() + secs;
    weather_changed.emit(weather_);
    _changed();
}

double Director::day_phase() const {
    const double p = std::fmod(now(), DAY_SECS) / DAY_SECS;
    // fmod keeps the sign of its first argument, so a negative clock gives a negative phase: -0.25
    // becomes 0.75.
    return p < 0.0 ? p + 1.0 : p;
}

double Director::daylight() const {
    if (!game_.daynight) return 1.0;
    return daylight_of(day_phase());
}

double Director::daylight_of(double phase) {
    // Phases 0 to 0.5 are full day. Light then fades to 0 at about 0.583, stays dark until about
    // 0.917 and climbs back to 1 at the wrap.
    return std::clamp(2.0 * std::sin(2.0 * std::numbers::pi * phase) + 1.0, 0.0, 1.0);
}

double Director::income_mult(Category cat) const {
    // Happiness moves income from 0.85 at 0 through 1.0 at 50 to 1.15 at 100. Weather and events
    // then multiply it; their factor depends on the category, so event_product, which reads a
    // plain field, does not fit.
    double m = 0.85 + 0.3 * happy_ / 100.0;
    m *= catalog::weather_row(weather_).income.of(cat);
    for (const auto& [id, until] : events)
        if (const catalog::Event* e = catalog::find_event(id)) m *= e->income.of(cat);
    return m;
}

double Director::cost_mult() const {
    return event_product(events, &catalog::Event::cost);
}

double Director::sell_mult() const {
    return event_product(events, &catalog::Event::sell);
}

double Director::xp_mult() const {
    return event_product(events, &catalog::Event::xp);
}

}  // namespace tevra
