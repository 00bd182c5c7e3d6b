// Seeded headless runs of the whole rules with the director active are reproducible, and a
// save and reload on the way changes nothing.
#include <gtest/gtest.h>

#include "director_fixture.h"

using namespace tevra;
using namespace tevra::testing;

namespace {

constexpr int HOURS = 4;

class ReplayTest : public DirectorTest {
  protected:
    // A town at level 12 with houses, shops and landmarks, so most events can happen.
    void found() {
        g().level = 12;
        g().coins = 50000;
        add_houses(30);
        add_houses(6, "pisos_humildes");
        for (int i = 0; i < 4; ++i) g()._add("bar", 50 + 3 * i, 14, 0, true);
        d().active = true;
    }
    // Frame by frame at 4 frames a second, collecting what is ready as a player would.
    void run(int seconds) {
        for (int s = 0; s < seconds * 4; ++s) {
            clock.advance(0.25);
            g().update(0.25);
            d().update(0.25);
            g().end_frame();
        }
    }
    std::string final_save() {
        nlohmann::json s = g().save_data();
        return s.dump();
    }
};

TEST_F(ReplayTest, SameSeedSameCity) {
    found();
    run(HOURS * 3600);
    const std::string first = final_save();
    const std::size_t events = started.size();
    EXPECT_GT(events, 0u);

    started.clear();
    clock.set(1'700'000'000.0);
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
    const int half = HOURS * 1800;  // a whole number of thinks
    found();
    run(half);
    ASSERT_TRUE(g().save_game());
    const nlohmann::json before = g().save_data();
    const std::string file = read_file(dir.file("tevra.json")).value_or("");
    ASSERT_FALSE(file.empty());
    // The other half twice: straight on, and from the saved file with the same new seeds.
    g().rng.seed(5);
    d().rng.seed(6);
    d().active = false;
    d().tick();  // a director that starts ticks once, before the scene is up
    d().active = true;
    run(half);
    const std::string straight = final_save();

    clock.set(1'700'000'000.0 + half);
    director_.reset();
    ASSERT_TRUE(write_file_atomic(dir.file("tevra.json"), file));
    game_ = make();
    EXPECT_EQ(g().save_data(), before);
    start(6);
    d().active = true;
    g().rng.seed(5);
    run(half);
    EXPECT_EQ(final_save(), straight);
}

}  // namespace
