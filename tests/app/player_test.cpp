// The player harness itself: the real game starts off-screen on the manual clock in its own
// data directory, and its hands reach the world through the real event path.
#include "player.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace tevra;
using namespace tevra::testkit;

TEST(PlayerHarness, StartsANewGameOffScreenAndTakesPictures) {
    Player p;
    ASSERT_FALSE(p.app().headless()) << "needs SDL_VIDEODRIVER=offscreen and Mesa";
    ASSERT_TRUE(p.start());
    p.skip_welcome();
    EXPECT_EQ(p.game().level(), 1);
    // The town hall is on the screen where the camera starts.
    const int hall = p.game().building_at({ORIGIN.x + 22, ORIGIN.z + 18});
    ASSERT_NE(hall, 0);
    const glm::vec2 at = p.building_px(hall);
    EXPECT_GT(at.x, 0.0f);
    EXPECT_LT(at.x, p.screen_size().x);
    EXPECT_GT(at.y, 0.0f);
    EXPECT_LT(at.y, p.screen_size().y);

    const double t0 = p.clock().unix_now();
    p.wait(10.0);
    EXPECT_NEAR(p.clock().unix_now() - t0, 10.0, 1e-6);
    // The changed town was saved in the harness's own directory.
    EXPECT_TRUE(std::filesystem::exists(p.save_path()));

    const render::Image img = p.screenshot();
    ASSERT_FALSE(img.empty());
    EXPECT_EQ(img.width, 1280);
    const uint8_t* mid = img.at(img.width / 2, img.height / 2);
    EXPECT_GT(mid[0] + mid[1] + mid[2], 60);
    const std::string png = p.data_dir() + "/shot.png";
    EXPECT_TRUE(p.picture(png));
    EXPECT_GT(std::filesystem::file_size(png), 1000u);
}

TEST(PlayerHarness, ADragAndTheWheelReachTheCamera) {
    Player p;
    ASSERT_TRUE(p.start());
    p.skip_welcome();
    const glm::vec3 before = p.city().rig.target_goal();
    const glm::vec2 mid = p.screen_size() * 0.5f;
    p.drag(mid, mid + glm::vec2(200.0f, 0.0f));
    EXPECT_GT(glm::length(p.city().rig.target_goal() - before), 3.0f);
    const float dist = p.city().rig.dist_goal();
    p.wheel(1);
    EXPECT_LT(p.city().rig.dist_goal(), dist);
}
