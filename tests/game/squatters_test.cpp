// Squatters, evictions and camps.
#include <algorithm>
#include <functional>

#include "city_fixture.h"
#include "game/staging.h"

namespace tevra::testing {
namespace {

// The cleared town, with the road row along the hall (z = 34) reaching the east edge of the
// starting land. The hall's centre is (36, 32).
class Squatters : public CityTest {
  protected:
    // The base set-up runs first because extend_road adds its tiles to the town that the base
    // class has cleared.
    void SetUp() override {
        CityTest::SetUp();
        extend_road();
    }
    // Kept apart from SetUp because a test that calls fresh() is back at the plain town and has to
    // add tiles 44 to 47 again. Without them a house at x = 46 would have no road, and the far-out
    // cases would be refused for the wrong reason.
    void extend_road() {
        for (int x = 44; x <= 47; ++x) g->roads.insert({x, 34});
    }
    // Gives the uid as it appears at the end of event strings such as "changed 7".
    std::string id_of(int uid) const { return std::to_string(uid); }
};

// Building 1 is the hall. With it gone the centre moves from (36, 32) to (36, 36), the middle of
// the starting land, whose tiles run from 24 to 47 both ways.
TEST_F(Squatters, CityCentreIsTheHallsCentre) {
    EXPECT_DOUBLE_EQ(g->city_center().x, 36.0);
    EXPECT_DOUBLE_EQ(g->city_center().z, 32.0);
    drop(1);
    Staging::edited(*g);
    EXPECT_DOUBLE_EQ(g->city_center().x, 36.0);
    EXPECT_DOUBLE_EQ(g->city_center().z, 36.0);
}

// Places one building per row in a new town and asks two questions that must agree: whether
// squat_candidates lists it and whether squat accepts it. The rows come in pairs around a limit
// where there is one, such as the tall house at x = 45 and x = 46, or the booth at z = 41 and z =
// 42. The casita covers z 35 and 36, so those booths are 5 and 6 tiles from its nearest row.
TEST_F(Squatters, CandidatesByCentralityGuardAndState) {
    const struct {
        const char* what;
        const char* id;
        Tile at;
        // Left empty when placing the building is all the case needs; the loop tests for that
        // before calling it.
        std::function<void(Building&)> setup;
        bool candidate;
    } cases[] = {
        {"tall house 10 tiles from the centre", "apartamentos", {45, 32}, {}, true},
        {"tall house 11 tiles from the centre", "apartamentos", {46, 32}, {}, false},
        {"casita far out", "casita", {46, 32}, {}, true},
        {"humble block far out", "pisos_humildes", {46, 32}, {}, true},
        {"working house (fake contract)",
         "casita",
         {28, 35},
         [this](Building& b) { ASSERT_TRUE(g->start_contract(b.uid, 2)); },
         true},
        {"expired contract",
         "casita",
         {28, 35},
         [this](Building& b) {
             // A failed ASSERT inside a lambda leaves only the lambda, so the loop would still go
             // on to check the candidate.
             ASSERT_TRUE(g->start_contract(b.uid, 0));
             // The contract takes 180 s and its income then lies uncollected for 301 s, long
             // enough to lapse. The next case stops at 180 s, when the income is ready and the
             // house is still protected.
             clock.advance(180 + 301);
         },
         true},
        {"ready contract",
         "casita",
         {28, 35},
         [this](Building& b) {
             ASSERT_TRUE(g->start_contract(b.uid, 0));
             clock.advance(180);
         },
         false},
        {"under construction",
         "casita",
         {28, 35},
         [this](Building& b) { b.built_at = clock.unix_now() + 5; },
         false},
        {"damaged", "casita", {28, 35}, [](Building& b) { b.damaged = true; }, false},
        {"held by the fund", "casita", {28, 35}, [](Building& b) { b.fund = true; }, false},
        {"already squatted", "casita", {28, 35}, [](Building& b) { b.squat = true; }, false},
        {"no road", "casita", {28, 38}, {}, false},
        {"guarded by a built booth",
         "casita",
         {28, 35},
         [this](Building&) { place("caseta_seguridad", 28, 41); },  // origin gap 5
         false},
        {"booth just out of reach",
         "casita",
         {28, 35},
         [this](Building&) { place("caseta_seguridad", 28, 42); },  // origin gap 6
         true},
        {"booth under construction",
         "casita",
         {28, 35},
         [this](Building&) { Staging::place(*g, "caseta_seguridad", 28, 41, 0, false); },
         true},
        {"not a house", "cafeteria", {28, 35}, {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        // fresh() has thrown away the longer road along with the old town.
        extend_road();
        Building& b = place(c.id, c.at.x, c.at.z);
        if (c.setup) c.setup(b);
        const auto cands = g->squat_candidates();
        // Counting, rather than searching, also catches a house listed twice.
        EXPECT_EQ(std::count(cands.begin(), cands.end(), b.uid), c.candidate ? 1 : 0);
        clear_log();
        const auto before = snapshot();
        EXPECT_EQ(g->squat(b.uid), c.candidate);
        if (!c.candidate) {
            // A refused squat must leave the saved state exactly as it was.
            EXPECT_EQ(snapshot(), before);
        }
    }
}

// Squats a working casita and a chalet to show what squatting resets and which of them gets a
// wiring time. Both references stay in use after the second place call, so placing a building must
// not move the ones already there.
TEST_F(Squatters, SquattingEndsTheContractAndArmsHumbleWiring) {
    Building& humble = place("casita", 28, 35);
    Building& chalet = place("chalet", 30, 35);
    ASSERT_TRUE(g->start_contract(humble.uid, 2));
    clear_log();
    // The clock moves only when the test moves it, so the start of the squat can be compared
    // exactly.
    const double t = clock.unix_now();
    ASSERT_TRUE(g->squat(humble.uid));
    EXPECT_TRUE(humble.squat);
    EXPECT_DOUBLE_EQ(humble.squat_at, t);
    // Zero stands for no eviction under way.
    EXPECT_EQ(humble.evict_at, 0.0);
    EXPECT_EQ(humble.contract, -1);
    EXPECT_EQ(humble.ready_at, 0.0);
    // The wiring time falls in a window from 24 to 36 hours after the squat, so the test checks
    // its two ends and not one value.
    EXPECT_GE(humble.boom_at, t + 86400.0);
    EXPECT_LE(humble.boom_at, t + 86400.0 + 43200.0);
    EXPECT_EQ(g->state_of(humble), BuildingState::Squatted);
    // The whole list is compared: one change to the building, then stats and goal, in that order.
    EXPECT_EQ(events, (std::vector<std::string>{"changed " + id_of(humble.uid), "stats", "goal"}));
    EXPECT_TRUE(sounds().empty());
    EXPECT_TRUE(g->is_dirty());

    ASSERT_TRUE(g->squat(chalet.uid));
    EXPECT_EQ(chalet.boom_at, 0.0);  // only humble wiring explodes
    EXPECT_EQ(g->stat("squats"), 2);
    EXPECT_EQ(g->squatted_count(), 2);
    EXPECT_FALSE(g->squat(humble.uid));  // no longer a candidate
    // No building has uid 999, which squat answers with a plain refusal.
    EXPECT_FALSE(g->squat(999));
}

// The casita's price is 1500, and 60 and 750 are 4% and 50% of it. The camp's 720 and 9000 are the
// same shares of 18000, which is 3000 for each of the 6 levels. An unknown method or an unknown
// building costs 0.
TEST_F(Squatters, EvictionPricesAndDurations) {
    Building& house = place("casita", 28, 35);
    house.squat = true;
    Staging::level(*g) = 6;
    Building& camp = place("campamento", 40, 40);
    const struct {
        int uid;
        const char* how;
        long long cost;
    } prices[] = {
        {house.uid, "juicio", 60},    {house.uid, "desokupa", 750}, {camp.uid, "juicio", 720},
        {camp.uid, "desokupa", 9000}, {house.uid, "otro", 0},       {999, "juicio", 0},
    };
    for (const auto& p : prices)
        EXPECT_EQ(g->evict_cost(p.uid, p.how), p.cost) << p.uid << " " << p.how;
    // At level 1 the camp would be worth 3000 by its level, so the floor of 6000 applies and 4% of
    // that is 240.
    Staging::level(*g) = 1;
    EXPECT_EQ(g->evict_cost(camp.uid, "juicio"), 240);  // the 6000 floor

    // A "juicio" takes five days and a "desokupa" ten minutes. The courthouse placed below halves
    // the first and leaves the second alone.
    EXPECT_DOUBLE_EQ(g->evict_secs("juicio"), 5 * 86400.0);
    EXPECT_DOUBLE_EQ(g->evict_secs("desokupa"), 600.0);
    EXPECT_DOUBLE_EQ(g->evict_secs("otro"), 0.0);
    Staging::place(*g, "juzgados", 40, 24, 0,
                   false);  // a courthouse still under construction counts
    EXPECT_DOUBLE_EQ(g->evict_secs("juicio"), 2.5 * 86400.0);
    EXPECT_DOUBLE_EQ(g->evict_secs("desokupa"), 600.0);
}

// Starts the slow eviction, replaces it with the quick one, then shows that neither can be started
// again. A new eviction is accepted when it would end sooner than the one under way.
TEST_F(Squatters, OnlyAFasterEvictionReplacesTheOneUnderWay) {
    Building& b = place("casita", 28, 35);
    b.squat = true;
    const long long coins = g->coins();
    clear_log();
    ASSERT_TRUE(g->start_eviction(b.uid, "juicio"));
    EXPECT_EQ(g->coins(), coins - 60);
    EXPECT_EQ(b.evict_how, "juicio");
    EXPECT_DOUBLE_EQ(g->evict_left(b), 5 * 86400.0);
    EXPECT_EQ(events, (std::vector<std::string>{"changed " + id_of(b.uid), "stats", "goal"}));
    EXPECT_EQ(sounds(), std::vector<std::string>{"click"});

    clock.advance(100);
    ASSERT_TRUE(g->start_eviction(b.uid, "desokupa"));
    // The 60 coins of the abandoned "juicio" are not paid back: both prices have been taken.
    EXPECT_EQ(g->coins(), coins - 60 - 750);
    EXPECT_EQ(b.evict_how, "desokupa");
    EXPECT_DOUBLE_EQ(b.evict_at, clock.unix_now() + 600.0);
    // The count is of evictions started, so the replaced one stays in it.
    EXPECT_EQ(g->stat("evictions"), 2);

    // The clock has not moved since the "desokupa" began, so 600 s are left. A second one would
    // also take 600 s, and equal is not faster. These refusals are silent, with no toast in the
    // log.
    for (const char* how : {"juicio", "desokupa"}) {
        clear_log();
        const auto before = snapshot();
        EXPECT_FALSE(g->start_eviction(b.uid, how)) << how;
        EXPECT_EQ(snapshot(), before);
        EXPECT_TRUE(events.empty());
    }
}

// Two kinds of refusal: a request that makes no sense (a free house, an unknown method, an unknown
// building) is turned down without a sound or an event, while a lack of coins is told to the
// player with a toast and the error sound.
TEST_F(Squatters, EvictionRefusals) {
    Building& free_house = place("casita", 28, 35);
    Building& squatted = place("casita", 30, 35);
    squatted.squat = true;
    for (auto [uid, how] : {std::pair{free_house.uid, "juicio"}, std::pair{squatted.uid, "otro"},
                            std::pair{999, "juicio"}}) {
        clear_log();
        const auto before = snapshot();
        EXPECT_FALSE(g->start_eviction(uid, how));
        EXPECT_EQ(snapshot(), before);
        EXPECT_TRUE(events.empty());
        EXPECT_TRUE(sounds().empty());
    }
    // One coin short of the 750 that a "desokupa" of a casita costs.
    Staging::coins(*g) = 749;
    clear_log();
    const auto before = snapshot();
    EXPECT_FALSE(g->start_eviction(squatted.uid, "desokupa"));
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(toasts(), std::vector<std::string>{"No tienes monedas suficientes"});
    EXPECT_EQ(sounds(), std::vector<std::string>{"error"});
}

// Two times are at work here: the clock decides whether an eviction is due, and the seconds passed
// to update decide when that is looked at. A due eviction therefore waits for the next check.
TEST_F(Squatters, TheCheckEverySecondEndsDueEvictions) {
    Building& b = place("casita", 28, 35);
    ASSERT_TRUE(g->squat(b.uid));
    ASSERT_TRUE(g->start_eviction(b.uid, "desokupa"));
    // One second before the end. The full-second update below runs a check that finds nothing due
    // and leaves no part of a second over for the next one.
    clock.advance(599);
    clear_log();
    g->update(1.0);
    EXPECT_TRUE(b.squat);
    clock.advance(1);
    g->update(0.5);  // the check waits for a whole second of frames
    EXPECT_TRUE(b.squat);
    // The two halves add up to a whole second, so the check runs and finds the eviction due.
    g->update(0.5);
    EXPECT_FALSE(b.squat);
    // The wiring time has to go with the squatters, or the empty house would still be due to
    // explode.
    EXPECT_EQ(b.boom_at, 0.0);
    EXPECT_EQ(b.squat_at, 0.0);
    EXPECT_TRUE(b.evict_how.empty());
    EXPECT_EQ(g->state_of(b), BuildingState::Idle);
    EXPECT_EQ(toasts(), std::vector<std::string>{"Los ocupas se han ido de: Casita"});
    EXPECT_EQ(sounds(), std::vector<std::string>{"pop"});
    // Counts one kind of event instead of comparing the whole list, so other events from the
    // updates do not matter.
    EXPECT_EQ(std::count(events.begin(), events.end(), "changed " + id_of(b.uid)), 1);
}

TEST_F(Squatters, CampSpotsFollowTheBoughtLand) {
    place("casita", 27, 27);  // odd corner: blocks the spots around it
    // A camp covers 3 x 3 tiles, so the spot (40, 44) reaches to (42, 46) and takes in this water
    // tile.
    g->water.insert({41, 45});
    ASSERT_TRUE(g->buy_chunk({4, 2}));
    // Exactly the even tiles of each chunk, chunks in row order, where a camp may be placed.
    std::vector<Tile> want;
    // Row order means by z and then by x, so the chunk just bought, (4, 2), comes third and not
    // last. A chunk is 12 tiles wide, which puts its first spot at (48, 24).
    for (Tile c : {Tile{2, 2}, Tile{3, 2}, Tile{4, 2}, Tile{2, 3}, Tile{3, 3}})
        for (int dz = 0; dz < CHUNK; dz += 2)
            for (int dx = 0; dx < CHUNK; dx += 2)
                if (g->can_place("campamento", c.x * CHUNK + dx, c.z * CHUNK + dz, 0))
                    want.push_back({c.x * CHUNK + dx, c.z * CHUNK + dz});
    const auto spots = g->camp_spots();
    EXPECT_EQ(spots, want);
    // The expected list leans on can_place, so these spots are checked by hand as well. (26, 26)
    // would cover the casita's corner at (27, 27).
    EXPECT_EQ(std::count(spots.begin(), spots.end(), Tile{26, 26}), 0);
    EXPECT_EQ(std::count(spots.begin(), spots.end(), Tile{40, 44}), 0);
    EXPECT_EQ(std::count(spots.begin(), spots.end(), Tile{48, 24}), 1);
    // Chunk (2, 2) comes first, row by row.
    EXPECT_EQ(spots.front(), (Tile{24, 24}));
    EXPECT_EQ(spots[1], (Tile{26, 24}));
    // The hall and the road row take their spots.
    EXPECT_EQ(std::count(spots.begin(), spots.end(), Tile{34, 30}), 0);
    // A camp here would cover z 32 to 34 and so the road row. Two tiles higher, at (30, 30), it
    // ends at z = 32 and fits.
    EXPECT_EQ(std::count(spots.begin(), spots.end(), Tile{30, 32}), 0);
    EXPECT_EQ(std::count(spots.begin(), spots.end(), Tile{30, 30}), 1);

    // Land full of odd tiles in use leaves no 3 x 3 spot.
    Staging::unlocked(*g) = {{0, 0}};
    // A spot starts on even tiles and is 3 wide, so it holds the tile one step in on both axes.
    // That tile is odd both ways and now carries a road, which blocks the whole chunk.
    for (int x = 1; x < CHUNK; x += 2)
        for (int z = 1; z < CHUNK; z += 2) g->roads.insert({x, z});
    EXPECT_TRUE(g->camp_spots().empty());
    // spawn_camp answers 0 when it finds no room, and no camp is added.
    EXPECT_EQ(g->spawn_camp(), 0);
    EXPECT_EQ(g->camp_count(), 0);
}

// The first two calls succeed with no time passing between them; the third is refused because of
// the limit alone. A camp arrives finished and already squatted.
TEST_F(Squatters, AtMostTwoCamps) {
    std::vector<int> camps;
    for (int i = 0; i < 2; ++i) {
        clear_log();
        const int uid = g->spawn_camp();
        ASSERT_NE(uid, 0);
        camps.push_back(uid);
        const Building& c = *g->get(uid);
        EXPECT_TRUE(g->is_camp(c));
        EXPECT_TRUE(c.squat);
        EXPECT_DOUBLE_EQ(c.squat_at, clock.unix_now());
        EXPECT_TRUE(g->is_built(c));
        EXPECT_EQ(g->state_of(c), BuildingState::Squatted);
        EXPECT_EQ(events, (std::vector<std::string>{"added " + id_of(uid), "stats", "goal"}));
    }
    EXPECT_NE(camps[0], camps[1]);
    // Taken with two camps standing, to show that the refused third call changes nothing at all.
    const auto before = snapshot();
    EXPECT_EQ(g->spawn_camp(), 0);
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(g->camp_count(), 2);
    EXPECT_EQ(g->squatted_count(), 0);  // camps are no squatted houses
    EXPECT_EQ(g->stat("camps"), 2);
}

// Ending a camp's eviction removes the building, where a house would be freed and kept. The price
// is half of 3000 x 6.
TEST_F(Squatters, ACampGoesWhenItsEvictionEnds) {
    Staging::level(*g) = 6;
    // The test keeps the uid and no reference, because the building no longer exists after the
    // update.
    const int uid = g->spawn_camp();
    ASSERT_NE(uid, 0);
    const long long coins = g->coins();
    ASSERT_TRUE(g->start_eviction(uid, "desokupa"));
    EXPECT_EQ(g->coins(), coins - 9000);
    clock.advance(600);
    clear_log();
    g->update(1.0);  // the once-a-second eviction check
    EXPECT_EQ(g->get(uid), nullptr);
    EXPECT_EQ(g->camp_count(), 0);
    EXPECT_EQ(g->stat("camps_gone"), 1);
    EXPECT_EQ(toasts(), std::vector<std::string>{"Se ha desalojado el campamento"});
    EXPECT_EQ(sounds(), std::vector<std::string>{"pop"});
    EXPECT_EQ(events, (std::vector<std::string>{"toast Se ha desalojado el campamento",
                                                "removed " + id_of(uid), "stats", "goal"}));
    EXPECT_TRUE(g->is_dirty());
}

// Each neighbouring wall adds its own bit: 1 for east, 4 for south, 8 for north. The casita covers
// (29, 30), right beside the wall, and adds nothing, so the mask goes from 0 to 5 and then 13.
TEST_F(Squatters, WallMask) {
    Building& w = place("muro", 30, 30);
    EXPECT_EQ(g->wall_mask(w), 0);
    place("muro", 31, 30);    // east
    place("muro", 30, 31);    // south
    place("casita", 28, 29);  // a house to the west is no wall
    EXPECT_EQ(g->wall_mask(w), 1 | 4);
    place("muro", 30, 29);  // north
    EXPECT_EQ(g->wall_mask(w), 1 | 4 | 8);
    EXPECT_EQ(g->wall_mask(Building{}), 0);
}

// One building has the flag set directly and one is damaged by a theft; the third is whole and
// must not be counted.
TEST_F(Squatters, DamagedCountAnyCause) {
    place("casita", 28, 35).damaged = true;
    Building& park = place("parque_solar", 38, 36);
    ASSERT_TRUE(g->steal(park.uid, "cobre"));
    place("casita", 30, 35);
    EXPECT_EQ(g->damaged_count(), 2);
}

}  // namespace
}  // namespace tevra::testing
