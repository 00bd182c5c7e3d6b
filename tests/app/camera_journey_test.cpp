// The camera keeps what matters clear of the HUD, in the real game off-screen: at every window
// size the first view shows the town hall, the first house with its coin and the nearest sale
// sign between the panels; selecting a building hidden by where the info panel opens moves the
// view just enough to show it beside the panel; a player who panned far away comes back to
// the town with "Volver al pueblo" or the Home key; the road mode's hint never hides the street
// being painted.
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "core/tr.h"
#include "data/catalog.h"
#include "game/staging.h"
#include "player.h"
#include "ui/action_bar.h"
#include "ui/hud.h"
#include "ui/photo_mode.h"
#include "ui/screens.h"
#include "world/building_view.h"
#include "world/building_views.h"
#include "world/framing.h"

using namespace tevra;
using namespace tevra::testkit;

namespace {

// The screen box of a building's footprint, up to its model's height.
world::ScreenRect box_of(Player& p, int uid) {
    const Building* b = p.game().get(uid);
    const auto [fw, fd] = catalog::footprint(b->id, b->rot);
    const world::BuildingView* v = p.city().views().view(uid);
    const float T = static_cast<float>(TILE), h = v ? v->height : 2.0f;
    std::vector<glm::vec2> px;
    for (const float y : {0.0f, h})
        for (const int dx : {0, fw})
            for (const int dz : {0, fd}) {
                const auto s = p.screen_of({(b->x + dx) * T, y, (b->z + dz) * T});
                if (s) px.push_back(*s);
            }
    return world::bounds_of(px);
}

bool clear_of_panels(Player& p, const world::ScreenRect& r) {
    const glm::vec2 screen = p.screen_size();
    if (r.min.x < 0.0f || r.min.y < 0.0f || r.max.x > screen.x || r.max.y > screen.y) return false;
    for (const world::ScreenRect& panel : p.city().hud_panels)
        if (panel.overlaps(r)) return false;
    return true;
}

int hall_uid(const Game& g) {
    return first_of(g, "ayuntamiento");
}

}  // namespace

TEST(CameraJourney, TheFirstViewFramesTheTownBetweenThePanelsAtEverySize) {
    for (const glm::ivec2 size : {glm::ivec2(1024, 768), glm::ivec2(1280, 720),
                                  glm::ivec2(1920, 1080), glm::ivec2(1366, 768)}) {
        SCOPED_TRACE(testing::Message() << size.x << " x " << size.y);
        Player p({.width = size.x, .height = size.y});
        ASSERT_TRUE(p.start());
        p.skip_welcome();
        p.frames(30);
        ASSERT_FALSE(p.city().hud_panels.empty());

        const Game& g = p.game();
        const int house = first_of(g, "casita");
        ASSERT_NE(house, 0);
        EXPECT_TRUE(clear_of_panels(p, box_of(p, hall_uid(g))));
        world::ScreenRect h = box_of(p, house);
        // Its coin floats above the roof.
        h.min.y -= 40.0f;
        EXPECT_TRUE(clear_of_panels(p, h));
        // The sale sign nearest the town hall, board and all.
        const Point2 c = g.city_center();
        const render::Node* best = nullptr;
        float near = 1e9f;
        glm::vec2 at{0.0f};
        for (int cx = 0; cx < CHUNKS; ++cx)
            for (int cz = 0; cz < CHUNKS; ++cz) {
                const render::Node* n = p.city().chunk(cx, cz);
                if (!n || !n->find("Sign", false)) continue;
                const glm::vec2 m{(cx + 0.5f) * CHUNK * TILE, (cz + 0.5f) * CHUNK * TILE};
                const float d = glm::length(m - glm::vec2(c.x * TILE, c.z * TILE));
                if (d < near) near = d, best = n, at = m;
            }
        ASSERT_NE(best, nullptr);
        std::vector<glm::vec2> sign;
        for (const float y : {0.0f, 5.5f})
            if (const auto s = p.screen_of({at.x, y, at.y})) sign.push_back(*s);
        ASSERT_EQ(sign.size(), 2u);
        EXPECT_TRUE(clear_of_panels(p, world::bounds_of(sign)));
    }
}

TEST(CameraJourney, SelectingABuildingUnderTheInfoPanelBringsItBeside) {
    Player p({.width = 1024, .height = 768});
    ASSERT_TRUE(p.start());
    p.skip_welcome();
    p.frames(10);
    const int hall = hall_uid(p.game());
    // Pan so the town hall stands low in the middle, where the info panel opens.
    const glm::vec2 screen = p.screen_size();
    const glm::vec2 from = p.building_px(hall);
    p.drag(from, {screen.x * 0.5f, screen.y - 90.0f});
    p.frames(30);
    p.tap_building(hall);
    p.frames(40);
    ASSERT_EQ(p.city().interaction().selected(), hall);
    EXPECT_TRUE(clear_of_panels(p, box_of(p, hall)));

    // A building already clear of the panel does not move the view.
    const glm::vec3 goal = p.city().rig.target_goal();
    p.tap_building(hall);
    p.frames(40);
    EXPECT_LT(glm::length(p.city().rig.target_goal() - goal), 0.01f);
}

