// Seeded headless runs of the whole rules with the director active, and a player who collects,
// signs, evicts, repairs, pays bills and skips a day, are reproducible; a save and reload on
// the way changes nothing.
#include <gtest/gtest.h>

#include <cmath>

#include "director_fixture.h"
#include "game/staging.h"

using namespace tevra;
using namespace tevra::testing;

namespace {

constexpr int HOURS = 4;
constexpr double START = 1'700'000'000.0;
constexpr double SKIP_AT = 3 * 3600.0;  // in the second half, so the stored skip is reloaded
constexpr double PLAY_EVERY = 30.0;     // seconds between the player's rounds

class ReplayTest : public DirectorTest {
  protected:
    // A town at level 12 with linked houses, humble blocks and bars, and unlinked outskirts,
    // so most events, collections and bills happen.
    void found() {
        Staging::level(g()) = 12;
        Staging::coins(g()) = 50000;
        Staging::skips(g()) = 1;
        std::vector<std::string> ids(8, "casita");
        ids.insert(ids.end(), 3, "pisos_humildes");
        ids.insert(ids.end(), 3, "bar");
        linked(ids);
        add_houses(20);  // unlinked: they earn nothing but can burn and shake
        d().active = true;
    }
    double elapsed() const { return clock.unix_now() - START; }
    // What a player does between frames: collect, sign what is idle, call Desokupa, repair,
    // pay the bills once a game day and skip a day once.
    void play() {
        for (int uid : g().collectable()) g().collect(uid, true);
        std::vector<int> uids = g().buildings.uids();
        for (int uid : uids) {
            const Building* b = g().get(uid);
            if (!b) continue;
            const BuildingState state = g().state_of(*b);
            if (state == BuildingState::Idle) g().start_contract(uid, 0);
            if (state == BuildingState::Squatted && g().evict_left(*b) <= 0.0)
                g().start_eviction(uid, "desokupa");
            if (state == BuildingState::Damaged) g().repair(uid);
        }
        if (std::fmod(elapsed(), BILL_SECS) == 0.0) g().pay_all_bills();
        if (elapsed() == SKIP_AT) {
            EXPECT_TRUE(g().skip_day());
            skipped = true;
        }
    }
    // Frame by frame at 4 frames a second.
    void run(int seconds) {
        for (int s = 0; s < seconds * 4; ++s) {
            clock.advance(0.25);
            g().update(0.25);
            d().update(0.25);
            if (std::fmod(elapsed(), PLAY_EVERY) == 0.0) play();
            g().end_frame();
        }
    }
    std::string final_save() { return g().save_data().dump(); }
    // The run did what it is meant to exercise.
    void expect_busy_city() {
        EXPECT_GT(g().stat("collects"), 0.0);
        EXPECT_GT(g().stat("contracts"), 0.0);
        EXPECT_GT(g().stat("bills"), 0.0);  // coins paid for bills
        EXPECT_TRUE(skipped);
        EXPECT_GE(g().stat("skips"), 1.0);
        bool paid = false;
        for (const Bill& b : g().bills()) paid = paid || b.paid > 0.0;
        EXPECT_TRUE(paid);
    }
    bool skipped = false;
};

TEST_F(ReplayTest, SameSeedSameCity) {
    found();
    run(HOURS * 3600);
    const std::string first = final_save();
    const std::size_t events = started.size();
    EXPECT_GT(events, 0u);
    expect_busy_city();

    started.clear();
    skipped = false;
    clock.set(START);
    std::filesystem::remove(dir.file("tevra.json"));
    director_.reset();
    game_ = make();
    start();
    found();
    run(HOURS * 3600);
    EXPECT_EQ(final_save(), first);
    EXPECT_EQ(started.size(), events);
}

TEST_F(ReplayTest, ReloadHalfwayChangesNothing) {
    const int half = HOURS * 1800;  // a whole number of thinks and of game days
    found();
    run(half);
    ASSERT_TRUE(g().save_game());
    const nlohmann::json before = g().save_data();
    const std::string file = read_file(dir.file("tevra.json")).value_or("");
    ASSERT_FALSE(file.empty());
    // The other half twice: straight on, and from the saved file with the same new seeds.
    Staging::rng(g()).seed(5);
    d().rng.seed(6);
    d().active = false;
    d().tick();  // a director that starts ticks once, before the scene is up
    d().active = true;
    run(half);
    const std::string straight = final_save();
    expect_busy_city();

    skipped = false;
    clock.set(START + half);
    director_.reset();
    ASSERT_TRUE(write_file_atomic(dir.file("tevra.json"), file));
    game_ = make();
    EXPECT_EQ(g().save_data(), before);
    start(6);
    d().active = true;
    Staging::rng(g()).seed(5);
    run(half);
    EXPECT_EQ(final_save(), straight);
}

}  // namespace
