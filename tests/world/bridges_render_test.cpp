// Bridges as the player sees them: the road deck covers the river's banks and sand strips
// wherever it crosses, so no pixel of the deck shows them.
#include "game/staging.h"
#include "scene_render_fixture.h"

namespace tevra::world {
namespace {

class BridgesRenderTest : public SceneRenderTest {
  protected:
    static constexpr int W = 640, H = 360;
};

TEST_F(BridgesRenderTest, NoPixelOfTheRoadDeckShowsTheRiversBanks) {
    Staging::coins(*game) = 1'000'000'000;
    Staging::level(*game) = 99;
    // A river crossed by a street running along x, and one crossed by a street along z.
    const std::vector<Tile> bridges = {{26, 41}, {41, 45}};
    for (int i = -3; i <= 3; ++i) {
        ASSERT_TRUE(game->place_water({26, 41 + i}));
        ASSERT_TRUE(game->place_water({41 + i, 45}));
    }
    for (int i = -2; i <= 2; ++i) {
        ASSERT_TRUE(game->place_road({26 + i, 41}));
        ASSERT_TRUE(game->place_road({41, 45 + i}));
    }
    // Only what is drawn counts, not the shade cast around it.
    city.sun.shadows = false;
    city.env.ssao = false;
    for (const Tile t : bridges) {
        const glm::vec3 c{(t.x + 0.5f) * TILE, 0.0f, (t.z + 0.5f) * TILE};
        look(c, CameraRig::MIN_DIST);
        const render::Image with = shoot(W, H);
        city.rivers->root().visible = false;
        const render::Image without = shoot(W, H);
        city.rivers->root().visible = true;
        int samples = 0, showing = 0;
        constexpr int N = 24;
        for (int i = 0; i <= N; ++i)
            for (int j = 0; j <= N; ++j) {
                // Inside the banks (0.22 wide), clear of the posts beside the deck that stand in
                // front.
                const float half = TILE / 2.0f - 0.2f;
                const glm::vec3 p =
                    c + glm::vec3(-half + 2.0f * half * i / N, 0.05f, -half + 2.0f * half * j / N);
                const glm::ivec2 px = project(p, W, H);
                ASSERT_TRUE(px.x >= 0 && px.y >= 0 && px.x < W && px.y < H);
                ++samples;
                const uint8_t *a = with.at(px.x, px.y), *b = without.at(px.x, px.y);
                for (int k = 0; k < 3; ++k)
                    if (std::abs(int(a[k]) - int(b[k])) > 12) {
                        ++showing;
                        break;
                    }
            }
        EXPECT_EQ(showing, 0) << "of " << samples << " deck points of bridge " << t.x << "," << t.z;
    }
}

}  // namespace
}  // namespace tevra::world
