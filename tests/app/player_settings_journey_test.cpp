// What a player keeps an eye on and sets up, in the real game off-screen: the city's history
// after a day of play on the statistics screen, a photo taken down at street level at another
// hour and weather than the game's, and an interface size that outlives a restart.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/config.h"
#include "core/tr.h"
#include "game/staging.h"
#include "player.h"
#include "render/texture_image.h"
#include "support/temp_dir.h"
#include "ui/hud.h"
#include "ui/photo_mode.h"
#include "ui/screens.h"
#include "world/city.h"

using namespace tevra;
using namespace tevra::testkit;

TEST(PlayerSettingsJourney, ADayOfPlayShowsOnTheStatistics) {
    Player p;
    ASSERT_TRUE(p.start());
    p.skip_welcome();
    Game& g = p.game();
    ASSERT_EQ(g.history().points().size(), 1u);  // the first frame's point
    const double start = g.history().points().front().t;

    // A day passes with the game running: a point every quarter of an hour.
    Staging::coins(g) += 5000;
    p.wait(86'400.0, 300.0);
    const auto& pts = g.history().points();
    ASSERT_GE(pts.size(), 96u);
    EXPECT_LE(pts.size(), 98u);
    EXPECT_GE(pts.back().t, start + 86'400.0 - 900.0);

    ASSERT_TRUE(p.press(tr("Asesores")));
    ASSERT_TRUE(p.press_dialog(tr("Estadísticas")));
    p.frames(10);
    ASSERT_EQ(p.hud().dialogs().title(), tr("Estadísticas"));
    EXPECT_TRUE(p.control(tr("24 h")));
    ASSERT_TRUE(p.press(tr("7 días")));
    EXPECT_EQ(p.hud().screens().stats().range(), ui::StatsScreen::Range::Week);
    ASSERT_TRUE(p.press(tr("24 h")));

    // The mouse over the coins plot reads the point under it: the middle of the last day.
    const auto* plot = p.control("plot_coins");
    ASSERT_TRUE(plot);
    const auto at = p.control_px("plot_coins");
    ASSERT_TRUE(at);
    p.mouse_move(*at);
    p.frames(3);
    const double cursor = p.hud().screens().stats().cursor();
    ASSERT_GT(cursor, 0.0);
    EXPECT_NEAR(cursor, g.now() - 43'200.0, 3 * 3600.0);
}

TEST(PlayerSettingsJourney, APhotoAtStreetLevelAtDusk) {
    Player p;
    ASSERT_TRUE(p.start());
    p.skip_welcome();
    Game& g = p.game();
    Director& d = p.app().director();
    world::City& city = p.city();
    const WeatherId weather = d.weather();
    const double phase = d.day_phase();

    ASSERT_TRUE(p.press(tr("Menú")));
    ASSERT_TRUE(p.press_dialog(tr("Foto")));
    p.frames(3);
    ui::PhotoMode& photo = p.hud().photo();
    ASSERT_TRUE(photo.on());
    EXPECT_FALSE(p.control(tr("Construir")));  // the HUD stepped aside
    EXPECT_TRUE(p.control(tr("Guardar")));

    // Down to the street, far closer than play allows, and never under the ground.
    p.mouse_move(p.screen_size() * glm::vec2(0.6f, 0.4f));
    for (int i = 0; i < 40; ++i) {
        p.wheel(1);
        p.frame();
    }
    p.frames(30);
    EXPECT_LT(city.rig.distance, world::CameraRig::MIN_DIST * 0.5f);
    EXPECT_GE(city.rig.cam.position.y, world::CameraRig::PHOTO_EYE * 0.9f);

    // Dusk under snow for the picture; the game's own weather and clock stay as they were.
    ASSERT_TRUE(p.press("19:30"));
    ASSERT_TRUE(p.press(tr("Nieve")));
    p.frames(3);
    EXPECT_EQ(city.weather_fx().weather(), WeatherId::Snow);
    EXPECT_EQ(d.weather(), weather);
    EXPECT_NEAR(d.day_phase(), phase, 0.01);

    ASSERT_TRUE(p.press(tr("Guardar")));
    p.frames(2);
    const std::string file = photo.last_file();
    ASSERT_FALSE(file.empty());
    EXPECT_EQ(std::filesystem::path(file).parent_path(), p.data_dir() + "/Pictures");
    EXPECT_NE(p.hud().toast_label().text().find(file), std::string::npos);
    const render::Image img = render::read_png(file);
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(p.app().window(), &w, &h);
    ASSERT_FALSE(img.empty());
    EXPECT_TRUE((img.width == w && img.height == h) || (img.width == 2 * w && img.height == 2 * h))
        << img.width << " x " << img.height << " for a window of " << w << " x " << h;
    EXPECT_EQ(img.width, photo.last_width());

    // P leaves: the HUD is back, the camera returns to play limits and the game's look.
    p.key(SDLK_p);
    p.frames(40);
    EXPECT_FALSE(photo.on());
    EXPECT_TRUE(p.control(tr("Construir")));
    EXPECT_GE(city.rig.distance, world::CameraRig::MIN_DIST - 0.01f);
    EXPECT_EQ(city.weather_fx().weather(), weather);
    EXPECT_EQ(g.level(), 1);
}

TEST(PlayerSettingsJourney, TheInterfaceSizeOutlivesARestart) {
    tevra::testing::TempDir dir("ui-size");
    float before = 0.0f, after = 0.0f;
    {
        Player p({.data_dir = dir.path()});
        ASSERT_TRUE(p.start());
        p.skip_welcome();
        before = p.app().ui()->ui_scale();
        ASSERT_TRUE(p.press(tr("Menú")));
        // The player's own rows come after the game's: scroll down to them.
        p.frames(12);
        const ui::Box body = p.hud().dialogs().body_box();
        const float s = p.app().ui()->ui_scale();
        p.mouse_move({body.centre().x * s, body.centre().y * s});
        for (int i = 0; i < 6; ++i) {
            p.wheel(-3);
            p.frame();
        }
        ASSERT_TRUE(p.press("+"));
        ASSERT_TRUE(p.press("+"));
        p.frames(4);
        EXPECT_EQ(p.game().prefs.ui_size, 120);
        after = p.app().ui()->ui_scale();
        EXPECT_GT(after, before);  // applied at once
        // Every control still lies inside the window.
        const ImVec2 vp = p.app().ui()->viewport();
        for (const auto& c : p.app().ui()->controls()) {
            EXPECT_GE(c.min.x, -0.5f) << c.label;
            EXPECT_LE(c.max.x, vp.x + 0.5f) << c.label;
            EXPECT_LE(c.max.y, vp.y + 0.5f) << c.label;
        }
    }
    ConfigFile cfg;
    ASSERT_TRUE(cfg.load(dir.file("device.cfg")));
    EXPECT_EQ(cfg.get_int("player", "ui_size", 0), 120);
    Player p({.data_dir = dir.path()});
    ASSERT_TRUE(p.start());
    EXPECT_EQ(p.game().prefs.ui_size, 120);
    p.frames(3);
    EXPECT_FLOAT_EQ(p.app().ui()->ui_scale(), after);
}
