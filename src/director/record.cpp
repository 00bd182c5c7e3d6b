// The director's saved record: reset, to_dict and from_dict with their defaults.
#include <algorithm>

#include "data/weather_events.h"
#include "director/director.h"

namespace tevra {

namespace {

using nlohmann::json;

double number(const json& d, const char* key, double def) {
    const auto it = d.find(key);
    return it != d.end() && it->is_number() ? it->get<double>() : def;
}

// A weather id from the table, or the default.
std::string weather_id(const json& d, const char* key, const std::string& def) {
    const auto it = d.find(key);
    if (it == d.end() || !it->is_string()) return def;
    const std::string id = it->get<std::string>();
    return catalog::find_weather(id) ? id : def;
}

}  // namespace

void Director::reset() {
    const double t = now();
    weather_ = "sol";
    weather_until = 0.0;
    events.clear();
    bubble = 0.0;
    calm_since = t;
    last_quake = t;
    last_good = true;
    history.clear();
    scare_until = 0.0;
}

json Director::to_dict() const {
    json ev = json::object();
    for (const auto& [id, until] : events) ev[id] = until;
    json hist = json::array();
    for (const EventRecord& h : history) hist.push_back({{"id", h.id}, {"at", h.at}});
    return {{"weather", weather_},
            {"weather_until", weather_until},
            {"weather_next", weather_next},
            {"events", ev},
            {"bubble", bubble},
            {"calm_since", calm_since},
            {"last_quake", last_quake},
            {"last_good", last_good},
            {"history", hist},
            {"scare_until", scare_until},
            {"real_weather", real_weather},
            {"real_at", real_at},
            {"real_temp", real_temp}};
}

void Director::from_dict(const json& d) {
    reset();
    if (!d.is_object() || d.empty()) return;
    const double t = now();
    weather_ = weather_id(d, "weather", "sol");
    weather_until = number(d, "weather_until", 0.0);
    weather_next = weather_id(d, "weather_next", "nubes");
    if (const auto it = d.find("events"); it != d.end() && it->is_object())
        for (const auto& [id, until] : it->items()) {
            const catalog::Event* e = catalog::find_event(id);
            if (e && e->secs > 0 && until.is_number()) events[id] = until.get<double>();
        }
    bubble = std::clamp(number(d, "bubble", 0.0), 0.0, 1.0);
    calm_since = number(d, "calm_since", t);
    last_quake = number(d, "last_quake", t);
    const auto good = d.find("last_good");
    last_good = good != d.end() && good->is_boolean() ? good->get<bool>() : true;
    if (const auto it = d.find("history"); it != d.end() && it->is_array())
        for (const json& h : *it) {
            if (!h.is_object() || !h.contains("id") || !h["id"].is_string()) continue;
            if (!catalog::find_event(h["id"].get<std::string>())) continue;
            history.push_back({h["id"].get<std::string>(), number(h, "at", 0.0)});
        }
    if (history.size() > HISTORY_MAX)
        history.erase(history.begin(), history.end() - static_cast<long>(HISTORY_MAX));
    scare_until = number(d, "scare_until", 0.0);
    real_weather = weather_id(d, "real_weather", "");
    real_at = number(d, "real_at", 0.0);
    real_temp = number(d, "real_temp", 0.0);
}

}  // namespace tevra
