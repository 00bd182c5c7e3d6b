// The weather over the start town: each weather at noon, dusk, a storm's lightning, clouds
// from above, settled snow, the crowded city at night and under snow.
#include <functional>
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
render::Image weather_at(Town& town, Shot& shot, WeatherId id, double phase) {
    town.follow_director(phase).set_weather(id);
    town.city->fx->apply(id, true);
    for (int i = 0; i < 60; ++i) town.city->update(1.0f / 60.0f);
    return shoot(town, shot, 2);
}

void lay_out_crowded(Town& t) {
    world::build_crowded_city(*t.game, t.clock);
}

// Runs the storm until a flash lights the sun, then shoots that very frame.
render::Image at_flash(Town& town, Shot& shot, double phase) {
    town.follow_director(phase).set_weather(WeatherId::Storm);
    town.city->fx->apply(WeatherId::Storm, true);
    const world::WeatherFx& fx = town.city->weather_fx();
    for (int i = 0; i < 60 * 20 && fx.lightning().sun_energy(0.0f) != world::Lightning::BRIGHT; ++i)
        town.city->update(1.0f / 60.0f);
    render::RenderTarget target;
    if (!target.create(shot.width, shot.height)) return {};
    town.city->render(shot.renderer, target.output());
    return target.read();
}

render::Image storm_flash(Shot& shot) {
    Town town;
    return at_flash(town, shot, MIDNIGHT);
}

// Snow for a few minutes of game time, long enough to lie on the ground and the roofs.
render::Image snow_cover(Shot& shot) {
    Town town(lay_out_crowded);
    look(*town.city, {96.0f, 0.0f, 84.0f}, 40.0f);
    town.follow_director(NOON).set_weather(WeatherId::Snow);
    town.city->fx->apply(WeatherId::Snow, true);
    for (int i = 0; i < 200; ++i) town.city->update(1.0f);
    return weather_at(town, shot, WeatherId::Snow, NOON);
}

// The south beach and the sea in a weather at a time of day.
std::function<render::Image(Shot&)> from_beach(WeatherId id, double phase) {
    return [id, phase](Shot& shot) {
        Town town;
        look(*town.city, {72.0f, 0.0f, 130.0f}, 80.0f);
        return weather_at(town, shot, id, phase);
    };
}

}  // namespace

void add_weather_situations(Situations& out) {
    for (const catalog::Weather& w : catalog::WEATHER) {
        const WeatherId id = w.id;
        out.add({"weather_" + name_of(id), "the start town at noon, weather " + name_of(id),
                 [id](Shot& shot) {
                     Town town;
                     return weather_at(town, shot, id, NOON);
                 }});
    }
    out.add({"dusk", "the start town just after sunset", [](Shot& shot) {
                 Town town;
                 return weather_at(town, shot, WeatherId::Sun, DUSK);
             }});
    out.add({"night_city", "the crowded city at night, windows lit", [](Shot& shot) {
                 Town town(lay_out_crowded);
                 look(*town.city, {72.0f, 0.0f, 80.0f}, 70.0f);
                 return weather_at(town, shot, WeatherId::Sun, MIDNIGHT);
             }});
    out.add({"rain_night", "rain over the start town at night", [](Shot& shot) {
                 Town town;
                 return weather_at(town, shot, WeatherId::Rain, MIDNIGHT);
             }});
    out.add(
        {"night", "the south beach and the sea at night", from_beach(WeatherId::Sun, MIDNIGHT)});
    out.add({"beach_day", "the south beach and the sea at noon", from_beach(WeatherId::Sun, NOON)});
    out.add({"storm_flash", "a night storm over the start town as lightning strikes", storm_flash});
    out.add(
        {"clouds_day", "clouds drifting over the start town, seen from high up", [](Shot& shot) {
             Town town;
             look(*town.city, {72.0f, 0.0f, 72.0f}, 95.0f);
             return weather_at(town, shot, WeatherId::Clouds, NOON);
         }});
    out.add({"dusk_warm", "the town and the sea in the low orange sun of dusk",
             from_beach(WeatherId::Sun, DUSK)});
    out.add({"storm_bolt", "a bolt coming down over the town in a storm by day", [](Shot& shot) {
                 Town town;
                 return at_flash(town, shot, NOON);
             }});
    out.add({"snow_cover", "the crowded city after a few minutes of snow", snow_cover});
    out.add({"snow_city", "the crowded city under falling snow", [](Shot& shot) {
                 Town town(lay_out_crowded);
                 look(*town.city, {96.0f, 0.0f, 84.0f}, 40.0f);
                 return weather_at(town, shot, WeatherId::Snow, NOON);
             }});
}

}  // namespace tevra::pictures
