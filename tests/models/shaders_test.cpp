// The facade, mosaic and river shaders under real GL (desktop or ES 3.0, see CMakeLists):
// they compile, windows light up at night and the river moves.
#include <gtest/gtest.h>

#include <cstdlib>

#include "models/models.h"
#include "render/gl_context.h"
#include "render/stage.h"

namespace tevra::models {
namespace {

#ifdef TEVRA_GLES
constexpr auto API = render::HeadlessContext::Api::Gles;
#else
constexpr auto API = render::HeadlessContext::Api::Desktop;
#endif

// Averages the pixels' brightness on the 0 to 255 scale, ignoring alpha. The weights add up to 1,
// so an all-white image gives 255.
double mean_luminance(const render::Image& img) {
    double sum = 0;
    for (size_t i = 0; i < img.rgba.size(); i += 4)
        sum += 0.2126 * img.rgba[i] + 0.7152 * img.rgba[i + 1] + 0.0722 * img.rgba[i + 2];
    return sum / (img.rgba.size() / 4.0);
}

class ShaderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The final 0 keeps a driver that is already set in the environment.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        std::string err;
        ctx_ = render::HeadlessContext::create(&err, API);
        // A failed assertion here makes gtest skip the test body, so no test draws without a
        // context.
        ASSERT_TRUE(ctx_) << err;
        ASSERT_TRUE(r_.init(&err)) << err;
        stage_.env.fog = false;
        stage_.viewport.quality = render::Quality::level(1);
        stage_.camera.position = {0, 3, 9};
        stage_.camera.look_at({0, 2.5f, 0});
    }
    render::Image shoot() { return stage_.shoot(r_, 160, 120, 1); }

    // Members are destroyed in reverse order, so the context, declared first, is still there when
    // the renderer goes.
    std::unique_ptr<render::HeadlessContext> ctx_;
    render::Renderer r_;
    render::Stage stage_;
    ModelKit k_;
};

TEST_F(ShaderTest, FacadeWindowsLightUpAtNight) {
    k_.wbox(stage_.scene.root(), {6, 6, 2}, {0, 0, 0}, k_.win_mat(rgb(0xc9a26b), {6, 6, 2}));
    double day = mean_luminance(shoot());
    EXPECT_EQ(r_.shader_error(), "");
    // Changes the material the block already uses, so the same scene is shot again with nothing
    // rebuilt.
    k_.set_night(1.0f);
    double night = mean_luminance(shoot());
    EXPECT_GT(night, day + 5.0);
}

TEST_F(ShaderTest, MosaicShowsItsTiles) {
    k_.ballm(stage_.scene.root(), 2.5f, {0, 2.5f, 0},
             k_.tren(rgb(0xff0000), rgb(0x00ff00), rgb(0x0000ff), rgb(0xffff00), 0.3f));
    render::Image img = shoot();
    EXPECT_EQ(r_.shader_error(), "");
    // Pure red, green and blue shards all show somewhere on the ball.
    int red = 0, green = 0, blue = 0;
    for (size_t i = 0; i < img.rgba.size(); i += 4) {
        int rr = img.rgba[i], gg = img.rgba[i + 1], bb = img.rgba[i + 2];
        // A channel must beat both others by more than 60: (200, 120, 110) counts as red, while
        // yellow (200, 200, 0) counts as nothing.
        red += rr > gg + 60 && rr > bb + 60;
        green += gg > rr + 60 && gg > bb + 60;
        blue += bb > rr + 60 && bb > gg + 60;
    }
    EXPECT_GT(red, 20);
    EXPECT_GT(green, 20);
    EXPECT_GT(blue, 20);
}

TEST_F(ShaderTest, RiverMovesAndLetsTheBedShow) {
    stage_.camera.position = {0, 6, 6};
    stage_.camera.look_at({0, 0, 0});
    k_.box(stage_.scene.root(), {20, 0.1f, 20}, {0, -0.6f, 0}, rgb(0xff0000));
    Node* water = stage_.scene.root().add_new();
    water->mesh = render::make_mesh(render::plane_data({20, 20}), k_.water_mat());
    EXPECT_EQ(k_.water_mat(), k_.water_mat());
    render::Image a = shoot();
    EXPECT_EQ(r_.shader_error(), "");
    // Forty steps of 1/60 s move the scene on by about 0.67 s. Camera and nodes stay put, so a
    // changed picture comes from the water.
    for (int i = 0; i < 40; ++i) stage_.scene.update(1.0f / 60.0f);
    render::Image b = shoot();
    ASSERT_EQ(a.rgba.size(), b.rgba.size());
    EXPECT_NE(a.rgba, b.rgba);
    // The red bed tints the water a little: it is not opaque.
    const uint8_t* mid = a.at(80, 60);
    // The camera looks at the origin, so pixel (80, 60) of 160 x 120 shows water with the bed half
    // a unit below it.
    EXPECT_GT(mid[0], 30);
}

}  // namespace
}  // namespace tevra::models
