// Boats with a seeded random source and fixed frames: how many of each kind the water and the
// working water businesses bring, that they sail only open water (never land, never under a
// bridge), a river cut in two by a bridge, lone ponds, river ends, growing in and fading out.
#include "world/boats.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "game/staging.h"
#include "support/game_fixture.h"

namespace tevra::world {
namespace {

using K = BoatKind;

// Tests write water and roads into the game first and then call start(), so the boats are built on
// a finished map. Members are destroyed in reverse order, so boats goes before the game, kit and
// root it was built from; keep it declared last.
class BoatsTest : public testing::GameTest {
  protected:
    std::unique_ptr<Game> game = make();
    models::ModelKit kit;
    render::Node root;
    std::unique_ptr<Boats> boats;

    void SetUp() override {
        Staging::level(*game) = 100;
        Staging::coins(*game) = 1'000'000'000LL;
        // The start house and trees make room for the harbours.
        for (int uid : {2, 3, 4}) Staging::remove(*game, uid);
    }
    // A river of n tiles eastward along row z from x.
    void river(int x, int z, int n) {
        // Writes straight into the game's set instead of going through place_water, so it must run
        // before start() or be announced by hand.
        for (int i = 0; i < n; ++i) game->water.insert({x + i, z});
    }
    // The harbour river: row 39 south of the main street, under the side street at x = 35.
    void harbour_river() {
        river(24, 39, 24);  // the start town's side street bridges it
        // Three inlets of two tiles join the river at row 39. With them the open water is 24 + 6
        // tiles less the bridged one, 29 in all.
        for (const int x : {30, 40, 42})
            for (const int z : {37, 38}) game->water.insert({x, z});
    }
    // With spawning off, the targets are still worked out, but the only boats are those a test
    // adds with put(). The fixed seed makes a run repeatable.
    Boats& start(bool spawning = false, uint64_t seed = 3) {
        boats = std::make_unique<Boats>(*game, kit, root, BoatsSetup{seed, spawning});
        return *boats;
    }
    // Runs whole frames until secs is reached, so it rounds up: 0.1 s takes four frames, 0.125 s.
    // A step of 1/32 is exact in binary, so t gathers no rounding error.
    void run(float secs, float dt = 1.0f / 32.0f) {
        for (float t = 0.0f; t < secs; t += dt) boats->update(dt);
    }
    // The number aimed for, which may differ from count(), the number sailing now.
    int want(K k) const { return boats->targets()[static_cast<size_t>(k)]; }
};

TEST_F(BoatsTest, RowingBoatsFollowTheOpenWater) {
    // The expected counts fit one boat from three open tiles up, one more for each full eight
    // tiles, and five at most: 31 tiles give 1 + 3 = 4, 32 give 5, and 60 still give 5.
    struct Case {
        int tiles, bridges, barcas;
    } cases[] = {
        {2, 0, 0},  {3, 0, 1},  {7, 0, 1},  {8, 0, 2},  {15, 0, 2},
        {16, 0, 3}, {31, 0, 4}, {32, 0, 5}, {60, 0, 5}, {4, 2, 0},  // bridges are no open water
        {10, 2, 2},
    };
    for (const Case& c : cases) {
        game->water.clear();
        // Without the starting streets, the roads inserted below are the only bridges.
        game->roads.clear();
        for (int i = 0; i < c.tiles; ++i) game->water.insert({i % 60, 2 + i / 60});
        // A road on a water tile makes it a bridge. Ten tiles with two bridged leave eight open,
        // hence two boats; four with two bridged leave two, too few for one.
        for (int i = 0; i < c.bridges; ++i) game->roads.insert({i, 2});
        start();
        EXPECT_EQ(want(K::Barca), c.barcas) << c.tiles << " tiles, " << c.bridges << " bridges";
        for (const K k : {K::Moto, K::Velero, K::Yate, K::Barcaza}) EXPECT_EQ(want(k), 0);
    }
}

TEST_F(BoatsTest, WorkingWaterBusinessesBringTheirBoats) {
    struct Place {
        const char* id;
        int x, z, rot;
    };
    const Place RENTAL{"alquiler_motos", 40, 35, 0}, MARINA{"puerto_deportivo", 36, 35, 1},
        PORT{"puerto_comercial", 24, 35, 0};
    // Contributions add up per kind: a rental brings two Moto and the harbour one, so all three
    // places give 3. Three rentals and a harbour would give 3 x 2 + 1 = 7, which is capped at 6.
    struct Case {
        const char* what;
        std::vector<Place> places;
        bool built = true;
        bool cut_off = false;  // the street between the harbour and the town hall taken up
        int moto = 0, velero = 0, yate = 0, barcaza = 0;
    } cases[] = {
        {"nothing", {}},
        {"a jet-ski rental", {RENTAL}, true, false, 2},
        {"a sports harbour", {MARINA}, true, false, 1, 1, 1},
        {"a cargo port", {PORT}, true, false, 0, 0, 0, 1},
        {"all three", {RENTAL, MARINA, PORT}, true, false, 3, 1, 1, 1},
        {"three rentals and a harbour: jet skis capped",
         {RENTAL, MARINA, {"alquiler_motos", 42, 35, 0}, {"alquiler_motos", 30, 35, 0}},
         true,
         false,
         6,
         1,
         1},
        {"still being built", {RENTAL, MARINA}, false},
        {"cut off from the town hall", {MARINA}, true, true},
    };
    for (const Case& c : cases) {
        // The boats react to the game's signals, so they are destroyed before the game they were
        // built on is replaced.
        boats.reset();
        game = make();
        // The test framework runs SetUp once per test, not per case, so the new game has to be
        // staged again here.
        SetUp();
        harbour_river();
        for (const Place& p : c.places) {
            const int uid = Staging::place(*game, p.id, p.x, p.z, p.rot, c.built);
            ASSERT_NE(uid, 0) << c.what << ": " << p.id;
            if (c.built && !c.cut_off) {
                ASSERT_TRUE(game->works(*game->get(uid))) << c.what;
            }
        }
        // The tiles are erased after the harbour is placed but before start(), so the targets are
        // worked out from the street already cut.
        if (c.cut_off)
            for (int x = 35; x <= 38; ++x) game->roads.erase({x, 34});
        start();
        EXPECT_EQ(want(K::Moto), c.moto) << c.what;
        EXPECT_EQ(want(K::Velero), c.velero) << c.what;
        EXPECT_EQ(want(K::Yate), c.yate) << c.what;
        EXPECT_EQ(want(K::Barcaza), c.barcaza) << c.what;
    }
}

TEST_F(BoatsTest, NumbersDriftToTheirTargetsOneAtATime) {
    harbour_river();
    Staging::place(*game, "puerto_deportivo", 36, 35, 1, true);
    start(true);
    // One more of each kind per re-targeting, never more.
    int before = 0;
    for (int sync = 0; sync < 6; ++sync) {
        // Each pass lasts one re-targeting period. Six passes are enough for the largest target
        // here, four Barca, to be reached in steps of one.
        run(Boats::SYNC_SECS);
        const int now = static_cast<int>(boats->boats().size());
        EXPECT_LE(now - before, BOAT_KINDS);
        before = now;
    }
    for (const K k : ALL_BOAT_KINDS) EXPECT_EQ(boats->count(k), want(k)) << boat_kind_name(k);
    EXPECT_EQ(boats->count(K::Barca), 4);  // 29 open tiles
}

TEST_F(BoatsTest, BoatsSailOnlyOpenWaterAndNeverUnderABridge) {
    harbour_river();
    Staging::place(*game, "puerto_deportivo", 36, 35, 1, true);
    Staging::place(*game, "alquiler_motos", 40, 35, 0, true);
    start(true, 11);
    const float T = static_cast<float>(TILE);
    int checked = 0;
    for (int frame = 0; frame < 32 * 120; ++frame) {
        boats->update(1.0f / 32.0f);
        for (const Boat& b : boats->boats()) {
            for (const Tile t : {b.from, b.to}) {
                ASSERT_TRUE(game->water.contains(t));
                ASSERT_FALSE(game->roads.contains(t));  // the bridge
            }
            // Each leg joins a tile to itself or to a side neighbour; a diagonal would give 2.
            ASSERT_LE(std::abs(b.to.x - b.from.x) + std::abs(b.to.z - b.from.z), 1);
            // floor, unlike a plain cast, rounds towards the lower tile for negative positions
            // too.
            const Tile under{static_cast<int>(std::floor(b.pos.x / T)),
                             static_cast<int>(std::floor(b.pos.z / T))};
            ASSERT_TRUE(under == b.from || under == b.to);
            ++checked;
        }
    }
    // Shows that the checks above had boats to look at: 32 x 100 x 6 = 19,200 is what six boats
    // would give in 100 of the 120 seconds.
    EXPECT_GT(checked, 32 * 100 * 6);
}

TEST_F(BoatsTest, ABridgeCutsTheRiverInTwo) {
    river(26, 26, 12);  // x 26 to 37, north of the town hall
    start();
    boats->put(K::Barca, {27, 26}, {28, 26}, 0.5f);
    boats->put(K::Moto, {29, 26}, {30, 26}, 0.2f);  // heading for the cut
    boats->put(K::Barcaza, {30, 26}, {31, 26}, 0.2f);
    boats->put(K::Velero, {35, 26}, {34, 26}, 0.5f);
    boats->put(K::Yate, {36, 26}, {37, 26}, 0.5f);
    run(0.5f);
    const int before = static_cast<int>(boats->boats().size());
    const Tile cut{31, 26};
    // Goes through the game, so the boats hear of it within the call: those whose leg touches the
    // new bridge leave boats() at once and are counted by fading() until FADE_SECS is over.
    ASSERT_TRUE(game->place_road(cut));
    for (const Boat& b : boats->boats()) EXPECT_TRUE(b.from != cut && b.to != cut);
    EXPECT_LT(static_cast<int>(boats->boats().size()), before);
    EXPECT_EQ(boats->fading(), before - static_cast<int>(boats->boats().size()));
    run(Boats::FADE_SECS + 0.1f);
    EXPECT_EQ(boats->fading(), 0);
    // The halves are sailed apart: the west boats stay west and the east ones east.
    for (int frame = 0; frame < 32 * 90; ++frame) {
        boats->update(1.0f / 32.0f);
        for (const Boat& b : boats->boats()) {
            const bool west = b.kind == K::Barca || b.kind == K::Moto;
            // Comparing two bools checks both directions at once: the west kinds must have x below
            // 31, and the others must not.
            ASSERT_EQ(b.from.x < cut.x, west) << boat_kind_name(b.kind);
            ASSERT_EQ(b.to.x < cut.x, west) << boat_kind_name(b.kind);
        }
    }
}

TEST_F(BoatsTest, LonePondsGetNoBoatAndRiverEndsTurnBoatsBack) {
    // The target counts open tiles wherever they lie, so three give 1, but none has a neighbour to
    // sail to and no boat appears.
    for (const Tile t : {Tile{5, 5}, Tile{9, 5}, Tile{13, 5}}) game->water.insert(t);
    start(true);
    EXPECT_EQ(want(K::Barca), 1);
    run(10.0f);
    EXPECT_TRUE(boats->boats().empty());

    game->water.clear();
    river(10, 5, 3);
    start();
    // x = 12 is the last tile of the river, so on arrival the only way on is back to the tile the
    // boat came from.
    boats->put(K::Barca, {11, 5}, {12, 5}, 0.9f);
    run(1.0f);
    const Boat& b = boats->boats().front();
    EXPECT_EQ(b.from, (Tile{12, 5}));
    EXPECT_EQ(b.to, (Tile{11, 5}));
}

TEST_F(BoatsTest, BoatsGrowInShrinkAwayBobAndRock) {
    river(10, 5, 10);
    start(true);
    // Ten open tiles ask for two boats, but start brings just one, since numbers grow one at a
    // time.
    ASSERT_EQ(boats->boats().size(), 1u);
    EXPECT_EQ(boats->boats().front().scale, 0.0f);
    float most = 0.0f, low = 1.0f, high = 0.0f, roll = 0.0f;
    for (int frame = 0; frame < 16; ++frame) {
        boats->update(1.0f / 32.0f);
        most = std::max(most, boats->boats().front().scale);
    }
    EXPECT_GT(most, 1.0f);  // it overshoots as it grows in
    EXPECT_FLOAT_EQ(boats->boats().front().scale, 1.0f);
    for (int frame = 0; frame < 128; ++frame) {
        boats->update(1.0f / 32.0f);
        const Boat& b = boats->boats().front();
        low = std::min(low, b.pos.y);
        high = std::max(high, b.pos.y);
        roll = std::max(roll, std::abs(b.roll));
    }
    // Four seconds of frames must come close to both ends of the bob; the 0.005 of slack is there
    // because a frame need not fall exactly on a peak.
    EXPECT_NEAR(low, WATER_Y - 0.025f, 0.005f);
    EXPECT_NEAR(high, WATER_Y + 0.025f, 0.005f);
    EXPECT_GT(roll, 0.03f);
    EXPECT_LE(roll, 0.04f);
    // Taking the water away fades it out.
    const int sailing = static_cast<int>(boats->boats().size());
    for (int x = 10; x < 20; ++x) game->water.erase({x, 5});
    // Erasing from the set tells nobody, so the signal is sent by hand; the boats respond before
    // emit returns.
    game->water_changed.emit({});
    EXPECT_TRUE(boats->boats().empty());
    EXPECT_EQ(boats->fading(), sailing);
    run(Boats::FADE_SECS + 0.05f);
    EXPECT_EQ(boats->fading(), 0);
}

TEST_F(BoatsTest, EachLookIsOneInstancedNodeAndTheEyeHidesCloseBoats) {
    river(10, 5, 10);
    start();
    boats->put(K::Velero, {10, 5}, {11, 5}, 0.0f, 2);
    boats->put(K::Velero, {18, 5}, {19, 5}, 0.0f, 2);
    run(0.1f);
    const glm::vec3 near = boats->boats().front().pos;
    const render::Node& n = boats->looks().node(K::Velero, 2);
    EXPECT_EQ(n.instances->transforms.size(), 2u);
    // Hiding takes the boat's transform out of the shared node's list until show_all() puts it
    // back. The other boat, eight tiles away, stays in.
    boats->hide_near(near + glm::vec3(0.5f, 1.2f, 0.0f), 1.3f);
    EXPECT_EQ(n.instances->transforms.size(), 1u);
    boats->show_all();
    EXPECT_EQ(n.instances->transforms.size(), 2u);
    int looks = 0;
    // Counts the nodes that carry instances, including looks no boat uses at the moment: there is
    // one for each pair of kind and variant.
    for (const auto& c : boats->looks().root().children()) looks += c->instances != nullptr;
    EXPECT_EQ(looks, BOAT_KINDS * BOAT_VARIANTS);
}

}  // namespace
}  // namespace tevra::world
