// City events: the draw and its weights, the effects, the mood, the advice and the record.
#include <gtest/gtest.h>

#include <algorithm>

#include "director_fixture.h"
#include "game/staging.h"

using namespace tevra;
using namespace tevra::testing;

namespace {

class EventsTest : public DirectorTest {
  protected:
    // Thinks until something happens or n thinks pass.
    void think(int n) {
        // The loop has no early exit and does not move the manual clock, so effects that depend on
        // elapsed time need a clock.advance from the test.
        for (int i = 0; i < n; ++i) d().think();
    }
};

TEST_F(EventsTest, StormsLightFiresFromLevelThreeNothingBelow) {
    // The long duration keeps the storm going through both runs of 600 thinks.
    d().set_weather(WeatherId::Storm, 1e9);
    d().active = true;
    Staging::level(g()) = 2;
    d().calm_since = g().now() - 1e6;  // all the tension there is
    think(600);
    EXPECT_TRUE(started.empty());
    Staging::level(g()) = 3;
    d().calm_since = g().now();  // no tension: only the storm's own fires
    think(600);
    // Without this the loop below would pass on an empty list.
    ASSERT_FALSE(started.empty());
    // The weight of "incendio" is 0 at this level, so these fires come from the storm and not from
    // the ordinary draw.
    for (const std::string& id : started) EXPECT_EQ(id, "incendio");
    EXPECT_EQ(weight("incendio"), 0.0);  // below its own level it is never drawn
}

TEST_F(EventsTest, BubbleFollowsTheIncomeMixBelowLevelThree) {
    Staging::level(g()) = 1;
    // Twenty houses and no businesses: income from rents alone is what pushes the bubble up.
    add_houses(20);
    const double before = d().bubble;
    think(5);
    EXPECT_GT(d().bubble, before);
    EXPECT_TRUE(started.empty());
    const int uid = Staging::place(g(), "casita", 40, 40, 0, true);
    // Read after the house is placed, so that only the signal sent by hand is measured. One new
    // house adds 0.025, and the bubble stops at 1.0.
    const double b = d().bubble;
    g().building_added.emit(uid);
    EXPECT_NEAR(d().bubble, std::min(1.0, b + 0.025), 1e-12);
}

TEST_F(EventsTest, RunningTimedEventsAreNotDrawnAgainAndEndOnTheFirstTickAfter) {
    Staging::level(g()) = 10;
    EXPECT_GT(weight("fiesta"), 0.0);
    d().trigger("fiesta");
    EXPECT_EQ(weight("fiesta"), 0.0);
    EXPECT_NEAR(d().event_left("fiesta"), 600.0, 1e-9);
    // The party lasts 600 s. One second short of that it is still running; at exactly 600 s the
    // tick ends it, announces the end and puts it back in the draw.
    clock.advance(599.0);
    d().tick();
    EXPECT_TRUE(d().has_event("fiesta"));
    clock.advance(1.0);
    d().tick();
    EXPECT_FALSE(d().has_event("fiesta"));
    EXPECT_EQ(ended, std::vector<std::string>{"fiesta"});
    EXPECT_GT(weight("fiesta"), 0.0);
}

TEST_F(EventsTest, WeightsDampRepeatsAndFollowThePlayersMoney) {
    Staging::level(g()) = 5;
    // Pins the weather, so the base weights below hold for sunshine whatever the seed would have
    // chosen.
    d().set_weather(WeatherId::Sun);
    const double fire = 0.5;
    const double investor = 0.3 + 0.6 * d().happiness() / 100.0;
    struct Case {
        bool last_good;
        long long coins;
        double fire, investor;
    };
    // The factors multiply. After a good event, good ones are damped by 0.6; after a bad one, bad
    // ones by 0.35. Little money scales the fire by 0.3 and more than 1000000 coins by 1.5, with
    // exactly 1000000 still neutral. The fourth row gives 0.5 * 0.35 * 0.3 = 0.0525.
    for (Case c :
         {Case{true, 10000, fire, investor * 0.6}, Case{false, 10000, fire * 0.35, investor},
          Case{true, 2499, fire * 0.3, investor * 0.6},
          Case{false, 2499, fire * 0.35 * 0.3, investor},
          Case{true, 1000001, fire * 1.5, investor * 0.6},
          Case{true, 1000000, fire, investor * 0.6}}) {
        d().last_good = c.last_good;
        Staging::coins(g()) = c.coins;
        EXPECT_NEAR(weight("incendio"), c.fire, 1e-12) << c.last_good << " " << c.coins;
        EXPECT_NEAR(weight("inversor"), c.investor, 1e-12) << c.last_good << " " << c.coins;
    }
    EXPECT_EQ(weight("explosion"), 0.0);
    EXPECT_EQ(weight("anticorrupcion"), 0.0);
}

TEST_F(EventsTest, TriggerRecordsTheEventAndItsInfo) {
    Staging::level(g()) = 5;
    Staging::coins(g()) = 1000;
    const EventInfo info = d().trigger("inversor");
    EXPECT_EQ(info.id, "inversor");
    EXPECT_EQ(info.name, "Inversor");
    // The gift is random, so it is worked out from the balance and then used to build the expected
    // text.
    const long long gift = g().coins() - 1000;
    EXPECT_GE(gift, 7500);
    EXPECT_LE(gift, 15000);
    EXPECT_EQ(gift % 100, 0);
    EXPECT_EQ(info.extra, "Te ha regalado " + Game::fmt(gift) + " monedas.");
    EXPECT_TRUE(d().last_good);
    // A trigger restarts the calm period, so the tension that makes events likelier builds up
    // again from zero.
    EXPECT_EQ(d().calm_since, g().now());
    EXPECT_EQ(started, std::vector<std::string>{"inversor"});
    EXPECT_TRUE(g().is_dirty());
    // With the investor this makes 26 events, but the history keeps only 20.
    for (int i = 0; i < 25; ++i) d().trigger("robo");
    EXPECT_EQ(d().history.size(), 20u);
    EXPECT_FALSE(d().last_good);
}

TEST_F(EventsTest, TheftTakesAShareOfTheCoinsNeverMore) {
    struct Case {
        long long coins;
    };
    // The loot is 3 to 8 percent of the coins. With 5 coins even 8 percent is 0.4, which rounds to
    // nothing.
    for (Case c : {Case{0}, Case{5}, Case{100000}}) {
        Staging::coins(g()) = c.coins;
        const EventInfo info = d().trigger("robo");
        const long long taken = c.coins - g().coins();
        EXPECT_GE(taken, 0);
        EXPECT_LE(taken, std::max(0LL, c.coins));
        if (c.coins == 100000) {
            EXPECT_GE(taken, 3000);
            EXPECT_LE(taken, 8000);
        }
        // With no coins at all the extra text is absent, which is not the same as the message for
        // a theft that took nothing.
        EXPECT_EQ(info.extra.has_value(), c.coins > 0);
        // Five coins round to nothing taken: the event says so instead of "0 monedas".
        if (c.coins == 5) {
            EXPECT_EQ(info.extra.value_or(""), "No se han llevado nada.");
        }
        if (c.coins == 100000) {
            EXPECT_EQ(info.extra.value_or(""), "Se han llevado " + Game::fmt(taken) + " monedas.");
        }
    }
}

TEST_F(EventsTest, AHeistBelowTheThresholdTakesNothingAndSaysSo) {
    Staging::coins(g()) = 10;
    const EventInfo info = d().trigger("atraco");
    EXPECT_EQ(g().coins(), 10);
    EXPECT_EQ(info.extra.value_or(""), "No se han llevado nada.");
}

TEST(MoodNames, RoundTrip) {
    const struct {
        Mood m;
        std::string_view name;
    } cases[] = {{Mood::Happy, "feliz"},
                 {Mood::Sad, "triste"},
                 {Mood::Scared, "asustada"},
                 {Mood::Afraid, "miedo"}};
    // A mood added to the name table stops this from compiling until it gets a case here.
    static_assert(std::size(cases) == MOOD_NAMES.size());
    for (const auto& c : cases) {
        EXPECT_EQ(mood_id(c.m), c.name);
        EXPECT_EQ(mood_from_name(c.name), c.m) << c.name;
    }
    EXPECT_EQ(mood_from_name("bogus"), std::nullopt);
}

// A recent scare hides high crime, and high crime hides happiness. The scare lasts 900 s: at 899
// the city is still "asustada", at 900 it falls back to what lies beneath, "miedo" with high crime
// and "feliz" without.
TEST_F(EventsTest, MoodFollowsScareThenCrimeThenHappiness) {
    enum class City { calm, unhappy, hoarding };
    const struct {
        const char* what;
        City city;
        const char* event;  // "" for none
        double later;       // seconds after the event
        const char* mood;
        const char* label;
    } cases[] = {
        {"calm city", City::calm, "", 0, "feliz", "Feliz"},
        {"five damaged bars", City::unhappy, "", 0, "triste", "Triste"},
        {"hoarded money draws crime", City::hoarding, "", 0, "miedo", "Con miedo"},
        {"theft in a calm city", City::calm, "robo", 0, "asustada", "Asustada"},
        {"theft, 899 s on", City::calm, "robo", 899, "asustada", "Asustada"},
        {"theft, the scare over", City::calm, "robo", 900, "feliz", "Feliz"},
        {"theft with high crime", City::hoarding, "robo", 0, "asustada", "Asustada"},
        {"theft with high crime, the scare over", City::hoarding, "robo", 900, "miedo",
         "Con miedo"},
        {"copper theft", City::calm, "cobre", 0, "asustada", "Asustada"},
        {"an investor scares nobody", City::calm, "inversor", 0, "feliz", "Feliz"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        clock.set(1'700'000'000.0);
        // Each row gets a fresh city at the same time of day. The director refers to the game, so
        // it has to go before the game is replaced.
        director_.reset();
        game_ = make();
        start();
        Staging::level(g()) = 6;
        d().set_weather(WeatherId::Sun, 1e9);
        if (c.city == City::unhappy) {
            for (int uid : add_houses(5, "bar")) ASSERT_TRUE(g().damage(uid));
        }
        // Holding five times the wealth threshold is enough to lift crime to 0.3 or more.
        if (c.city == City::hoarding) Staging::coins(g()) = 5 * g().wealth_threshold();
        // Tests the first character, so the empty string means no event.
        if (*c.event) d().trigger(c.event);
        clock.advance(c.later);
        d().tick();
        // These two check the staging itself: each row must really have the crime and happiness
        // its city claims, or the mood would be right for the wrong reason.
        EXPECT_EQ(g().crime_total() >= 0.3, c.city == City::hoarding);
        EXPECT_EQ(d().happiness() >= 50, c.city != City::unhappy);
        EXPECT_EQ(name_of(d().mood()), c.mood);
        EXPECT_EQ(Director::mood_name(d().mood()), c.label);
    }
}

TEST_F(EventsTest, EarthquakeDamagesOneToFourAtLevelEightUnlessProtected) {
    Staging::level(g()) = 8;
    add_houses(30);
    std::vector<int> hits;
    for (int round = 0; round < 20; ++round) {
        std::vector<int> damaged;
        // The handler writes to this round's list by reference. The connection is declared after
        // the list, so it is destroyed first.
        auto c = d().quake.connect([&](double m, const std::vector<int>& ds) {
            // At level 8 the range is 4.133 to 6.333, since the level adds 8 / 60; the 1e-9 allows
            // for rounding.
            EXPECT_GE(m, 4.0 + 8.0 / 60.0 - 1e-9);
            EXPECT_LE(m, 6.2 + 8.0 / 60.0 + 1e-9);
            damaged = ds;
        });
        const EventInfo info = d().trigger("terremoto");
        EXPECT_EQ(info.damaged, damaged);
        EXPECT_EQ(d().last_quake, g().now());
        EXPECT_LE(damaged.size(), 4u);
        hits.push_back(static_cast<int>(damaged.size()));
        // Repairs the houses so that the next round again has all thirty to hit.
        for (int uid : damaged) g().get(uid)->damaged = false;
    }
    EXPECT_GE(*std::min_element(hits.begin(), hits.end()), 1);
    // Eight hospitals: the cap of 0.6.
    for (int i = 0; i < 8; ++i)
        Staging::place(g(), "hospital", 30 + 3 * (i % 4), 30 + 3 * (i / 4), 0, true);
    EXPECT_NEAR(d().protection(), 0.6, 1e-12);
    const EventInfo info = d().trigger("terremoto");
    const std::string extra = info.extra.value_or("");
    EXPECT_NE(extra.find("Tus servicios han evitado un 60 % de los daños."), std::string::npos);
}

TEST_F(EventsTest, FireIsPutOutByAStationStillUnderConstruction) {
    add_houses(3);
    // The last argument is false, so the station is still being built, yet it counts for the fire.
    Staging::place(g(), "bomberos", 40, 40, 0, false);
    const EventInfo info = d().trigger("incendio");
    // A target with an empty damaged list means that a fire did break out and was put out in time.
    ASSERT_NE(info.target, 0);
    EXPECT_TRUE(info.damaged.empty());
    // rfind from position 0 can match only at the start, so this is a "starts with" test that
    // leaves the building's name open.
    EXPECT_EQ(info.extra.value_or("").rfind("Los bomberos han apagado el fuego de: ", 0), 0u);
}

TEST_F(EventsTest, AdviceSaysAllIsWellWhenNothingIsWrong) {
    d().set_weather(WeatherId::Sun);
    const auto advice = d().advice();
    EXPECT_EQ(advice, std::vector<std::string>{"Todo en orden. ¡Sigue creciendo!"});
    // The all-is-well line is only a fallback: once the party gives something to say, it
    // disappears.
    d().trigger("fiesta");
    EXPECT_EQ(d().advice(),
              std::vector<std::string>{"¡Buen momento! Cobra todo lo que puedas mientras dure."});
}

// The advice names what the player can build: while only the kiosk is open, the bubble's
// "open businesses" says what opens the next one, level and residents, until it is open.
TEST_F(EventsTest, AdviceSaysWhatUnlocksTheBuildingsItNames) {
    const std::string bubble =
        "La burbuja inmobiliaria está muy alta: abre negocios para no depender tanto de los "
        "alquileres.";
    d().set_weather(WeatherId::Sun);
    d().bubble = 0.7;
    // Matches on the opening words and returns the whole advice, including the unlock hint after
    // the line break. The fallback text makes a missing advice plain in the failure message.
    const auto said = [&] {
        for (const std::string& a : d().advice())
            if (a.rfind(bubble, 0) == 0) return a;
        return std::string("(no bubble advice)");
    };
    Staging::level(g()) = 1;
    ASSERT_LT(g().population(), 10);
    EXPECT_EQ(said(), bubble + "\nKiosco de prensa: se desbloquea con 10 habitantes.");
    add_houses(1);
    // These bounds place the city between the two unlock points, 10 and 20 residents. If a house
    // came to hold a different number of people, the test would stop here rather than at a
    // puzzling text.
    ASSERT_GE(g().population(), 10);
    ASSERT_LT(g().population(), 20);
    EXPECT_EQ(said(), bubble + "\nCafetería: se desbloquea en el nivel 2 y con 20 habitantes.");
    // Reaching the level removes only that half of the hint; the residents are still asked for.
    Staging::level(g()) = 2;
    EXPECT_EQ(said(), bubble + "\nCafetería: se desbloquea con 20 habitantes.");
    Staging::place(g(), "casita", 40, 40, 0, true);
    ASSERT_GE(g().population(), 20);
    EXPECT_EQ(said(), bubble);
}

TEST_F(EventsTest, SavedRecordKeepsRunningEventsAndTheWeatherSchedule) {
    d().trigger("crisis");
    d().trigger("fiesta");
    d().bubble = 0.4;
    // Taken before the save and the clock change. The later match shows that end times are stored
    // as points in time, not as seconds left: the record is the same 30 s on, while the party has
    // dropped from 600 to 570.
    const nlohmann::json rec = d().to_dict();
    ASSERT_TRUE(g().save_game());
    clock.advance(30.0);
    director_.reset();
    game_ = make();
    // Another seed, so an equal weather schedule can only have come from the save.
    start(99);
    EXPECT_EQ(d().to_dict(), rec);
    EXPECT_TRUE(d().has_event("crisis"));
    EXPECT_NEAR(d().event_left("fiesta"), 570.0, 1e-6);
    EXPECT_EQ(name_of(d().weather()), rec["weather"]);
    EXPECT_EQ(name_of(d().weather_next), rec["weather_next"]);
    EXPECT_EQ(d().weather_until, rec["weather_until"]);
}

TEST_F(EventsTest, LoadingDropsUnknownIdsAndFillsDefaults) {
    // "robo" is a known event and stays in the history, but it is not accepted as a running one;
    // "bogus" is dropped from both. The end times lie far ahead, so nothing is lost through
    // expiry.
    d().from_dict({{"weather", "granizo"},
                   {"weather_next", 3},
                   {"events", {{"bogus", 1e12}, {"robo", 1e12}, {"boom", 1e12}}},
                   {"history", {{{"id", "bogus"}, {"at", 1}}, {{"id", "robo"}, {"at", 2}}}}});
    EXPECT_EQ(d().weather(), WeatherId::Sun);
    EXPECT_EQ(d().weather_next, WeatherId::Clouds);
    // An unknown weather is told, never taken for sunshine in silence; a value of the wrong
    // type is simply absent.
    EXPECT_EQ(std::count(log.begin(), log.end(), "Tiempo desconocido en la partida: granizo"), 1);
    EXPECT_EQ(d().events.size(), 1u);
    EXPECT_TRUE(d().has_event("boom"));
    EXPECT_EQ(d().history, (std::vector<EventRecord>{{"robo", 2}}));
    EXPECT_EQ(d().calm_since, g().now());
    EXPECT_TRUE(d().last_good);
    // The director is not called here: resetting the game is enough to clear its events and
    // weather schedule.
    g().reset_game();
    EXPECT_TRUE(d().events.empty());
    EXPECT_EQ(d().weather_until, 0.0);
}

TEST_F(EventsTest, SeismicRiskGrowsFromTheLastQuake) {
    Staging::level(g()) = 7;
    EXPECT_EQ(d().seismic_risk(), 0.0);
    Staging::level(g()) = 8;
    // The risk is 0 up to level 7. At level 8 it starts at 0.15 + 0.02 = 0.17, and an hour without
    // a quake adds 0.5, giving 0.67.
    EXPECT_NEAR(d().seismic_risk(), 0.15 + 8.0 / 400.0, 1e-12);
    clock.advance(3600.0);
    EXPECT_NEAR(d().seismic_risk(), 0.65 + 8.0 / 400.0, 1e-12);
}

}  // namespace
