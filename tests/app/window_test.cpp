// The app shell with a real window and GL context, off-screen: the first picture is the sky,
// and every way of leaving the game saves what changed.
#include <epoxy/gl.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <array>
#include <cmath>
#include <optional>
#include <string>

#include "app/app.h"
#include "core/fs.h"
#include "support/temp_dir.h"
#include "world/city.h"

using namespace tevra;

namespace {

class AppInWindow : public ::testing::Test {
  protected:
    void SetUp() override { ::setenv("XDG_DATA_HOME", xdg_.path().c_str(), 1); }
    std::string save_path() const { return xdg_.file("tevra/tevra.json"); }
    tevra::testing::TempDir xdg_{"app-window"};
};

SDL_Event window_event(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

SDL_Event plain_event(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
}

}  // namespace

// Colour of the frame's pixel at (x, y) from the bottom left.
std::array<int, 3> pixel(int x, int y) {
    unsigned char px[4] = {};
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px);
    return {px[0], px[1], px[2]};
}

TEST_F(AppInWindow, OpensAGlWindowAndDrawsTheTownOnceTheCoverGoes) {
    App app;
    ASSERT_FALSE(app.headless()) << "needs SDL_VIDEODRIVER=offscreen and Mesa";
    EXPECT_FALSE(app.platform().info().headless);
    EXPECT_FALSE(app.platform().info().gpu_name.empty());
    ASSERT_NE(app.city(), nullptr);
    app.frame(1.0 / 60.0);
    // The loading cover hides the world while every model is made and drawn once.
    EXPECT_TRUE(app.city()->covered());
    EXPECT_EQ(pixel(4, 4), (std::array<int, 3>{0x1d, 0x23, 0x40}));
    for (int i = 0; i < 200 && app.city()->covered(); ++i) app.frame(1.0 / 60.0);
    ASSERT_FALSE(app.city()->covered());
    app.frame(1.0 / 60.0);

    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(SDL_GL_GetCurrentWindow(), &w, &h);
    // The start camera looks at the town: the cover is gone from the middle of the picture,
    // and the town's grass (east of the south street) is on screen and lit, by day or night
    // as the real clock says, never the black of an empty frame.
    EXPECT_NE(pixel(w / 2, h / 2), (std::array<int, 3>{0x1d, 0x23, 0x40}));
    const world::CameraRig& rig = app.city()->rig;
    const float T = static_cast<float>(TILE);
    const std::optional<glm::vec2> at =
        rig.world_to_screen({(ORIGIN.x + 26.5f) * T, 0.0f, (ORIGIN.z + 25.5f) * T});
    ASSERT_TRUE(at.has_value());
    const int gx = static_cast<int>(at->x * w / rig.screen.x);
    const int gy = h - 1 - static_cast<int>(at->y * h / rig.screen.y);
    ASSERT_GT(gx, 0);
    ASSERT_LT(gx, w);
    ASSERT_GT(gy, 0);
    ASSERT_LT(gy, h);
    const auto grass = pixel(gx, gy);
    EXPECT_GT(grass[0] + grass[1] + grass[2], 60);

    // The session log's status line gets the figures of the town just drawn.
    const RunFacts f = app.run_facts();
    EXPECT_GT(f.nodes, 0);
    EXPECT_GE(f.objects, f.nodes);
    EXPECT_GT(f.draw_calls, 0);
    EXPECT_GT(f.triangles, f.draw_calls);
    EXPECT_GT(f.video_bytes, 0);
    EXPECT_GT(f.memory_physical, 0);
    const std::string status = app.session_log().stats_line();
    EXPECT_NE(status.find(" " + std::to_string(f.nodes) + " "), std::string::npos) << status;
    EXPECT_NE(status.find(" " + std::to_string(f.draw_calls) + " "), std::string::npos) << status;
    EXPECT_NE(status.find(" " + std::to_string(f.triangles)), std::string::npos) << status;
}

TEST_F(AppInWindow, ASoftwareRendererOpensANewGameAtTheLowLevel) {
    App app;
    ASSERT_FALSE(app.headless()) << "needs SDL_VIDEODRIVER=offscreen and Mesa";
    const std::string gpu = app.platform().info().gpu_name;
    if (gpu.find("llvmpipe") == std::string::npos && gpu.find("softpipe") == std::string::npos)
        GTEST_SKIP() << "drawn by " << gpu;
    EXPECT_EQ(app.game().quality, 0);
    app.frame(1.0 / 60.0);
    const std::string log = read_file(app.session_log().dir() + "/session.log").value_or("");
    EXPECT_NE(log.find("Gráficos: baja"), std::string::npos) << log;
    EXPECT_EQ(log.find("Gráficos: alta"), std::string::npos) << log;
}

TEST_F(AppInWindow, LeavingSavesAChangedTown) {
    struct Case {
        const char* name;
        SDL_Event event;
        bool quits;
    };
    const Case cases[] = {
        {"quit", plain_event(SDL_QUIT), true},
        {"close", window_event(SDL_WINDOWEVENT_CLOSE), true},
        {"focus lost", window_event(SDL_WINDOWEVENT_FOCUS_LOST), false},
        {"background", plain_event(SDL_APP_WILLENTERBACKGROUND), false},
    };
    for (const Case& c : cases) {
        std::remove(save_path().c_str());
        App app;
        app.frame(0.1);  // well inside the 5 s between timed saves
        ASSERT_FALSE(file_exists(save_path())) << c.name;
        app.handle_event(c.event);
        EXPECT_TRUE(file_exists(save_path())) << c.name;
        EXPECT_EQ(app.quitting(), c.quits) << c.name;
    }
}

TEST_F(AppInWindow, RunReturnsZeroOnceAskedToClose) {
    App app;
    SDL_Event e = plain_event(SDL_QUIT);
    SDL_PushEvent(&e);
    EXPECT_EQ(app.run(), 0);
    EXPECT_TRUE(file_exists(save_path()));
}
