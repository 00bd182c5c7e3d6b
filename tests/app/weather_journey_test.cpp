// The weather as a new player meets it: the director's rain, snow, fog or storm shows within
// a few seconds, and the day turns to night and back in twenty minutes.
#include <gtest/gtest.h>

#include "player.h"
#include "render/particles.h"
#include "world/weather_look.h"

using namespace tevra;
using namespace tevra::testkit;

namespace {

// A small window: hundreds of frames go by.
const PlayerOptions SMALL{.width = 480, .height = 270};

// Over the middle of the screen, where the town is and the HUD is not.
float mean_luminance(const render::Image& img) {
    double sum = 0.0;
    int n = 0;
    for (int y = img.height / 3; y < img.height * 2 / 3; y += 2)
        for (int x = img.width / 4; x < img.width * 3 / 4; x += 2, ++n) {
            const uint8_t* p = img.at(x, y);
            sum += 0.2126 * p[0] + 0.7152 * p[1] + 0.0722 * p[2];
        }
    return static_cast<float>(sum / n);
}

}  // namespace

TEST(WeatherJourney, TheDirectorsWeatherShowsWithinSeconds) {
    Player p(SMALL);
    ASSERT_TRUE(p.start());
    p.skip_welcome();
    const world::WeatherFx& fx = p.city().weather_fx();
    struct Case {
        WeatherId id;
        bool rain, snow;
        float fog;
    } cases[] = {{WeatherId::Rain, true, false, 0.004f},
                 {WeatherId::Snow, false, true, 0.003f},
                 {WeatherId::Fog, false, false, 0.012f},
                 {WeatherId::Storm, true, false, 0.005f}};
    for (const Case& c : cases) {
        p.app().director().set_weather(c.id);
        p.wait(4.5, 0.25);
        EXPECT_EQ(fx.weather(), c.id);
        EXPECT_FLOAT_EQ(p.city().env.fog_density, c.fog) << c.id;
        EXPECT_EQ(fx.rain().emitter->emitting(), c.rain) << c.id;
        EXPECT_EQ(fx.snow().emitter->emitting() && fx.snow().visible, c.snow) << c.id;
        // A shower starts full: over a third of the level's drops already falling.
        if (c.rain) {
            const int full = world::rain_count(p.app().game().quality, false);
            EXPECT_GT(fx.rain().emitter->particles().size(), static_cast<size_t>(full * 0.35))
                << c.id;
        }
    }
    // A storm of a few more seconds brings lightning and its thunder.
    p.clear_sounds();
    p.wait(12.0, 0.5);
    EXPECT_GE(p.plays("thunder"), 1);
}

TEST(WeatherJourney, TheDayTurnsToNightAndBackInTwentyMinutes) {
    Player p(SMALL);  // starts in the morning of a game day
    ASSERT_TRUE(p.start());
    p.skip_welcome();
    p.app().director().set_weather(WeatherId::Sun, 3000.0);
    p.wait(5.0, 0.25);
    const float day = mean_luminance(p.screenshot());
    EXPECT_FLOAT_EQ(p.city().traffic->night, 0.0f);
    p.wait(880.0, 20.0);  // midnight
    EXPECT_GT(p.city().weather_fx().night_applied(), 0.98f);
    EXPECT_GT(p.city().traffic->night, 0.98f);
    EXPECT_LT(p.city().sun.energy, 0.2f);
    const float night = mean_luminance(p.screenshot());
    EXPECT_LT(night, day * 0.45f) << day << " " << night;
    p.wait(450.0, 20.0);  // the next morning
    EXPECT_FLOAT_EQ(p.city().weather_fx().night_applied(), 0.0f);
    EXPECT_FLOAT_EQ(p.city().traffic->night, 0.0f);
    EXPECT_GT(mean_luminance(p.screenshot()), night * 2.5f);
}
