// The city's 3D labels lie beneath the HUD: under a panel the picture is the panel over the
// world whether a label stands there or not, while beside the panels the label shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "hud_fixture.h"
#include "render/label.h"
#include "render/renderer.h"

namespace tevra::ui {
namespace {

class LabelCoverTest : public RenderedHudFixture {
  protected:
    // A large white sign on the ground where the screen point `px` looks.
    render::Label* sign_at(ImVec2 px) {
        const std::optional<glm::vec3> ground = town_->city->rig.screen_to_ground({px.x, px.y});
        EXPECT_TRUE(ground.has_value());
        render::Node* n = town_->city->scene.root().add_new("Sign");
        n->position = ground.value_or(glm::vec3(0.0f));
        n->label = std::make_unique<render::Label>();
        render::Label& l = *n->label;
        l.text = "MMMM";
        l.font_size = 120.0f;
        l.pixel_size = 0.05f;
        l.colour = glm::vec4(1.0f);
        l.outline = 10.0f;
        l.outline_colour = glm::vec4(1.0f);
        l.billboard = true;
        l.no_depth_test = true;
        return &l;
    }

    // One frame without time passing, so only the labels can tell two pictures apart.
    render::Image shoot() {
        const render::Output out = target_.output();
        town_->frame(0.0f, renderer_.get(), &out);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return target_.read();
    }

    // Largest difference of any channel between two pictures inside a box (HUD units, which
    // are pixels at 1280 x 720).
    static int largest_difference(const render::Image& a, const render::Image& b, Box box) {
        int most = 0;
        for (int y = static_cast<int>(box.min.y); y < static_cast<int>(box.max.y); ++y)
            for (int x = static_cast<int>(box.min.x); x < static_cast<int>(box.max.x); ++x)
                for (int c = 0; c < 3; ++c)
                    most = std::max(most, std::abs(a.at(x, y)[c] - b.at(x, y)[c]));
        return most;
    }

    render::RenderTarget target_;
};

TEST_F(LabelCoverTest, ALabelIsHiddenUnderThePanelsAndShowsBesideThem) {
    ASSERT_TRUE(target_.create(W, H));
    town_->frames(3);
    // The goal panel at the top left: its top right corner holds nothing but the panel, the
    // heading being short. The open ground lies in the middle of the screen.
    const Box goal = hud().box_of("goal");
    const Toolkit::Cover* panel = nullptr;
    for (const Toolkit::Cover& c : ui_.covers())
        if (c.min.x <= goal.min.x && c.max.x >= goal.max.x && c.min.y <= goal.min.y &&
            c.max.y >= goal.max.y)
            panel = &c;
    ASSERT_NE(panel, nullptr) << "the goal panel covers no labels";
    const Box under{{panel->max.x - 130.0f, panel->min.y + 12.0f},
                    {panel->max.x - 24.0f, panel->min.y + 40.0f}};
    const Box open{{560.0f, 300.0f}, {720.0f, 420.0f}};
    render::Label* hidden = sign_at(under.centre());
    render::Label* shown = sign_at(open.centre());

    shoot();
    const render::Image with = shoot();
    hidden->text.clear();
    shown->text.clear();
    const render::Image without = shoot();
    ASSERT_EQ(with.width, W);

    EXPECT_LE(largest_difference(with, without, under), 1) << "a label shows through the panel";
    EXPECT_GT(largest_difference(with, without, open), 100) << "the open ground lost its label";
}

}  // namespace
}  // namespace tevra::ui
