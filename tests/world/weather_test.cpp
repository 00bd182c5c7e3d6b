// Weather effects: presets, blends, time of day, night factor, particles, lightning, shake.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "render/particles.h"
#include "town_fixture.h"

namespace tevra::world {
namespace {

constexpr double DAY_START = 1'700'000'400.0;  // a multiple of the 1200 s game day

glm::vec3 rgb(const char* text) {
    return glm::vec3(render::hex(text));
}

void expect_rgb(const glm::vec3& got, const glm::vec3& want, const std::string& what) {
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(got[i], want[i], 0.002) << what << " channel " << i;
}

class WeatherTest : public TownTest {
  protected:
    WeatherFx& fx = city.weather_fx();

    // Follows a director whose clock stands at this phase of the game day.
    Director& at_phase(double phase) {
        clock.set(DAY_START + phase * Director::DAY_SECS);
        if (!director) follow_director();
        return *director;
    }
    void run(float secs, float dt = 1.0f / 60.0f) {
        for (float t = 0.0f; t < secs - 1e-4f; t += dt) city.update(dt);
    }
};

TEST_F(WeatherTest, EveryPresetIsAppliedWithItsValues) {
    at_phase(0.25);  // noon: no dusk, no night
    struct Case {
        const char *id, *top, *hor;
        float sun;
        const char* sun_c;
        float fog, amb;
        bool rain, snow;
    } cases[] = {
        {"sol", "#3d8ee0", "#bfe0f5", 1.25f, "#fff4e0", 0.0012f, 0.65f, false, false},
        {"nubes", "#7b93ab", "#c9d3dc", 0.7f, "#eef2f6", 0.0022f, 0.8f, false, false},
        {"lluvia", "#5d6d7e", "#a3aeb8", 0.45f, "#dfe6ee", 0.004f, 0.75f, true, false},
        {"tormenta", "#3a4250", "#7d8794", 0.3f, "#d0d8e4", 0.005f, 0.6f, true, false},
        {"calor", "#4a9be8", "#f5e2b8", 1.6f, "#ffe2b0", 0.0025f, 0.7f, false, false},
        {"nieve", "#9fb3c8", "#e6edf3", 0.7f, "#f2f6ff", 0.003f, 0.95f, false, true},
        {"niebla", "#a9b4bf", "#d9dee3", 0.55f, "#eef0f2", 0.012f, 0.85f, false, false},
    };
    for (const Case& c : cases) {
        fx.apply(weather_from_name(c.id).value(), true);
        expect_rgb(city.env.sky_top, rgb(c.top), c.id);
        expect_rgb(city.env.sky_horizon, rgb(c.hor), c.id);
        expect_rgb(city.env.ground_horizon, rgb(c.hor), c.id);
        expect_rgb(city.env.fog_colour, rgb(c.hor), c.id);
        expect_rgb(city.sun.colour, rgb(c.sun_c), c.id);
        EXPECT_FLOAT_EQ(city.sun.energy, c.sun) << c.id;
        EXPECT_FLOAT_EQ(city.env.fog_density, c.fog) << c.id;
        EXPECT_FLOAT_EQ(city.env.ambient_energy, c.amb) << c.id;
        EXPECT_EQ(fx.rain().visible, c.rain) << c.id;
        EXPECT_EQ(fx.rain().emitter->emitting(), c.rain) << c.id;
        EXPECT_EQ(fx.snow().visible, c.snow) << c.id;
        EXPECT_EQ(fx.snow().emitter->emitting(), c.snow) << c.id;
    }
}

TEST_F(WeatherTest, AChangeBlendsOverFourSecondsAndANewOneStartsFromWhereItIs) {
    at_phase(0.25);
    fx.apply(WeatherId::Sun, true);
    fx.apply(WeatherId::Storm, false);
    EXPECT_FLOAT_EQ(fx.current().sun, 1.25f);  // nothing moves before the first frame
    run(2.0f);
    const WeatherLook& sol = weather_preset(WeatherId::Sun);
    const WeatherLook& storm = weather_preset(WeatherId::Storm);
    struct Case {
        const char* what;
        float got, want;
    } halfway[] = {{"sun", fx.current().sun, 0.775f},
                   {"fog", fx.current().fog, 0.0031f},
                   {"ambient", fx.current().amb, 0.625f},
                   {"top red", fx.current().top.r, (sol.top.r + storm.top.r) / 2},
                   {"horizon blue", fx.current().hor.b, (sol.hor.b + storm.hor.b) / 2},
                   {"sun green", fx.current().sun_c.g, (sol.sun_c.g + storm.sun_c.g) / 2}};
    for (const Case& c : halfway) EXPECT_NEAR(c.got, c.want, 1e-4) << c.what;
    EXPECT_NEAR(city.sun.energy, 0.775f, 1e-4);
    // Halfway to the storm, the sun is turned back: a fresh 4 s blend from the middle.
    fx.apply(WeatherId::Sun, false);
    run(2.0f);
    EXPECT_NEAR(fx.current().sun, (0.775f + 1.25f) / 2, 1e-4);
    run(2.0f);
    EXPECT_FLOAT_EQ(fx.current().sun, 1.25f);
    expect_rgb(city.env.sky_top, sol.top, "after the blend");
}

TEST_F(WeatherTest, DaylightAndNightFollowTheQuartersOfTheDay) {
    struct Case {
        double phase;
        bool daynight;
        float night, pitch, yaw;
        const char* top;
    } cases[] = {
        {0.0, true, 0.0f, -15.0f, -20.0f, "#3d8ee0"},    // sunrise: low sun, full light
        {0.25, true, 0.0f, -70.0f, -35.0f, "#3d8ee0"},   // noon: the sun at its highest
        {0.5, true, 0.0f, -15.0f, -50.0f, "#3d8ee0"},    // sunset
        {0.75, true, 1.0f, -60.0f, -65.0f, "#0a1430"},   // midnight: light from high up
        {0.75, false, 0.0f, -15.0f, -65.0f, "#3d8ee0"},  // day and night off: never night
    };
    for (const Case& c : cases) {
        game->daynight = c.daynight;
        at_phase(c.phase);
        fx.apply(WeatherId::Sun, true);
        const std::string what = "phase " + std::to_string(c.phase);
        EXPECT_NEAR(fx.light().night, c.night, 1e-4) << what;
        EXPECT_NEAR(city.sun.pitch_deg, c.pitch, 1e-3) << what;
        EXPECT_NEAR(city.sun.yaw_deg, c.yaw, 1e-3) << what;
        expect_rgb(city.env.sky_top, rgb(c.top), what);
        EXPECT_NEAR(models.kit().night(), c.night, 1e-4) << what;
    }
    // Full night: the night's sun, ambient and sky, whatever the weather.
    game->daynight = true;
    at_phase(0.75);
    fx.apply(WeatherId::Heat, true);
    EXPECT_NEAR(city.sun.energy, 0.12f, 1e-5);
    EXPECT_NEAR(city.env.ambient_energy, 0.22f, 1e-5);
    expect_rgb(city.sun.colour, rgb("#8fa8ff"), "night sun");
    expect_rgb(city.env.sky_horizon, rgb("#26365c"), "night horizon");
    EXPECT_FLOAT_EQ(city.env.fog_density, 0.0025f);  // night leaves the fog alone
}

TEST_F(WeatherTest, DuskTintsTheHorizonAndTheSunBeforeTheNightBlend) {
    // daylight 0.5: 2 sin(2 pi p) + 1 = 0.5 just after sunset.
    const double phase = 0.5 + std::asin(0.25) / (2.0 * std::numbers::pi);
    at_phase(phase);
    fx.apply(WeatherId::Sun, true);
    EXPECT_NEAR(fx.light().dusk, 0.7f, 1e-4);
    const glm::vec3 hor =
        glm::mix(glm::mix(rgb("#bfe0f5"), rgb("#ffb27a"), 0.42f), rgb("#26365c"), 0.5f);
    // The low sun stays orange until the dusk is half gone, then gives way to the moon.
    const glm::vec3 sun = glm::mix(rgb("#fff4e0"), rgb("#ff9a4a"), 0.7f);
    expect_rgb(city.env.sky_horizon, hor, "horizon");
    expect_rgb(city.sun.colour, sun, "sun");
    EXPECT_NEAR(city.sun.energy, 1.25f + (0.12f - 1.25f) * 0.5f, 1e-4);
}

TEST_F(WeatherTest, TheNightFactorIsSentOnlyWhenItMovesEnough) {
    at_phase(0.25);
    city.update(0.0f);
    std::vector<float> sent;
    const auto sends = [&](double from, double to, int steps) {
        sent.clear();
        for (int i = 0; i <= steps; ++i) {
            clock.set(DAY_START + (from + (to - from) * i / steps) * Director::DAY_SECS);
            const float before = models.kit().night();
            city.update(0.0f);
            if (models.kit().night() != before) sent.push_back(models.kit().night());
        }
    };
    struct Case {
        double from, to;
        int steps;
        size_t at_least, at_most;
    } cases[] = {
        {0.25, 0.45, 40, 0, 0},      // the whole afternoon: full day, nothing to send
        {0.5, 0.5833, 400, 40, 50},  // dusk: in steps a little over 0.02
        {0.6, 0.9, 100, 0, 1},       // full night: one send at most, reaching 1
    };
    for (const Case& c : cases) {
        sends(c.from, c.to, c.steps);
        EXPECT_GE(sent.size(), c.at_least) << c.from;
        EXPECT_LE(sent.size(), c.at_most) << c.from;
        for (size_t i = 1; i < sent.size(); ++i) EXPECT_GT(sent[i] - sent[i - 1], 0.02f);
    }
    EXPECT_GT(models.kit().night(), 0.98f);
    // After the warm-up lit every window, the scene asks for the true factor again.
    models.kit().set_night(0.3f);
    city.fx->resend_night();
    city.update(0.0f);
    EXPECT_FLOAT_EQ(models.kit().night(), 1.0f);
}

TEST_F(WeatherTest, ParticleCountsFollowTheQualityLevel) {
    struct Case {
        int quality;
        bool mobile;
        int rain, snow;
    } cases[] = {{0, false, 350, 2200},
                 {1, false, 1400, 2200},
                 {2, false, 1400, 2200},
                 {2, true, 350, 450},
                 {1, true, 350, 450}};
    for (const Case& c : cases) {
        EXPECT_EQ(rain_count(c.quality, c.mobile), c.rain);
        EXPECT_EQ(snow_count(c.quality, c.mobile), c.snow);
    }
    game->quality = 2;
    city.apply_quality(1280, 720);
    fx.apply(WeatherId::Snow, true);
    run(0.1f);
    EXPECT_EQ(fx.snow().emitter->params.amount, 2200);
    // Pre-simulated for a lifetime: a shower starts full.
    EXPECT_GT(fx.snow().emitter->particles().size(), 2000u);
    game->quality = 0;
    city.apply_quality(1280, 720);
    EXPECT_EQ(fx.snow().emitter->params.amount, 2200);  // flakes stay at every desktop level
    EXPECT_EQ(fx.rain().emitter->params.amount, 350);
}

TEST_F(WeatherTest, ShowersFollowTheCameraAndFinishFallingWhenTheyStop) {
    at_phase(0.25);
    fx.apply(WeatherId::Rain, true);
    city.rig.focus({30, 0, 100});
    city.rig.snap();
    run(0.5f);
    EXPECT_EQ(fx.rain().position, glm::vec3(30, 28, 100));
    EXPECT_EQ(fx.snow().position, glm::vec3(30, 22, 100));
    EXPECT_GT(fx.rain().emitter->particles().size(), 1000u);
    for (const auto& p : fx.rain().emitter->particles()) {
        EXPECT_LE(std::abs(p.pos.x - 30.0f), 45.0f + 2.0f);
        EXPECT_LT(p.pos.y, 29.0f);
    }
    // Sun after rain: no new drops, the falling ones finish and are then gone.
    fx.apply(WeatherId::Sun, false);
    EXPECT_FALSE(fx.rain().emitter->emitting());
    EXPECT_TRUE(fx.rain().visible);
    run(0.2f);
    EXPECT_GT(fx.rain().emitter->particles().size(), 0u);
    run(1.0f);
    EXPECT_EQ(fx.rain().emitter->particles().size(), 0u);
    // An instant change hides and clears a shower at once.
    fx.apply(WeatherId::Snow, true);
    run(0.2f);
    fx.apply(WeatherId::Sun, true);
    EXPECT_FALSE(fx.snow().visible);
    EXPECT_TRUE(fx.snow().emitter->particles().empty());
}

TEST_F(WeatherTest, TheWarmUpDrawsRainAndSnowOnceThenBringsTheDirectorsWeatherBack) {
    Director& d = at_phase(0.25);  // noon: the windows go dark again after the lit look
    d.set_weather(WeatherId::Clouds);
    fx.apply(WeatherId::Clouds, true);
    bool rained = false, snowed = false;
    city.start_warm_up();
    for (int i = 0; i < 500 && !city.warmed; ++i) {
        city.update(1.0f / 60.0f);
        rained = rained || (fx.rain().visible && fx.rain().emitter->particles().size() > 1000);
        snowed = snowed || (fx.snow().visible && fx.snow().emitter->particles().size() > 1000);
    }
    ASSERT_TRUE(city.warmed);
    EXPECT_TRUE(rained);
    EXPECT_TRUE(snowed);
    EXPECT_EQ(fx.weather(), WeatherId::Clouds);
    EXPECT_FALSE(fx.rain().visible);
    EXPECT_FALSE(fx.snow().visible);
    city.update(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(models.kit().night(), 0.0f);
}

TEST(LightningTest, BoltsComeEveryFourToTwelveSecondsOfStormAndFlicker) {
    Random rng(99);
    Lightning l;
    const float dt = 1.0f / 32.0f;  // exact in binary, so the 6 s land on a frame
    for (int i = 0; i < 23; ++i) ASSERT_FALSE(l.update(0.25f, true, rng));
    for (int i = 0; i < 7; ++i) ASSERT_FALSE(l.update(dt, true, rng));
    ASSERT_TRUE(l.update(dt, true, rng));  // the first bolt after 6 s of storm
    std::vector<int> lit;
    for (int f = 0; l.flashing(); ++f) {
        if (l.sun_energy(0.3f) == Lightning::BRIGHT) lit.push_back(f);
        l.update(dt, false, rng);  // the storm ends during the flash: it still finishes
    }
    // Left after each frame: 0.319, 0.288, 0.256, 0.225, ... bright while (left mod 0.16) > 0.08.
    EXPECT_EQ(lit, (std::vector<int>{0, 1, 2, 6, 7}));
    l.update(dt, false, rng);
    EXPECT_LT(l.sun_energy(0.3f), 0.0f);
    // Between storms the countdown waits with its remainder.
    const float left = l.next_bolt();
    EXPECT_GE(left, 4.0f);
    EXPECT_LE(left, 12.0f);
    for (int i = 0; i < 100; ++i) l.update(0.1f, false, rng);
    EXPECT_FLOAT_EQ(l.next_bolt(), left);
    // Seeded: the same intervals every time, all within 4 to 12 s.
    const auto intervals = [](uint64_t seed) {
        Random r(seed);
        Lightning b;
        std::vector<float> out;
        float since = 0.0f;
        for (int i = 0; i < 3000; ++i) {
            since += 0.05f;
            if (b.update(0.05f, true, r)) {
                out.push_back(since);
                since = 0.0f;
            }
        }
        return out;
    };
    const std::vector<float> a = intervals(5), b = intervals(5);
    EXPECT_EQ(a, b);
    ASSERT_GE(a.size(), 10u);
    for (size_t i = 1; i < a.size(); ++i) {
        EXPECT_GE(a[i], 4.0f - 0.051f);
        EXPECT_LE(a[i], 12.0f + 0.051f);
    }
}

TEST_F(WeatherTest, StormsFlashTheSunWithThunder) {
    at_phase(0.25);
    fx.apply(WeatherId::Storm, true);
    audio.plays.clear();
    float brightest = 0.0f;
    for (float t = 0.0f; t < 5.9f; t += 0.05f) city.update(0.05f);
    EXPECT_EQ(plays("thunder"), 0);
    for (float t = 0.0f; t < 0.3f; t += 0.05f) {
        city.update(0.05f);
        brightest = std::max(brightest, city.sun.energy);
    }
    EXPECT_EQ(plays("thunder"), 1);
    EXPECT_FLOAT_EQ(brightest, Lightning::BRIGHT);
    run(0.5f);
    EXPECT_FLOAT_EQ(city.sun.energy, 0.3f);  // back to the storm's light
    // No storm, no lightning.
    fx.apply(WeatherId::Rain, true);
    audio.plays.clear();
    run(30.0f, 0.1f);
    EXPECT_EQ(plays("thunder"), 0);
}

TEST_F(WeatherTest, CloudsFollowTheWeatherAndDriftWithTheWind) {
    at_phase(0.25);
    struct Case {
        const char* id;
        bool clouds;
    } cases[] = {
        {"sol", false}, {"calor", false}, {"nubes", true}, {"lluvia", true}, {"tormenta", true}};
    float nubes_dark = 0.0f;
    for (const Case& c : cases) {
        fx.apply(weather_from_name(c.id).value(), true);
        const glm::vec2 before = city.env.cloud_drift;
        run(1.0f);
        EXPECT_EQ(city.env.cloud_cover > 0.0f, c.clouds) << c.id;
        EXPECT_EQ(fx.clouds().visible, c.clouds) << c.id;
        EXPECT_GT(glm::length(city.env.cloud_drift - before), 0.5f) << c.id;
        if (std::string(c.id) == "nubes") nubes_dark = city.env.cloud_dark;
        if (std::string(c.id) != "nubes" && c.clouds) {
            EXPECT_GT(city.env.cloud_dark, nubes_dark) << c.id << " is darker than clouds alone";
        }
    }
    // More clouds in rain than on a merely cloudy day; storms the darkest.
    fx.apply(WeatherId::Clouds, true);
    run(0.1f);
    const float cloudy = city.env.cloud_cover;
    fx.apply(WeatherId::Storm, true);
    run(0.1f);
    EXPECT_GT(city.env.cloud_cover, cloudy);
    // The lowest quality keeps the shadows and leaves out the sheet.
    game->quality = 0;
    run(0.1f);
    EXPECT_FALSE(fx.clouds().visible);
    EXPECT_GT(city.env.cloud_cover, 0.0f);
}

TEST_F(WeatherTest, SnowSettlesOverMinutesAndThawsAtTheSamePace) {
    at_phase(0.25);
    fx.apply(WeatherId::Snow, true);
    EXPECT_FLOAT_EQ(city.env.snow_cover, 0.0f);
    run(90.0f, 0.5f);
    EXPECT_NEAR(city.env.snow_cover, 0.5f, 0.02f);
    run(120.0f, 0.5f);
    EXPECT_FLOAT_EQ(city.env.snow_cover, 1.0f);
    fx.apply(WeatherId::Sun, false);
    run(90.0f, 0.5f);
    EXPECT_NEAR(city.env.snow_cover, 0.5f, 0.02f);
    run(120.0f, 0.5f);
    EXPECT_FLOAT_EQ(city.env.snow_cover, 0.0f);
}

TEST_F(WeatherTest, ABoltShowsAndLightsTheCityFromItsSideInColdWhite) {
    at_phase(0.75);  // a night storm: the moon is blue and high
    fx.apply(WeatherId::Storm, true);
    EXPECT_FALSE(fx.bolt().visible);
    bool lit = false;
    for (int i = 0; i < 60 * 8 && !lit; ++i) {
        city.update(1.0f / 60.0f);
        lit = city.sun.energy == Lightning::BRIGHT;
    }
    ASSERT_TRUE(lit);
    EXPECT_TRUE(fx.bolt().visible);
    ASSERT_TRUE(fx.bolt().mesh);
    // Cold white, not the moon's blue.
    EXPECT_GT(city.sun.colour.r, 0.85f);
    EXPECT_GT(city.sun.colour.g, 0.85f);
    // Slanting down from the bolt's side towards the camera's point, not from overhead.
    EXPECT_GT(city.sun.pitch_deg, -66.0f);
    EXPECT_FLOAT_EQ(city.env.cloud_dark, 0.0f);  // it shines below the clouds
    // Where the stroke meets the ground: its lowest point.
    glm::vec3 foot{0.0f, 1e9f, 0.0f};
    for (const glm::vec3& p : fx.bolt().mesh->surfaces[0].data.positions)
        if (p.y < foot.y) foot = p;
    const glm::vec3 d = city.sun.direction();
    const glm::vec2 towards =
        glm::normalize(glm::vec2(city.rig.position.x - foot.x, city.rig.position.z - foot.z));
    EXPECT_GT(glm::dot(glm::normalize(glm::vec2(d.x, d.z)), towards), 0.8f);
    // The stroke lies ahead of the camera, where the player looks.
    const glm::vec3 look = city.rig.position - city.rig.cam.position;
    EXPECT_GT(glm::dot(glm::vec2(look.x, look.z),
                       glm::vec2(foot.x - city.rig.position.x, foot.z - city.rig.position.z)),
              0.0f);
    run(0.5f);
    EXPECT_FALSE(fx.bolt().visible);
}

TEST(ShakeTest, AShakeKeepsFullStrengthUntilItsLastSecond) {
    CameraRig rig;
    rig.shake(0.5f, 3.5f);
    struct Case {
        float at, strength;
    } cases[] = {{0.5f, 0.5f}, {2.5f, 0.5f}, {3.0f, 0.25f}, {3.25f, 0.125f}, {3.6f, 0.0f}};
    float t = 0.0f;
    const float dt = 0.05f;
    for (const Case& c : cases) {
        for (; t < c.at - 1e-4f; t += dt) {
            rig.update(dt, {});
            const float a = rig.shake_strength();
            EXPECT_LE(std::abs(rig.cam.h_offset), a + 1e-6f);
            EXPECT_LE(std::abs(rig.cam.v_offset), a + 1e-6f);
        }
        EXPECT_NEAR(rig.shake_strength(), c.strength, 2e-3) << c.at;
    }
    EXPECT_FLOAT_EQ(rig.cam.h_offset, 0.0f);
    EXPECT_FLOAT_EQ(rig.cam.v_offset, 0.0f);
    // A new shake replaces the one running.
    rig.shake(1.0f, 3.0f);
    rig.shake(0.2f, 1.2f);
    rig.update(0.1f, {});
    EXPECT_NEAR(rig.shake_strength(), 0.2f, 1e-5);
}

}  // namespace
}  // namespace tevra::world
