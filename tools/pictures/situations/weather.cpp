// The weather over the start town: each weather at noon, dusk, a storm's lightning, the
// crowded city at night and under snow.
#include <string>

#include "crowded_city.h"
#include "data/weather_events.h"
#include "situation.h"
#include "town.h"

namespace tevra::pictures {

namespace {

constexpr double NOON = 0.25;
constexpr double MIDNIGHT = 0.75;
constexpr double DUSK = 0.54;  // just after sunset, the first windows lit

// A weather shown at once at a time of day, with a second of frames so showers settle.
render::Image weather_at(Town& town, Shot& shot, const std::string& id, double phase) {
    town.follow_director(phase).set_weather(id);
    town.city->fx->apply(id, true);
    for (int i = 0; i < 60; ++i) town.city->update(1.0f / 60.0f);
    return shoot(town, shot, 2);
}

void lay_out_crowded(Town& t) {
    world::build_crowded_city(*t.game, t.clock);
}

render::Image storm_flash(Shot& shot) {
    Town town;
    town.follow_director(MIDNIGHT).set_weather("tormenta");
    town.city->fx->apply("tormenta", true);
    // Run the storm until a flash lights the sun, then shoot that very frame.
    const world::WeatherFx& fx = town.city->weather_fx();
    for (int i = 0; i < 60 * 20 && fx.lightning().sun_energy(0.0f) != world::Lightning::BRIGHT; ++i)
        town.city->update(1.0f / 60.0f);
    render::RenderTarget target;
    if (!target.create(shot.width, shot.height)) return {};
    town.city->render(shot.renderer, target.output());
    return target.read();
}

}  // namespace

void add_weather_situations(Situations& out) {
    for (const catalog::Weather& w : catalog::WEATHER) {
        const std::string id(w.id);
        out.add({"weather_" + id, "the start town at noon, weather " + id, [id](Shot& shot) {
                     Town town;
                     return weather_at(town, shot, id, NOON);
                 }});
    }
    out.add({"dusk", "the start town just after sunset", [](Shot& shot) {
                 Town town;
                 return weather_at(town, shot, "sol", DUSK);
             }});
    out.add({"night_city", "the crowded city at night, windows lit", [](Shot& shot) {
                 Town town(lay_out_crowded);
                 look(*town.city, {72.0f, 0.0f, 80.0f}, 70.0f);
                 return weather_at(town, shot, "sol", MIDNIGHT);
             }});
    out.add({"rain_night", "rain over the start town at night", [](Shot& shot) {
                 Town town;
                 return weather_at(town, shot, "lluvia", MIDNIGHT);
             }});
    out.add({"night", "the south beach and the sea at night", [](Shot& shot) {
                 Town town;
                 look(*town.city, {72.0f, 0.0f, 130.0f}, 80.0f);
                 return weather_at(town, shot, "sol", MIDNIGHT);
             }});
    out.add({"beach_day", "the south beach and the sea at noon", [](Shot& shot) {
                 Town town;
                 look(*town.city, {72.0f, 0.0f, 130.0f}, 80.0f);
                 return weather_at(town, shot, "sol", NOON);
             }});
    out.add({"storm_flash", "a night storm over the start town as lightning strikes", storm_flash});
    out.add({"snow_city", "the crowded city under falling snow", [](Shot& shot) {
                 Town town(lay_out_crowded);
                 look(*town.city, {96.0f, 0.0f, 84.0f}, 40.0f);
                 return weather_at(town, shot, "nieve", NOON);
             }});
}

}  // namespace tevra::pictures
