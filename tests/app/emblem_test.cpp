// The emblem as the application icon: plain on a clear ground, and maskable for launchers that
// crop icons to a circle or a squircle, where nothing but the ground may lie outside the
// middle circle of 80% of the side.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "app/loading_cover.h"
#include "render/gl_context.h"
#include "ui/toolkit.h"

using namespace tevra;

namespace {

constexpr int SIDE = 192;
constexpr int GROUND[3] = {0x1d, 0x23, 0x40};  // the loading cover's night blue

bool is_ground(const uint8_t* p) {
    return p[3] == 255 && std::abs(p[0] - GROUND[0]) <= 2 && std::abs(p[1] - GROUND[1]) <= 2 &&
           std::abs(p[2] - GROUND[2]) <= 2;
}

class EmblemPicture : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        std::string err;
        ctx_ = render::HeadlessContext::create(&err);
        ASSERT_TRUE(ctx_) << err;
        ASSERT_TRUE(ui_.init(SDL_GL_GetCurrentWindow(), SDL_GL_GetCurrentContext()));
    }
    std::unique_ptr<render::HeadlessContext> ctx_;
    ui::Toolkit ui_;
};

}  // namespace

TEST_F(EmblemPicture, PlainLeavesTheCornersClear) {
    const render::Image img = emblem_picture(ui_, SIDE);
    ASSERT_EQ(img.width, SIDE);
    EXPECT_EQ(img.at(0, 0)[3], 0);
    EXPECT_EQ(img.at(SIDE - 1, SIDE - 1)[3], 0);
    EXPECT_EQ(img.at(SIDE / 2, SIDE / 4)[3], 255);  // the sky of the emblem
}

TEST_F(EmblemPicture, MaskableFillsTheSquareAndKeepsTheEmblemInTheSafeCircle) {
    const render::Image img = emblem_picture(ui_, SIDE, true);
    ASSERT_EQ(img.width, SIDE);
    const float c = SIDE * 0.5f, safe = SIDE * 0.4f;
    int outside = 0, stray = 0, emblem = 0;
    for (int y = 0; y < SIDE; ++y)
        for (int x = 0; x < SIDE; ++x) {
            const uint8_t* p = img.at(x, y);
            ASSERT_EQ(p[3], 255) << "a hole at " << x << "," << y;
            const float r = std::hypot(x + 0.5f - c, y + 0.5f - c);
            if (r > safe) {
                ++outside;
                if (!is_ground(p)) ++stray;
            } else if (!is_ground(p)) {
                ++emblem;
            }
        }
    EXPECT_EQ(stray, 0) << "of " << outside << " pixels outside the safe circle";
    // The emblem fills most of the circle: a square of 0.6 of the side, rounded.
    EXPECT_GT(emblem, static_cast<int>(0.3f * SIDE * SIDE));
}
