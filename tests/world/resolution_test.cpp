#include "world/resolution.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "render/environment.h"

namespace tevra::world {
namespace {

TEST(Resolution, PixelBudgetCapsTheLevelScale) {
    struct Case {
        int w, h, level;
        double expect;
    } cases[] = {{1920, 1080, 2, 1.0},
                 {1920, 1080, 0, 0.6},
                 {3840, 2160, 2, 0.503},
                 {4000, 2100, 2, 0.5},
                 {8000, 8000, 1, 0.5}};
    for (const auto& c : cases) {
        ResolutionScaler s;
        s.apply(render::Quality::level(c.level).resolution_scale, c.w, c.h);
        EXPECT_NEAR(s.scale(), c.expect, 0.001) << c.w << "x" << c.h;
    }
}

// Frames at `fps` for `secs` seconds; the last log line.
std::string run(ResolutionScaler& s, double fps, double secs) {
    std::string last;
    const int frames = static_cast<int>(fps * secs + 0.5);
    for (int i = 0; i < frames; ++i)
        if (auto l = s.frame(1.0 / fps); !l.empty()) last = l;
    return last;
}

TEST(Resolution, TwoSlowWindowsLowerTheFactorDownToItsFloor) {
    ResolutionScaler s;
    s.apply(1.0, 1280, 720);
    // 55 frames of 1/27 s close each 2-second window.
    run(s, 27.0, 2.05);
    EXPECT_DOUBLE_EQ(s.factor(), 1.0);
    EXPECT_EQ(run(s, 27.0, 2.05), "Resolución 3D: 90 % (27 FPS)");
    EXPECT_NEAR(s.factor(), 0.9, 1e-9);
    run(s, 16.0, 60.0);
    EXPECT_NEAR(s.factor(), 0.6, 1e-9);
    EXPECT_NEAR(s.scale(), 0.6, 1e-9);
}

TEST(Resolution, FiveFastWindowsRaiseItAndAMiddleWindowResets) {
    ResolutionScaler s;
    s.apply(1.0, 1280, 720);
    // Frame times that add up exactly, so every window closes on its last frame.
    run(s, 16.0, 8.0);
    ASSERT_NEAR(s.factor(), 0.8, 1e-9);
    run(s, 64.0, 8.0);
    run(s, 32.0, 2.0);  // neither slow nor fast: both counts restart
    run(s, 64.0, 8.0);
    EXPECT_NEAR(s.factor(), 0.8, 1e-9);
    run(s, 64.0, 2.0);
    EXPECT_NEAR(s.factor(), 0.9, 1e-9);
    run(s, 64.0, 60.0);
    EXPECT_NEAR(s.factor(), 1.0, 1e-9);
    s.apply(1.0, 1280, 720);
    EXPECT_DOUBLE_EQ(s.factor(), 1.0);
}

// At the low level the scale meets its floor before the factor does: the factor keeps
// falling, but the line comes only when the scale itself moves.
TEST(Resolution, TheLineComesOnlyWhenTheScaleChanges) {
    ResolutionScaler s;
    s.apply(render::Quality::level(0).resolution_scale, 1920, 1080);
    auto lines_at = [&](double fps, double secs) {
        std::vector<std::string> out;
        for (int i = 0; i < static_cast<int>(fps * secs); ++i)
            if (auto l = s.frame(1.0 / fps); !l.empty()) out.push_back(l);
        return out;
    };
    // Six pairs of slow windows: 0.6 x 0.9 = 54 %, then 0.6 x 0.8 = 48 %, held at the 50 %
    // floor; the factor's 0.7 and 0.6 change nothing on screen, so they say nothing.
    auto down = lines_at(8.0, 24.0);
    EXPECT_NEAR(s.factor(), 0.6, 1e-9);
    EXPECT_NEAR(s.scale(), 0.5, 1e-9);
    EXPECT_EQ(down, (std::vector<std::string>{"Resolución 3D: 54 % (8 FPS)",
                                              "Resolución 3D: 50 % (8 FPS)"}));
    // Back up: 0.7 and 0.8 stay at the floor; 0.9 is the first step that shows.
    auto up = lines_at(64.0, 30.0);
    EXPECT_NEAR(s.factor(), 0.9, 1e-9);
    EXPECT_EQ(up, std::vector<std::string>{"Resolución 3D: 54 % (64 FPS)"});
}

}  // namespace
}  // namespace tevra::world
