// Real GL through Mesa off-screen: pictures of small scenes, checked pixel by pixel.
#include <glm/gtc/matrix_transform.hpp>

#include "support/render_fixture.h"

using namespace tevra::render;

namespace {

TEST_F(RenderTest, ShowcaseRendersAtEveryQuality) {
    for (int q = 0; q <= 2; ++q) {
        Stage s;
        build_showcase(s);
        s.viewport.quality = Quality::level(q);
        Image img = s.shoot(r(), 320, 180, 2);
        ASSERT_EQ(img.width, 320);
        // Not blank: the picture has sky, ground and objects, so many distinct colours.
        float lo = 255, hi = 0;
        for (int y = 0; y < img.height; y += 4)
            for (int x = 0; x < img.width; x += 4) {
                lo = std::min(lo, luminance(img, x, y));
                hi = std::max(hi, luminance(img, x, y));
            }
        EXPECT_GT(hi - lo, 60.0f) << "quality " << q;
        EXPECT_GT(r().stats().draw_calls, 10);
        EXPECT_GT(r().stats().triangles, 100);
        EXPECT_TRUE(r().shader_error().empty()) << r().shader_error();
    }
}

TEST_F(RenderTest, BoxShadowDarkensTheGroundBehindIt) {
    Stage s;
    ground_stage(s);
    Node* box = s.scene.root().add_new();
    box->mesh = make_mesh(box_data({2, 4, 2}), make_material(hex("#d0d0d0")));
    box->position = {0, 2, 0};
    Image img = s.shoot(r(), 256, 256);
    // The top of a 4-high box throws its shadow 4 / tan(60°) = 2.3 north of its north face.
    glm::ivec2 shade = project(s, {0, 0, -2.5f}, 256, 256);
    glm::ivec2 lit = project(s, {5, 0, -2.5f}, 256, 256);
    EXPECT_LT(luminance(img, shade.x, shade.y), luminance(img, lit.x, lit.y) * 0.8f);

    s.viewport.quality = Quality::level(0);  // shadows off at low quality
    Image flat = s.shoot(r(), 256, 256);
    EXPECT_NEAR(luminance(flat, shade.x, shade.y), luminance(flat, lit.x, lit.y), 3.0f);
}

TEST_F(RenderTest, LabelWithoutDepthTestShowsThroughGeometry) {
    for (bool no_depth : {true, false}) {
        Stage s;
        ground_stage(s);
        Node* wall = s.scene.root().add_new();
        wall->mesh = make_mesh(box_data({20, 6, 20}), make_material(hex("#404040")));
        wall->position = {0, 3, 0};
        Node* n = s.scene.root().add_new();
        n->position = {0, 1, 0};  // inside the box, under its top
        n->label = std::make_unique<Label>();
        n->label->text = "MMMM";
        n->label->font_size = 64;
        n->label->pixel_size = 0.05f;
        n->label->colour = {1, 0, 0, 1};
        n->label->billboard = true;
        n->label->no_depth_test = no_depth;
        Image img = s.shoot(r(), 256, 256);
        int red = 0;
        for (int y = 100; y < 156; ++y)
            for (int x = 64; x < 192; ++x) red += img.at(x, y)[0] > 200 && img.at(x, y)[1] < 60;
        if (no_depth)
            EXPECT_GT(red, 300) << "label hidden";
        else
            EXPECT_EQ(red, 0) << "label drawn through the box";
    }
}

TEST_F(RenderTest, CustomShaderMaterialGetsItsUniforms) {
    r().set_shader_source("test_tint.frag", R"(
        in vec3 v_world;
        uniform vec3 tint;
        out vec4 frag_colour;
        void main() { frag_colour = vec4(tevra_fog(tevra_to_linear(tint), v_world), 1.0); }
    )");
    Stage s;
    ground_stage(s);
    s.env.filmic = false;
    s.env.adjustments = false;
    s.env.ssao = false;
    auto m = make_shader_material("test_tint");
    m->set("tint", glm::vec3(1.0f, 0.5f, 0.0f));
    s.scene.root().children()[0]->material_override = m;
    Image img = s.shoot(r(), 64, 64);
    EXPECT_TRUE(r().shader_error().empty()) << r().shader_error();
    const uint8_t* p = img.at(32, 32);
    EXPECT_NEAR(p[0], 255, 3);
    EXPECT_NEAR(p[1], 128, 3);
    EXPECT_NEAR(p[2], 0, 3);
}

TEST_F(RenderTest, ResolutionScaleShrinksOnlyTheWorldTarget) {
    Stage s;
    ground_stage(s);
    s.viewport.quality.resolution_scale = 0.5f;
    Image img = s.shoot(r(), 300, 200);
    EXPECT_EQ(s.viewport.world_size(), glm::ivec2(150, 100));
    EXPECT_EQ(img.width, 300);
    EXPECT_EQ(img.height, 200);
    s.viewport.quality.resolution_scale = 1.0f;
    s.shoot(r(), 300, 200);
    EXPECT_EQ(s.viewport.world_size(), glm::ivec2(300, 200));
}

TEST_F(RenderTest, ThousandInstancesCostOneDrawCall) {
    Stage s;
    s.env.background = Environment::Background::Transparent;
    s.viewport.quality = Quality::level(0);
    s.camera.position = {0, 60, 60};
    s.camera.look_at({0, 0, 0});
    Node* n = s.scene.root().add_new();
    n->mesh = make_mesh(box_data({1, 1, 1}), make_material(glm::vec4(1.0f)));
    n->instances = std::make_shared<Instances>();
    for (int i = 0; i < 1000; ++i) {
        n->instances->transforms.push_back(glm::translate(
            glm::mat4(1.0f),
            glm::vec3(static_cast<float>(i % 40 - 20), 0, static_cast<float>(i / 40 - 12))));
        n->instances->colours.push_back(i % 2 ? glm::vec4(1, 0, 0, 1) : glm::vec4(0, 0, 1, 1));
    }
    Image img = s.shoot(r(), 200, 200);
    EXPECT_EQ(r().stats().draw_calls, 1);
    EXPECT_EQ(r().stats().triangles, 12000);
    // Transparent background around the copies, opaque copies in the middle.
    EXPECT_EQ(img.at(2, 2)[3], 0);
    EXPECT_EQ(img.at(100, 100)[3], 255);
}

}  // namespace
