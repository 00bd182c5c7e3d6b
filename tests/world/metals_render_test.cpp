// Metals as the player sees them: the waiting coin, lit by the noon sun and the sky it
// mirrors, reads as its own gold rather than olive.
#include <glm/gtc/quaternion.hpp>

#include "scene_render_fixture.h"

namespace tevra::world {
namespace {

using MetalsRenderTest = SceneRenderTest;

TEST_F(MetalsRenderTest, TheCoinShowsItsGoldUnderTheNoonSun) {
    constexpr int W = 960, H = 540;
    clock.advance(200.0);  // the start house's first contract is done
    city.views().refresh_all();
    BuildingView& house = *city.views().get(2);
    ASSERT_TRUE(house.coin->visible);
    look(house.position, 20.0f);
    // Face on to the camera: the disc's axis is its local z.
    house.coin->rotation = glm::angleAxis(city.rig.yaw, glm::vec3(0, 1, 0));
    const render::Image img = shoot(W, H);
    const glm::vec3 centre = house.position + house.coin->position;
    const glm::vec3 right = city.rig.cam.right();
    // Mid-way across the outer ring, left and right of the inner disc.
    glm::vec3 sum(0.0f);
    int n = 0;
    for (const float side : {-1.0f, 1.0f}) {
        const glm::vec2 px = project(centre + right * side * 0.455f, W, H);
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const uint8_t* p = img.at(static_cast<int>(px.x) + dx, static_cast<int>(px.y) + dy);
                sum += glm::vec3(p[0], p[1], p[2]);
                ++n;
            }
    }
    const glm::vec3 seen = sum / static_cast<float>(n);
    const glm::vec3 named(0xff, 0xc9, 0x28);
    EXPECT_LT(glm::length(seen - named), 40.0f)
        << "the coin reads rgb(" << seen.r << ", " << seen.g << ", " << seen.b << ")";
}

}  // namespace
}  // namespace tevra::world
