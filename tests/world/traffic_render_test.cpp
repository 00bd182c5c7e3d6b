// Traffic under real GL: each look is one instanced draw however many agents there are, and
// wheels and limbs move in the figure shader without new meshes.
#include <glm/gtc/constants.hpp>

#include "support/game_fixture.h"
#include "support/render_fixture.h"
#include "world/traffic.h"

namespace tevra::world {
namespace {

class TrafficRenderTest : public render::RenderTest {
  protected:
    tevra::testing::TempDir dir;
    ManualClock clock{1'700'000'000.0};
    SilentAudio audio;
    std::unique_ptr<Game> game =
        std::make_unique<Game>(GameEnv{clock, audio, dir.path(), {}, 42, {}});
    models::ModelKit kit;
    render::Stage stage;

    void SetUp() override {
        stage.env.fog = false;
        stage.viewport.quality = render::Quality::level(1);
        stage.sun.pitch_deg = -55.0f;
    }
    // Draws one frame; the stats of that frame.
    render::FrameStats shoot(render::Image* img = nullptr, int size = 256) {
        render::Image out = stage.shoot(*renderer_, size, size);
        EXPECT_EQ(renderer_->shader_error(), "");
        if (img) *img = std::move(out);
        return renderer_->stats();
    }
};

TEST_F(TrafficRenderTest, DrawCallsStayFlatAsTrafficGrows) {
    game->roads.clear();
    for (int z = 10; z <= 30; z += 4)
        for (int x = 10; x <= 30; ++x) game->roads.insert({x, z});
    TrafficSetup setup;
    setup.seed = 1;
    setup.spawning = false;
    Traffic traffic(*game, kit, stage.scene.root(), setup);
    stage.camera.position = {40, 70, 90};
    stage.camera.look_at({41, 0, 41});
    auto add = [&](int n) {
        for (int i = 0; i < n; ++i) {
            const int x = 10 + (i * 7) % 20, z = 10 + 4 * ((i / 3) % 6);
            Agent& a = traffic.put(i % 2 == 1, {x, z}, {x + 1, z}, 0.25f);
            a.look = (i / 2) % CAR_LOOKS;
        }
        traffic.update(1.0f / 60.0f);
    };
    add(2 * CAR_LOOKS);  // every look once
    const render::FrameStats few = shoot();
    add(6 * CAR_LOOKS);
    const render::FrameStats many = shoot();
    EXPECT_EQ(traffic.agents().size(), 8u * CAR_LOOKS);
    EXPECT_EQ(many.draw_calls, few.draw_calls);
    EXPECT_EQ(many.shadow_draw_calls, few.shadow_draw_calls);
    EXPECT_GT(many.triangles, few.triangles * 3);
    // At night every car's headlight beam on the road is one more draw for all of them.
    traffic.night = 1.0f;
    traffic.update(1.0f / 60.0f);
    EXPECT_EQ(shoot().draw_calls, many.draw_calls + 1);
    // One surface per look: the looks add at most 16 draws (and shadows for the 8 cars).
    for (bool person : {false, true})
        for (int i = 0; i < CAR_LOOKS; ++i)
            EXPECT_EQ(traffic.looks().node(person, i).mesh->surfaces.size(), 1u);
}

// Share of pixels that differ between two pictures.
double differing(const render::Image& a, const render::Image& b) {
    size_t n = 0;
    for (size_t i = 0; i < a.rgba.size(); i += 4)
        for (size_t c = 0; c < 3; ++c)
            if (std::abs(int(a.rgba[i + c]) - int(b.rgba[i + c])) > 24) {
                ++n;
                break;
            }
    return static_cast<double>(n) / static_cast<double>(a.rgba.size() / 4);
}

TEST_F(TrafficRenderTest, WheelsTurnAndLimbsSwingInTheShader) {
    TrafficLooks looks(kit, stage.scene.root());
    struct Case {
        bool person;
        float moved;  // wheel turn or walking phase
        glm::vec3 eye;
    } cases[] = {
        {false, glm::pi<float>() / 8.0f, {1.5f, 0.18f, 0.0f}},  // from the side, low
        {true, glm::half_pi<float>(), {2.0f, 0.5f, 0.0f}},
    };
    for (const Case& c : cases) {
        Agent a;
        a.person = c.person;
        a.speed = a.v = 1.0f;  // full stride
        stage.camera.position = c.eye;
        stage.camera.look_at({0.0f, c.person ? 0.35f : 0.15f, 0.0f});
        render::Image rest, moved;
        looks.begin();
        looks.add(a);
        shoot(&rest);
        const render::Surface& s = looks.node(c.person, 0).mesh->surfaces[0];
        const void* uploaded = s.gpu.get();
        (c.person ? a.phase : a.wheel) = c.moved;
        looks.begin();
        looks.add(a);
        shoot(&moved);
        EXPECT_GT(differing(rest, moved), 0.001) << (c.person ? "legs" : "wheels");
        EXPECT_EQ(s.gpu.get(), uploaded);  // the mesh itself is never rebuilt
    }
}

}  // namespace
}  // namespace tevra::world
