// The director's saved record: reset, to_dict and from_dict with their defaults.
#include <algorithm>

#include "core/format.h"
#include "data/weather_events.h"
#include "director/director.h"

namespace tevra {

namespace {

using nlohmann::json;

// A missing key or a value that is not numeric gives def, so one damaged field costs only itself.
// Whole numbers pass too, since is_number accepts both integers and floats.
double number(const json& d, const char* key, double def) {
    const auto it = d.find(key);
    return it != d.end() && it->is_number() ? it->get<double>() : def;
}

}  // namespace

void Director::reset() {
    const double t = now();
    weather_ = WeatherId::Sun;
    // Zero doubles as the mark for no schedule yet: _advance_weather tests for exactly 0.0 and
    // then draws the weather afresh instead of using weather_next.
    weather_until = 0.0;
    events.clear();
    bubble = 0.0;
    calm_since = t;
    last_quake = t;
    last_good = true;
    history.clear();
    scare_until = 0.0;
}

// Weathers are written by name, not by enum value, because from_dict looks them up with
// weather_from_name. An unset real_weather becomes an empty string, which from_dict reads back as
// unset.
json Director::to_dict() const {
    json ev = json::object();
    for (const auto& [id, until] : events) ev[id] = until;
    json hist = json::array();
    for (const EventRecord& h : history) hist.push_back({{"id", h.id}, {"at", h.at}});
    return {{"weather", name_of(weather_)},
            {"weather_until", weather_until},
            {"weather_next", name_of(weather_next)},
            {"events", ev},
            {"bubble", bubble},
            {"calm_since", calm_since},
            {"last_quake", last_quake},
            {"last_good", last_good},
            {"history", hist},
            {"scare_until", scare_until},
            {"real_weather", real_weather ? name_of(*real_weather) : std::string()},
            {"real_at", real_at},
            {"real_temp", real_temp}};
}

void Director::from_dict(const json& d) {
    // Resetting first means the early return below leaves defaults behind, and events and history
    // start empty before the loops add to them.
    reset();
    if (!d.is_object() || d.empty()) return;
    const double t = now();
    // A weather this version does not know is logged and read as the default.
    const auto weather_at = [&](const char* key) -> std::optional<WeatherId> {
        const auto it = d.find(key);
        // An empty name counts as absent and is not logged, since to_dict writes one whenever
        // there is no real weather.
        if (it == d.end() || !it->is_string() || it->get_ref<const std::string&>().empty())
            return std::nullopt;
        const std::string& id = it->get_ref<const std::string&>();
        const std::optional<WeatherId> w = weather_from_name(id);
        if (!w) game_.log_failure(strf(N_("Tiempo desconocido en la partida: %s"), id));
        return w;
    };
    weather_ = weather_at("weather").value_or(WeatherId::Sun);
    weather_until = number(d, "weather_until", 0.0);
    weather_next = weather_at("weather_next").value_or(WeatherId::Clouds);
    if (const auto it = d.find("events"); it != d.end() && it->is_object())
        for (const auto& [id, until] : it->items()) {
            const catalog::Event* e = catalog::find_event(id);
            // Ids missing from the catalog, and events without a duration, are dropped, so a stale
            // entry cannot go on affecting the multipliers.
            if (e && e->secs > 0 && until.is_number()) events[id] = until.get<double>();
        }
    bubble = std::clamp(number(d, "bubble", 0.0), 0.0, 1.0);
    calm_since = number(d, "calm_since", t);
    last_quake = number(d, "last_quake", t);
    const auto good = d.find("last_good");
    last_good = good != d.end() && good->is_boolean() ? good->get<bool>() : true;
    if (const auto it = d.find("history"); it != d.end() && it->is_array())
        for (const json& h : *it) {
            // The contains test must come before h["id"]: on a const json, operator[] with a
            // missing key is undefined behaviour.
            if (!h.is_object() || !h.contains("id") || !h["id"].is_string()) continue;
            if (!catalog::find_event(h["id"].get<std::string>())) continue;
            history.push_back({h["id"].get<std::string>(), number(h, "at", 0.0)});
        }
    // Entries are in saved order, so trimming takes them from the front: with HISTORY_MAX + 3
    // entries the first three go. The size test also keeps the iterator arithmetic from reaching
    // before begin().
    if (history.size() > HISTORY_MAX)
        history.erase(history.begin(), history.end() - static_cast<long>(HISTORY_MAX));
    scare_until = number(d, "scare_until", 0.0);
    real_weather = weather_at("real_weather");
    real_at = number(d, "real_at", 0.0);
    real_temp = number(d, "real_temp", 0.0);
}

}  // namespace tevra
