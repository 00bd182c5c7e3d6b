// Live weather: the forecast request, its reply and the mapping of WMO weather codes.
#include <cctype>
#include <memory>

#include "core/config.h"
#include "core/format.h"
#include "core/tr.h"
#include "data/weather_events.h"
#include "director/director.h"

namespace tevra {

namespace {

// A host name with an optional port, or an origin with an http(s) scheme; nothing that could
// steer the path or the query, nor user credentials.
std::string origin_of(std::string host) {
    // A bare host gets https. A scheme given by the user is kept, and cut off so that the
    // character check sees only the host and port.
    std::string scheme = "https://";
    for (const char* s : {"https://", "http://"}) {
        if (host.rfind(s, 0) == 0) {
            scheme = s;
            host.erase(0, std::char_traits<char>::length(s));
        }
    }
    if (host.empty()) return "";
    // A slash, question mark or @ rejects the whole host. The unsigned char matters because
    // `std::isalnum` is undefined for negative values.
    for (unsigned char c : host)
        if (!(std::isalnum(c) || c == '.' || c == '-' || c == ':' || c == '[' || c == ']'))
            return "";
    return scheme + host;
}

// A missing key, a null or a value of another type gives the default, so a partial reply still
// yields weather.
double number_or(const nlohmann::json& obj, const char* key, double def) {
    const auto it = obj.find(key);
    return it != obj.end() && it->is_number() ? it->get<double>() : def;
}

}  // namespace

// Returns the host as configured, not the origin built from it; `forecast_url` adds the scheme on
// each request.
std::string Director::_read_host(const Game& game) {
    ConfigFile cfg;
    cfg.load(game.device_path());
    const std::string host = cfg.get_string("network", "forecast_host", DEFAULT_FORECAST_HOST);
    const std::string origin = origin_of(host);
    if (origin.empty()) {
        game.log(strf(N_("Tiempo real: servidor no válido, uso %s"), DEFAULT_FORECAST_HOST));
        return DEFAULT_FORECAST_HOST;
    }
    return host;
}

std::string Director::forecast_url() const {
    std::string origin = origin_of(host_);
    // A host passed in through DirectorEnv skips `_read_host`, so it is checked here as well.
    if (origin.empty()) origin = origin_of(DEFAULT_FORECAST_HOST);
    return origin + FORECAST_PATH + "?" + FORECAST_QUERY;
}

namespace {

// The codes the forecast service documents; any other is logged, then read by its
// temperature and clouds alone.
bool known_wmo(int wmo) {
    static constexpr int CODES[] = {0,  1,  2,  3,  45, 48, 51, 53, 55, 56, 57, 61, 63, 65,
                                    66, 67, 71, 73, 75, 77, 80, 81, 82, 85, 86, 95, 96, 99};
    for (int c : CODES)
        if (c == wmo) return true;
    return false;
}

}  // namespace

void Director::fetch_real_weather() {
    // Set before anything can fail, so that each failure waits REAL_RETRY; only a usable reply
    // replaces it with REAL_POLL.
    poll_ = REAL_RETRY;
    if (in_flight_) return;
    if (!http_) {
        _log(N_("Tiempo real: no se pudo pedir"));
        return;
    }
    HttpRequest req;
    req.url = forecast_url();
    req.timeout = REAL_TIMEOUT;
    in_flight_ = true;
    // Shared with the callback, which may run inside `request` or long after this function has
    // returned.
    const auto starting = std::make_shared<bool>(true);
    // The reply can arrive after the director is gone. The destructor clears the flag, and the
    // callback must test it before touching any member.
    std::weak_ptr<bool> alive = alive_;
    http_->request(req, [this, alive, starting](const HttpResponse& r) {
        const auto a = alive.lock();
        if (!a || !*a) return;
        // Cleared on every outcome, or `fetch_real_weather` would never ask again.
        in_flight_ = false;
        // Answered inside request(): it never left.
        if (*starting) {
            _log(N_("Tiempo real: no se pudo pedir"));
            return;
        }
        _on_forecast(r);
    });
    *starting = false;
}

void Director::_on_forecast(const HttpResponse& r) {
    if (r.result != 0 || r.status != 200) {
        _log(strf(N_("Tiempo real: sin respuesta (%d/%d), clima aleatorio"), r.result,
                  static_cast<int>(r.status)));
        return;
    }
    // With exceptions off, a broken body parses to a discarded value, which is not an object and
    // ends in the odd reply message.
    const nlohmann::json d = nlohmann::json::parse(r.body, nullptr, false);
    const auto cur = d.is_object() ? d.find("current") : d.end();
    if (!d.is_object() || cur == d.end() || !cur->is_object()) {
        _log(N_("Tiempo real: respuesta rara"));
        return;
    }
    const double code = number_or(*cur, "weather_code", 0.0);
    const double temp = number_or(*cur, "temperature_2m", 20.0);
    const double clouds = number_or(*cur, "cloud_cover", 0.0);
    // Codes far outside the table are nonsense; they map to no rule and read as clear sky.
    const int wmo = code >= -1000.0 && code <= 1000.0 ? static_cast<int>(code) : 0;
    if (!known_wmo(wmo))
        game_.log_failure(strf(N_("Tiempo real: código de tiempo desconocido %d"), wmo));
    poll_ = REAL_POLL;
    apply_real_weather(real_weather_id(wmo, temp, clouds), temp);
}

// The order decides overlaps: rain, snow and storms win over heat, and heat wins over fog and
// clouds. Code 61 at 33 degrees is Rain, but code 3 at 33 degrees is Heat.
WeatherId Director::real_weather_id(int wmo, double temp, double clouds) {
    auto in = [wmo](int a, int b) { return wmo >= a && wmo <= b; };
    if (in(95, 99)) return WeatherId::Storm;
    if (in(71, 77) || wmo == 85 || wmo == 86) return WeatherId::Snow;
    if (in(51, 67) || in(80, 82)) return WeatherId::Rain;
    if (temp >= 32.0) return WeatherId::Heat;
    if (wmo == 45 || wmo == 48) return WeatherId::Fog;
    if (wmo == 3 || clouds >= 70.0) return WeatherId::Clouds;
    return WeatherId::Sun;
}

// Measured on the system clock and negative once the reading has expired. Callers add it to
// `now()` to get a deadline on the director's own clock.
double Director::_real_left() const {
    return real_at + REAL_VALID - system_now();
}

bool Director::real_fresh() const {
    return real_enabled && real_weather && _real_left() > 0.0;
}

bool Director::is_real() const {
    return real_fresh() && weather_ == *real_weather;
}

void Director::apply_real_weather(WeatherId id, double temp) {
    // Read before the fields below change. If the weather stays the same but was not real until
    // now, listeners still need the signal.
    const bool was_real = is_real();
    real_weather = id;
    real_at = system_now();
    real_temp = temp;
    if (weather_ == id) {
        weather_until = now() + _real_left();
        if (!was_real) weather_changed.emit(weather_);
        return;
    }
    const WeatherId prev = weather_;
    weather_ = id;
    weather_next = _pick_after(id);
    weather_until = now() + _real_left();
    _log(strf(N_("Tiempo real %s -> %s (%.0f °C)"), name_of(prev), name_of(id), temp));
    weather_changed.emit(weather_);
    _changed();
}

}  // namespace tevra