TEST(CameraJourney, PhotoModeOpensWithTheTownBesideItsPanel) {
    for (const glm::ivec2 size : {glm::ivec2(1024, 768), glm::ivec2(1280, 720)}) {
        SCOPED_TRACE(testing::Message() << size.x << " x " << size.y);
        Player p({.width = size.x, .height = size.y});
        ASSERT_TRUE(p.start());
        p.skip_welcome();
        p.frames(30);
        const int hall = hall_uid(p.game()), house = first_of(p.game(), "casita");
        ASSERT_TRUE(clear_of_panels(p, box_of(p, hall)));
        p.key(SDLK_p);
        p.frames(40);
        ASSERT_TRUE(p.hud().photo().on());
        ASSERT_EQ(p.city().hud_panels.size(), 1u);  // the photo panel alone
        EXPECT_TRUE(clear_of_panels(p, box_of(p, hall)));
        EXPECT_TRUE(clear_of_panels(p, box_of(p, house)));

        // Looking elsewhere when it opens, the player keeps their view.
        p.key(SDLK_p);
        p.frames(5);
        ASSERT_FALSE(p.hud().photo().on());
        const glm::vec2 screen = p.screen_size();
        p.drag({screen.x * 0.3f, screen.y * 0.5f}, {screen.x * 0.9f, screen.y * 0.5f});
        p.drag({screen.x * 0.3f, screen.y * 0.5f}, {screen.x * 0.9f, screen.y * 0.5f});
        p.frames(30);
        ASSERT_FALSE(p.city().home_in_view());
        const glm::vec3 goal = p.city().rig.target_goal();
        p.key(SDLK_p);
        p.frames(40);
        ASSERT_TRUE(p.hud().photo().on());
        EXPECT_LT(glm::length(p.city().rig.target_goal() - goal), 0.01f);
    }
}

TEST(CameraJourney, VolverAlPuebloAndTheHomeKeyFlyBackToTheTown) {
    Player p({.width = 1280, .height = 720});
    ASSERT_TRUE(p.start());
    p.skip_welcome();
    p.frames(10);
    const int hall = hall_uid(p.game());
    EXPECT_EQ(p.control(tr("Volver al pueblo")), nullptr);  // at home: no button

    for (const bool by_key : {false, true}) {
        SCOPED_TRACE(by_key ? "Home key" : "button");
        // Far away over the sea of the far corner.
        p.city().rig.focus({140.0f, 0.0f, 140.0f});
        p.city().rig.snap();
        p.frames(5);
        ASSERT_FALSE(clear_of_panels(p, box_of(p, hall)));
        if (by_key)
            p.key(SDLK_HOME);
        else
            ASSERT_TRUE(p.press(tr("Volver al pueblo")));
        p.wait(2.0, 1.0 / 30.0);
        EXPECT_TRUE(clear_of_panels(p, box_of(p, hall)));
        EXPECT_EQ(p.control(tr("Volver al pueblo")), nullptr);
    }
}

// The road mode's instructions stand above its buttons; once the street being painted comes
// under them they go to the top of the screen, so they never hide the road.
TEST(CameraJourney, TheRoadHintStandsClearOfTheRoadBeingPainted) {
    Player p({.width = 1280, .height = 720});
    ASSERT_TRUE(p.start());
    p.skip_welcome();
    p.frames(10);
    Staging::coins(p.game()) = 1'000'000;
    ASSERT_TRUE(p.press(tr("Calles")));
    p.frames(3);
    const ui::ActionBar& bar = p.hud().screens().bar();
    const ui::Box was = bar.label_box();
    ASSERT_GT(was.max.x, was.min.x);
    EXPECT_FALSE(bar.label_on_top());
    const std::size_t roads = p.game().roads.size();
    const glm::vec2 from{was.centre().x - 80.0f, was.centre().y};
    const glm::vec2 to = from + glm::vec2(160.0f, 0.0f);
    p.drag(from, to);
    p.frames(2);
    EXPECT_GT(p.game().roads.size(), roads);  // painted where the hint stood
    EXPECT_TRUE(bar.label_on_top());
    const ui::Box now = bar.label_box();
    for (const glm::vec2 q : {from, to})
        EXPECT_FALSE(q.x >= now.min.x && q.x <= now.max.x && q.y >= now.min.y && q.y <= now.max.y);
}
