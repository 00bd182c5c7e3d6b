// Weather schedule, time of day and the factors the rules read.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "data/weather_events.h"
#include "director_fixture.h"
#include "game/staging.h"

using namespace tevra;
using namespace tevra::testing;

namespace {

// Checks how the director chooses, forces and replaces the weather, and what it derives from the
// hour and from events. Tests move a fake clock and then call tick(), which is where a schedule
// that has run out gives way to its forecast. Live weather is handed in through
// apply_real_weather(), with no server involved. Announced weathers collect in one list and log
// lines in another, so a test clears them just before the step it wants to observe.
class WeatherTest : public DirectorTest {};

TEST_F(WeatherTest, FirstTickPicksAfterSunnyWeatherNotTheDefaultForecast) {
    std::map<std::string, int> first;
    for (std::uint64_t seed = 1; seed <= 60; ++seed) {
        // The stored record is emptied so that each new director makes a first choice instead of
        // taking up the weather of the previous seed.
        Staging::director_data(g()) = nlohmann::json::object();
        start(seed);
        ++first[name_of(d().weather())];
        const double left = d().weather_until - g().now();
        // A spell lasts 360 to 840 seconds times the factor of its weather; a factor of 0.5 would
        // give 180 to 420. The small margins absorb rounding.
        const double f = catalog::weather_factor(catalog::SHORT_WEATHER, d().weather());
        EXPECT_GE(left, 360.0 * f - 1e-6);
        EXPECT_LE(left, 840.0 * f + 1e-6);
    }
    // After sun, sunshine dominates (21 of about 25 in every season); the default "nubes"
    // would come every time.
    EXPECT_GT(first["sol"], 35);
    // At 21 in 25, about 50 of the 60 seeds start with sun, so the limits of 35 and 20 leave room
    // for chance, while a fixed default would bring this count to 60.
    EXPECT_LT(first["nubes"], 20);
}

TEST_F(WeatherTest, ScheduleMovesToTheForecastWeatherAndAnnouncesChanges) {
    // Both values are read before the tick, which moves the forecast into place and may draw a new
    // one.
    const WeatherId next = d().weather_next;
    const WeatherId before = d().weather();
    // The clock lands exactly on the end, which already counts as over.
    clock.set(d().weather_until);
    weathers.clear();
    d().tick();
    EXPECT_EQ(d().weather(), next);
    EXPECT_GT(d().weather_until, g().now());
    if (next != before) {
        EXPECT_EQ(weathers, std::vector<std::string>{name_of(next)});
        EXPECT_TRUE(logged("Tiempo " + name_of(before) + " -> " + name_of(next)));
    } else {
        // The forecast may repeat the current weather; the spell is then renewed without an
        // announcement.
        EXPECT_TRUE(weathers.empty());
    }
}

TEST_F(WeatherTest, ForcedWeatherKeepsTheForecastAndLasts) {
    const WeatherId next = d().weather_next;
    d().set_weather(WeatherId::Storm, 900.0);
    EXPECT_EQ(d().weather(), WeatherId::Storm);
    EXPECT_EQ(d().weather_until, g().now() + 900.0);
    EXPECT_EQ(d().weather_next, next);
    // One second before the forced 900 are over, the storm must still hold.
    clock.advance(899.0);
    d().tick();
    EXPECT_EQ(d().weather(), WeatherId::Storm);
}

TEST_F(WeatherTest, HeartbeatTicksEverySecondAndThinksOnlyWhileActive) {
    Staging::level(g()) = 3;
    d().set_weather(WeatherId::Storm, 1e9);
    d().calm_since = g().now();
    // A storm may light a fire at any think; inactive, no think runs at all.
    for (int i = 0; i < 4000; ++i) d().update(0.5);
    EXPECT_TRUE(started.empty());
    d().active = true;
    // The clock stands still in both loops, so the heartbeat runs on the seconds passed to
    // update(). The first loop gave it 2000 seconds; this one allows up to 20000 and stops at the
    // first event.
    for (int i = 0; i < 40000 && started.empty(); ++i) d().update(0.5);
    EXPECT_FALSE(started.empty());
}

TEST_F(WeatherTest, DaylightFollowsTheTwentyMinuteDay) {
    struct Case {
        double phase, light;
    };
    // Days start at multiples of 1200 seconds, so rounding down gives the start of the current one
    // and the phases below are exact.
    const double day = std::floor(g().now() / 1200.0) * 1200.0;
    for (Case c : {Case{0.25, 1.0}, Case{0.75, 0.0}, Case{0.0, 1.0}, Case{0.55, 0.0}}) {
        clock.set(day + c.phase * 1200.0);
        EXPECT_NEAR(d().day_phase(), c.phase, 1e-9);
        // The sine is stretched and then cut to 0..1: phase 0.25 gives 3, cut to 1; phase 0.75
        // gives -1, cut to 0; phase 0.55 gives about 0.38, which is dusk.
        EXPECT_NEAR(d().daylight(), std::clamp(2 * std::sin(2 * M_PI * c.phase) + 1, 0.0, 1.0),
                    1e-9);
        if (c.phase == 0.25 || c.phase == 0.75) {
            EXPECT_NEAR(d().daylight(), c.light, 1e-9);
        }
        EXPECT_NEAR(d().night(), 1.0 - d().daylight(), 1e-12);
    }
    g().daynight = false;
    clock.set(day + 0.75 * 1200.0);
    // With the day cycle switched off it is full daylight even at the darkest phase.
    EXPECT_EQ(d().daylight(), 1.0);
}

TEST_F(WeatherTest, CrisisFactorsMultiplyHappinessAndWeather) {
    d().set_weather(WeatherId::Rain);
    d().trigger("crisis");
    // Happiness from 0 to 100 scales income from 0.85 to 1.15, so 50 is neutral. The 0.6 and 0.85
    // below are what crisis and rain give together for each category.
    const double happy = 0.85 + 0.3 * d().happiness() / 100.0;
    EXPECT_NEAR(d().income_mult(Category::House), 0.6 * happy, 1e-12);
    EXPECT_NEAR(d().income_mult(Category::Business), 0.85 * happy, 1e-12);
    EXPECT_NEAR(d().sell_mult(), 0.5, 1e-12);
    EXPECT_NEAR(d().cost_mult(), 0.75, 1e-12);
    EXPECT_NEAR(d().xp_mult(), 1.0, 1e-12);
    // Game reads them through its link.
    EXPECT_EQ(g().director, &d());
    EXPECT_EQ(g().price_of("escuela"), 1125);  // 1500 at three quarters
}

TEST_F(WeatherTest, WmoCodesMapFirstRuleWins) {
    struct Case {
        int wmo;
        double temp, clouds;
        const char* id;
    };
    // The order of the rules shows where two could apply: rain at 35 degrees stays rain, but fog
    // code 45 at 33 degrees becomes heat. Clouds decide for code 2 at 75 and leave code 94 sunny
    // at 69.9, so the limit lies between them, while code 3 is cloudy even with 0.
    for (Case c : {Case{61, 35, 0, "lluvia"}, Case{45, 33, 0, "calor"}, Case{2, 20, 75, "nubes"},
                   Case{0, 31.9, 10, "sol"}, Case{95, 40, 0, "tormenta"},
                   Case{99, 5, 0, "tormenta"}, Case{71, 0, 0, "nieve"}, Case{86, 0, 100, "nieve"},
                   Case{82, 10, 0, "lluvia"}, Case{51, 10, 0, "lluvia"}, Case{48, 10, 0, "niebla"},
                   Case{3, 10, 0, "nubes"}, Case{0, 20, 0, "sol"}, Case{94, 20, 69.9, "sol"}}) {
        EXPECT_EQ(name_of(Director::real_weather_id(c.wmo, c.temp, c.clouds)), c.id)
            << c.wmo << " " << c.temp << " " << c.clouds;
    }
}

TEST_F(WeatherTest, LiveWeatherHoldsAnHourThenTheScheduleResumes) {
    start(7, nullptr, true);  // live weather on, but no network: requests cannot leave
    EXPECT_TRUE(logged("Tiempo real: no se pudo pedir"));
    d().apply_real_weather(WeatherId::Fog, 12.0);
    EXPECT_EQ(d().weather(), WeatherId::Fog);
    EXPECT_TRUE(d().is_real());
    EXPECT_NEAR(d().weather_until, g().now() + 3600.0, 1e-6);
    const WeatherId next = d().weather_next;
    weathers.clear();
    // Confirming the weather shown changes nothing but the end.
    clock.advance(600.0);
    // The hour starts again from this confirmation, so the end moves 600 seconds later although
    // nothing is announced.
    d().apply_real_weather(WeatherId::Fog, 13.0);
    EXPECT_TRUE(weathers.empty());
    EXPECT_NEAR(d().weather_until, g().now() + 3600.0, 1e-6);
    EXPECT_EQ(d().real_weather, WeatherId::Fog);
    clock.advance(3601.0);
    EXPECT_FALSE(d().real_fresh());
    d().tick();
    // The schedule resumes with the forecast that stood before the live weather ran out.
    EXPECT_EQ(d().weather(), next);
    EXPECT_FALSE(d().is_real());
}

TEST_F(WeatherTest, ConfirmedWeatherAnnouncesOnceWhenItBecomesLive) {
    start(7, nullptr, true);
    d().set_weather(WeatherId::Sun);
    log.clear();
    weathers.clear();
    d().apply_real_weather(WeatherId::Sun, 25.0);
    // The weather stays sunny, but it turns from scheduled to live, and that alone is announced.
    // The log stays empty because no change of weather took place, and a second confirmation
    // announces nothing.
    EXPECT_EQ(weathers, std::vector<std::string>{"sol"});
    EXPECT_TRUE(log.empty());
    d().apply_real_weather(WeatherId::Sun, 25.0);
    EXPECT_EQ(weathers.size(), 1u);
}

TEST_F(WeatherTest, WithoutDisplayStoredLiveWeatherIsNeverFresh) {
    // The fixture's own director runs without a display, so even a value applied just now must not
    // count as live.
    d().apply_real_weather(WeatherId::Snow, -2.0);
    EXPECT_FALSE(d().real_fresh());
    EXPECT_FALSE(d().is_real());
    EXPECT_FALSE(logged("Tiempo real: no se pudo pedir"));
}

// A director record as the game wrote it before its weathers were an enum: read, it is the same
// weather, and written again, the same bytes.
TEST_F(WeatherTest, ARecordWrittenBeforeReadsAndWritesBackTheSame) {
    // The keys stand in alphabetical order without spaces because that is how the JSON library
    // dumps an object. The pieces are cut in the middle of words and numbers, so they have to be
    // joined unchanged.
    const std::string before =
        R"({"bubble":0.0,"calm_since":1700018000.0,"events":{"boom":1700018900.0,"crisis":170001920)"
        R"(0.0,"fiesta":1700018600.0},"history":[{"at":1700011820.0,"id":"fondo"},{"at":1700013120.)"
        R"(0,"id":"robo"},{"at":1700014380.0,"id":"inversor"},{"at":1700015840.0,"id":"ocupas"},{"a)"
        R"(t":1700017440.0,"id":"campamento"},{"at":1700018000.0,"id":"crisis"},{"at":1700018000.0,)"
        R"("id":"terremoto"},{"at":1700018000.0,"id":"incendio"},{"at":1700018000.0,"id":"boom"},{")"
        R"(at":1700018000.0,"id":"fiesta"},{"at":1700018000.0,"id":"ocupas"},{"at":1700018000.0,"id)"
        R"(":"inversor"},{"at":1700018000.0,"id":"robo"},{"at":1700018000.0,"id":"atraco"},{"at":17)"
        R"(00018000.0,"id":"explosion"},{"at":1700018000.0,"id":"fondo"},{"at":1700018000.0,"id":"c)"
        R"(obre"},{"at":1700018000.0,"id":"placas"},{"at":1700018000.0,"id":"campamento"},{"at":170)"
        R"(0018000.0,"id":"anticorrupcion"}],"last_good":false,"last_quake":1700018000.0,"real_at":)"
        R"(1700018000.0,"real_temp":12.0,"real_weather":"lluvia","scare_until":1700018900.0,"weathe)"
        R"(r":"lluvia","weather_next":"sol","weather_until":1700021600.0})";
    d().from_dict(nlohmann::json::parse(before));
    EXPECT_EQ(d().weather(), WeatherId::Rain);
    EXPECT_EQ(d().weather_next, WeatherId::Sun);
    EXPECT_EQ(d().real_weather, WeatherId::Rain);
    // Comparing the text rather than the values also catches a time that comes back as an integer,
    // without its ".0".
    EXPECT_EQ(d().to_dict().dump(), before);
    // A director that never had a live forecast writes none.
    d().reset();
    d().real_weather.reset();
    EXPECT_EQ(d().to_dict()["real_weather"], "");
}

}  // namespace
