#pragma once
// Director: everything that happens to the city without the player asking. It runs the
// weather (optionally the live forecast of Barcelona), the game day, the city events, the
// housing bubble, the happiness cache, the mood and the advisors' advice, and hands Game the
// factors it applies to income, prices, sales and experience. Operations never throw.
#include <array>
#include <cstdint>
#include <iosfwd>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/clock.h"
#include "core/enum_names.h"
#include "core/http.h"
#include "core/random.h"
#include "core/signal.h"
#include "core/tr.h"
#include "director/event_info.h"
#include "game/game.h"

namespace tevra {

// What the app hands to the Director at start.
struct DirectorEnv {
    Game& game;
    const Clock& clock;    // the plain system clock: the forecast's age ignores the server offset
    Http* http = nullptr;  // none: no live weather
    std::optional<std::uint64_t> seed;  // entropy when empty
    bool real_enabled = true;           // live weather; off without a display
    // Forecast origin; empty reads `forecast_host` from the [network] section of device.cfg.
    std::string forecast_host;
};

// The city's mood. The text names are the ids the top bar's icons and the logs use.
enum class Mood : std::uint8_t { Happy, Sad, Scared, Afraid };

inline constexpr std::array<std::string_view, 4> MOOD_NAMES{"feliz", "triste", "asustada", "miedo"};
// The label shown for each mood (Spanish, translated at display time), in Mood order.
inline constexpr std::array<const char*, 4> MOOD_LABELS{N_("Feliz"), N_("Triste"), N_("Asustada"),
                                                        N_("Con miedo")};

constexpr std::string_view mood_id(Mood m) {
    return enum_name(MOOD_NAMES, m);
}
inline std::string name_of(Mood m) {
    return std::string(mood_id(m));
}
// The mood a text name stands for, or nothing for an unknown name.
constexpr std::optional<Mood> mood_from_name(std::string_view name) {
    return enum_from_name<Mood>(MOOD_NAMES, name);
}
// Test failures and streams print the text name.
std::ostream& operator<<(std::ostream& os, Mood m);

// One entry of the event history.
struct EventRecord {
    std::string id;
    double at = 0.0;
    bool operator==(const EventRecord&) const = default;
};

class Director final : public DirectorLink {
  public:
    static constexpr double THINK_SECS = 20.0;
    static constexpr double DAY_SECS = 1200.0;
    static constexpr double REAL_POLL = 1500.0;
    static constexpr double REAL_RETRY = 300.0;
    static constexpr double REAL_VALID = 3600.0;
    static constexpr double REAL_TIMEOUT = 15.0;
    static constexpr double SCARE_SECS = 900.0;
    static constexpr std::size_t HISTORY_MAX = 20;
    static constexpr const char* DEFAULT_FORECAST_HOST = "api.open-meteo.com";
    static constexpr const char* FORECAST_PATH = "/v1/forecast";
    static constexpr const char* FORECAST_QUERY =
        "latitude=41.39&longitude=2.17&current=weather_code,temperature_2m,cloud_cover"
        "&timezone=Europe%2FMadrid";

    // Restores the record Game loaded, sets itself as Game's director and ticks once.
    explicit Director(DirectorEnv env);
    ~Director() override;
    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;

    // ---- Heartbeat ------------------------------------------------------------------
    // Frame time: a tick each second, a think every THINK_SECS while active.
    void update(double dt);
    void tick();
    void think();

    // ---- Weather and time of day ------------------------------------------------------
    WeatherId weather() const override { return weather_; }
    double income_mult(Category cat) const override;
    double cost_mult() const override;
    double sell_mult() const override;
    double xp_mult() const override;
    double day_phase() const;
    double daylight() const;
    // Daylight (0 to 1) at a phase of the game day, as the day and night cycle gives it.
    static double daylight_of(double phase);
    double night() const { return 1.0 - daylight(); }
    bool real_fresh() const;
    bool is_real() const;
    void fetch_real_weather();
    static WeatherId real_weather_id(int wmo, double temp, double clouds);
    void apply_real_weather(WeatherId id, double temp = 20.0);
    void set_weather(WeatherId id, double secs = 600.0);
    // The full forecast request URL.
    std::string forecast_url() const;

