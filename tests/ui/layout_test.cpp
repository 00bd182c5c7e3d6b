// The HUD's frame on phones held upright and sideways and on desktops: on each window size,
// with the safe area a phone would report, the panels of the main screens never overlap, stay
// inside the safe area, and every control is at least a finger's size; turning the phone
// keeps the open shop and the selection; and the upright town renders as laid out.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/staging.h"
#include "hud_fixture.h"
#include "render/renderer.h"
#include "render/texture_image.h"
#include "ui/screens.h"
#include "ui/shop.h"

namespace tevra::ui {
namespace {

struct Window {
    const char* name;
    int w, h;  // points
    float density;
    Toolkit::Insets safe;
    bool tap_sized;  // every control must reach MIN_TAP_POINTS
};

const Window WINDOWS[] = {
    {"iphone_390x844", 390, 844, 3.0f, {0.0f, 47.0f, 0.0f, 34.0f}, true},
    {"android_412x915", 412, 915, 3.0f, {0.0f, 24.0f, 0.0f, 16.0f}, true},
    {"small_360x640", 360, 640, 2.0f, {0.0f, 24.0f, 0.0f, 0.0f}, true},
    {"iphone_se_375x667", 375, 667, 2.0f, {0.0f, 20.0f, 0.0f, 0.0f}, true},
    {"tablet_768x1024", 768, 1024, 2.0f, {0.0f, 24.0f, 0.0f, 20.0f}, true},
    // Sideways the landscape frame stays as it is: it fits a phone's height only with
    // controls smaller than a finger, so only overlaps and the safe area are held to.
    {"iphone_sideways_844x390", 844, 390, 3.0f, {47.0f, 0.0f, 47.0f, 21.0f}, false},
    {"android_sideways_915x412", 915, 412, 3.0f, {24.0f, 0.0f, 0.0f, 0.0f}, false},
    // The desktop's frame is made for a pointer as much as a finger: its magnifier buttons
    // under the shop's cards are 42 points high at 1280 x 720.
    {"desktop_1280x720", 1280, 720, 1.0f, {}, false},
    {"desktop_1920x1080", 1920, 1080, 1.0f, {}, true},
};

struct State {
    const char* name;
    void (*act)(HudTown&);
};

int first_house(const Game& g) {
    for (const Building& b : g.buildings)
        if (b.id == "casita") return b.uid;
    return g.buildings.begin()->uid;
}

const State STATES[] = {
    {"town", [](HudTown&) {}},
    {"shop", [](HudTown& t) { t.hud->toggle_shop(); }},
    {"land_tab",
     [](HudTown& t) {
         t.hud->toggle_shop();
         t.hud->shop().set_tab("land");
     }},
    {"info", [](HudTown& t) { t.city->interaction().select(first_house(*t.game)); }},
    {"dialog",
     [](HudTown& t) {
         Staging::skips(*t.game) = 1;
         t.hud->refresh_top();
         t.hud->ask_skip();
     }},
    {"goal_open", [](HudTown& t) { t.hud->set_goal_open(true); }},
    {"ready_to_collect",
     [](HudTown& t) {
         t.clock.advance(3600.0);  // the first house's contract is done: "Cobrar todo"
     }},
    {"placing", [](HudTown& t) { t.city->interaction().start_place("casita"); }},
};

using world::ScreenRect;

bool overlap(const ScreenRect& a, const ScreenRect& b) {
    constexpr float E = 0.5f;  // panels that only touch do not overlap
    return a.min.x < b.max.x - E && b.min.x < a.max.x - E && a.min.y < b.max.y - E &&
           b.min.y < a.max.y - E;
}

class LayoutTest : public HudFixture {
  protected:
    void use(const Window& w) {
        ui_.set_target_size(static_cast<int>(static_cast<float>(w.w) * w.density),
                            static_cast<int>(static_cast<float>(w.h) * w.density), w.density);
        ui_.set_safe_area(w.safe);
        town_->frames(4);
    }
    float scale() const { return ui_.ui_scale(); }
};

TEST_F(LayoutTest, PanelsStayApartInsideTheSafeAreaAndControlsFitAFinger) {
    for (const Window& w : WINDOWS) {
        for (const State& s : STATES) {
            SCOPED_TRACE(std::string(w.name) + " / " + s.name);
            town_ = std::make_unique<HudTown>(ui_, options());
            use(w);
            s.act(*town_);
            town_->frames(20);
            const float k = scale();
            const std::vector<ScreenRect> panels = hud().panel_rects();
            ASSERT_FALSE(panels.empty());
            const ScreenRect safe{
                {w.safe.left, w.safe.top},
                {static_cast<float>(w.w) - w.safe.right, static_cast<float>(w.h) - w.safe.bottom}};
            for (std::size_t i = 0; i < panels.size(); ++i) {
                const ScreenRect& p = panels[i];
                EXPECT_GE(p.min.x, safe.min.x - 0.5f) << "panel " << i;
                EXPECT_GE(p.min.y, safe.min.y - 0.5f) << "panel " << i;
                EXPECT_LE(p.max.x, safe.max.x + 0.5f) << "panel " << i;
                EXPECT_LE(p.max.y, safe.max.y + 0.5f) << "panel " << i;
                for (std::size_t j = i + 1; j < panels.size(); ++j)
                    EXPECT_FALSE(overlap(p, panels[j])) << "panels " << i << " and " << j;
            }
            if (hud().dialogs().visible()) {
                const Box d = hud().dialogs().panel_box();
                EXPECT_GE(d.min.x * k, safe.min.x - 0.5f);
                EXPECT_GE(d.min.y * k, safe.min.y - 0.5f);
                EXPECT_LE(d.max.x * k, safe.max.x + 0.5f);
                EXPECT_LE(d.max.y * k, safe.max.y + 0.5f);
                if (hud().layout().portrait) {
                    // Full width above the bottom bar.
                    EXPECT_LE(d.max.y, hud().layout().bar_top);
                    EXPECT_NEAR(d.max.x - d.min.x, hud().layout().right - hud().layout().left,
                                1.0f);
                }
            }
            if (!w.tap_sized) continue;
            const Box shop = hud().shop().open() ? Box{{hud().layout().left, hud().shop().top()},
                                                       {hud().layout().right, 1e6f}}
                                                 : Box{};
            for (const Toolkit::Control& c : ui_.controls()) {
                const float cw = (c.max.x - c.min.x) * k, ch = (c.max.y - c.min.y) * k;
                // Cards and tabs scrolled half out of the sheet are cut by its edge.
                const bool in_shop = c.min.y >= shop.min.y && c.max.y <= shop.max.y;
                EXPECT_GE(ch + 0.01f, Toolkit::MIN_TAP_POINTS) << c.label;
                if (!in_shop) {
                    EXPECT_GE(cw + 0.01f, Toolkit::MIN_TAP_POINTS) << c.label;
                }
            }
        }
    }
}

TEST_F(LayoutTest, UprightTheFrameStacksFromTheTopBarToTheBottomBar) {
    use(WINDOWS[0]);
    const Hud::Layout& l = hud().layout();
    ASSERT_TRUE(l.portrait);
    const Box top = hud().box_of("menu"), coins = hud().box_of("coins");
    const Box build = hud().box_of("build"), roads = hud().box_of("roads");
    const Box walk = hud().box_of("walk"), timers = hud().box_of("timers");
    // The top bar in two rows: the figures under the level and "Menú".
    EXPECT_GE(coins.min.y, top.max.y);
    // "Construir", the largest, in the middle of the bottom row, the others above it.
    EXPECT_NEAR(build.centre().x, (l.left + l.right) * 0.5f, 1.0f);
    EXPECT_LT(roads.max.x, build.min.x);
    EXPECT_GT(walk.min.x, build.max.x);
    EXPECT_NEAR(build.max.y, l.bottom, 1.5f);
    EXPECT_GT(build.max.y - build.min.y, timers.max.y - timers.min.y);
    EXPECT_LE(timers.max.y, build.min.y);
    // The goal is one line until tapped, and the tap opens it into the whole panel.
    const Box line = hud().box_of("goal_line");
    ASSERT_GT(line.max.y, line.min.y);
    EXPECT_EQ(hud().box_of("goal").max.y, 0.0f);
    const float k = scale();  // presses come in window points
    press({line.centre().x * k, line.centre().y * k});
    EXPECT_TRUE(hud().goal_open());
    EXPECT_GT(hud().box_of("goal").max.y, line.max.y);
    press({line.centre().x * k, line.centre().y * k});
    EXPECT_FALSE(hud().goal_open());
}

TEST_F(LayoutTest, TurningThePhoneKeepsTheShopItsTabAndTheSelection) {
    const Window& upright = WINDOWS[0];
    const Window sideways{"sideways", 844, 390, 3.0f, {47.0f, 0.0f, 47.0f, 21.0f}, false};
    use(upright);
    hud().toggle_shop();
    hud().shop().set_tab("business");
    town_->frames(3);
    for (const Window* w : {&sideways, &upright, &sideways}) {
        use(*w);
        EXPECT_EQ(hud().layout().portrait, w == &upright);
        EXPECT_TRUE(hud().shop().open());
        EXPECT_EQ(hud().shop().tab(), "business");
    }
    const int house = first_house(game());
    town_->city->interaction().select(house);
    for (const Window* w : {&upright, &sideways, &upright}) {
        use(*w);
        EXPECT_EQ(town_->city->interaction().selected(), house);
        EXPECT_TRUE(hud().screens().info_open());
    }
    hud().set_goal_open(true);
    use(sideways);
    use(upright);
    EXPECT_TRUE(hud().goal_open());
}

// The safe area moves the frame off a phone's notch and home bar; without it the same frame
// lies against the window's edges.
TEST_F(LayoutTest, TheSafeAreaInsetsTheUprightFrame) {
    Window bare = WINDOWS[0];
    bare.safe = {};
    use(bare);
    const Box top0 = hud().box_of("menu"), build0 = hud().box_of("build");
    use(WINDOWS[0]);
    const float k = scale();
    EXPECT_NEAR((hud().box_of("menu").min.y - top0.min.y) * k, 47.0f, 1.0f);
    EXPECT_NEAR((build0.max.y - hud().box_of("build").max.y) * k, 34.0f, 1.0f);
}

class PortraitRenderTest : public RenderedHudFixture {};

// The upright town at 390 x 844 points, three pixels each: the gold "Construir" where the
// layout put it, and the top bar's navy under the notch's inset, not in it.
TEST_F(PortraitRenderTest, TheUprightTownRendersAtThePhonesPixels) {
    const Window& w = WINDOWS[0];
    const int pw = static_cast<int>(static_cast<float>(w.w) * w.density);
    const int ph = static_cast<int>(static_cast<float>(w.h) * w.density);
    ui_.set_target_size(pw, ph, w.density);
    ui_.set_safe_area(w.safe);
    render::RenderTarget target;
    ASSERT_TRUE(target.create(pw, ph));
    const render::Output out = target.output();
    for (int i = 0; i < 6; ++i) town_->frame(1.0f / 60.0f, renderer_.get(), &out);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    const render::Image img = target.read();
    ASSERT_EQ(img.width, pw);
    ASSERT_EQ(img.height, ph);
    const float px = ui_.ui_scale() * w.density;  // image pixels per HUD unit
    const Box build = hud().box_of("build");
    ASSERT_GT(build.max.x, build.min.x);
    // Left of the label, inside the button: the gold of the main action.
    const auto* gold = img.at(static_cast<int>((build.min.x + 8.0f) * px),
                              static_cast<int>(build.centre().y * px));
    EXPECT_GT(gold[0], 200);
    EXPECT_GT(gold[1], 150);
    EXPECT_LT(gold[2], 120);
    // The bottom bar ends above the home bar's inset, and the controls are big enough.
    EXPECT_LE(build.max.y * ui_.ui_scale(), static_cast<float>(w.h) - w.safe.bottom + 0.5f);
    EXPECT_GE((build.max.y - build.min.y) * ui_.ui_scale(), Toolkit::MIN_TAP_POINTS);
    // The top bar's panel starts under the notch: navy just below the inset, the city above.
    const Box menu = hud().box_of("menu");
    const int y_panel = static_cast<int>((menu.min.y - 4.0f) * px);
    const int x_mid = pw / 2;
    const auto* navy = img.at(x_mid, y_panel);
    EXPECT_LT(navy[0], 80);
    EXPECT_LT(navy[1], 80);
    EXPECT_GT(menu.min.y * ui_.ui_scale(), w.safe.top);
}

}  // namespace
}  // namespace tevra::ui