    // ---- Events -----------------------------------------------------------------------
    double tension() const;
    std::vector<std::pair<std::string, double>> event_weights() const;
    std::string choose_event();
    EventInfo trigger(const std::string& id, int target = 0);
    bool has_event(const std::string& id) const { return events.count(id) > 0; }
    double event_left(const std::string& id) const;
    double seismic_risk() const;
    double protection() const;

    // ---- City mood ----------------------------------------------------------------------
    int happiness() const { return happy_; }
    double happiness_mod() const override;
    Mood mood() const;
    // The translated label of a mood.
    static std::string mood_name(Mood m);
    std::vector<std::string> advice() const;

    // ---- Record -------------------------------------------------------------------------
    void reset() override;
    nlohmann::json to_dict() const override;
    void from_dict(const nlohmann::json& d) override;

    // ---- State --------------------------------------------------------------------------
    double weather_until = 0.0;
    WeatherId weather_next = WeatherId::Clouds;
    std::optional<WeatherId> real_weather;  // the last live forecast; none before the first
    double real_at = 0.0;
    double real_temp = 0.0;
    bool real_enabled = true;
    bool active = false;
    std::map<std::string, double> events;  // running timed events and their end times
    double bubble = 0.0;
    double calm_since = 0.0;
    double last_quake = 0.0;
    bool last_good = true;
    std::vector<EventRecord> history;
    double scare_until = 0.0;

    // ---- Notifications ------------------------------------------------------------------
    Signal<WeatherId> weather_changed;
    Signal<std::string, EventInfo> event_started;
    Signal<std::string> event_ended;
    Signal<double, std::vector<int>> quake;

    Random rng;

  private:
    double now() const { return game_.now(); }
    double system_now() const { return clock_.unix_now(); }
    void _log(const std::string& line) const { game_.log(line); }
    void _changed() { game_.stats_changed.emit(); }

    // Weather (weather.cpp).
    void _advance_weather();
    WeatherId _pick_after(WeatherId after);
    double _real_left() const;

    // Forecast (forecast.cpp).
    void _on_forecast(const HttpResponse& r);
    static std::string _read_host(const Game& game);

    // Events (events.cpp, disasters.cpp).
    void _end_events();
    void _heartbeat_events();
    // What the weights read from the city, worked out once per draw (each is a full scan).
    struct DrawInputs {
        double happy = 0.0;   // cached happiness / 100
        double crime = 0.0;   // Game.crime_total()
        double wealth = 0.0;  // Game.wealth_crime()
    };
    double _event_weight(const std::string& id, const DrawInputs& in) const;
    void _effect(const std::string& id, int target, EventInfo& info);
    void _earthquake(EventInfo& info);
    void _fire(EventInfo& info);
    void _squatters(EventInfo& info);
    void _fund_offer(EventInfo& info);
    void _theft(const std::string& id, int target, EventInfo& info);
    int _pick(const std::vector<int>& uids);
    // The squat candidates split into empty houses and rented ones (a fake contract).
    std::pair<std::vector<int>, std::vector<int>> _squat_split() const;

    // City (city.cpp).
    void _update_bubble();
    void _on_building_added(int uid);
    int _count(const std::string& item) const;
    int _count_cat(Category cat) const;
    // Translated item name of a building, as event texts show it; "" when it is gone.
    std::string _name_of(int uid) const;

    Game& game_;
    const Clock& clock_;
    Http* http_;
    std::string host_;
    WeatherId weather_ = WeatherId::Sun;
    int happy_ = 60;
    double poll_ = 0.0;   // ticks left before the next forecast request
    double beat_ = 0.0;   // frame time towards the next tick
    double think_ = 0.0;  // tick time towards the next think
    bool in_flight_ = false;
    // Lets a reply that arrives after the Director is gone find out and do nothing.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    Connection added_;
};

}  // namespace tevra
