// All labels of a frame go out in one draw call per depth-test mode, in blending order.
#include "support/render_fixture.h"

using namespace tevra::render;

namespace {

constexpr int kSize = 256;

Node* add_label(Stage& s, const glm::vec3& pos, const glm::vec4& colour, int priority = 0,
                bool no_depth = false) {
    Node* n = s.scene.root().add_new();
    n->position = pos;
    n->label = std::make_unique<Label>();
    n->label->text = "MM";
    n->label->font_size = 64;
    n->label->pixel_size = 0.03f;
    n->label->colour = colour;
    n->label->outline = 8.0f;
    n->label->billboard = true;
    n->label->priority = priority;
    n->label->no_depth_test = no_depth;
    return n;
}

// Pixels near p close to a pure colour.
int pixels_of(const Image& img, glm::ivec2 p, const glm::vec4& colour) {
    int n = 0;
    for (int y = p.y - 5; y <= p.y + 5; ++y)
        for (int x = p.x - 10; x <= p.x + 10; ++x) {
            const uint8_t* px = img.at(x, y);
            bool near = true;
            for (int c = 0; c < 3; ++c) near = near && std::abs(px[c] - colour[c] * 255.0f) < 60.0f;
            n += near;
        }
    return n;
}

// Pixels of the whole picture with at least `min_red` red and at most `max_green` green.
int reddish(const Image& img, int min_red, int max_green) {
    int n = 0;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            n += img.at(x, y)[0] > min_red && img.at(x, y)[1] < max_green;
    return n;
}

TEST_F(RenderTest, LabelsShareOneDrawCallAndKeepTheirOrder) {
    const glm::vec4 red(1, 0, 0, 1), blue(0, 0, 1, 1);
    Stage s;
    ground_stage(s);
    std::vector<Node*> signs;
    for (int i = 0; i < 30; ++i)
        signs.push_back(add_label(s,
                                  {static_cast<float>(i % 6) * 4.0f - 10.0f, 0.5f,
                                   static_cast<float>(i / 6) * 4.0f - 8.0f},
                                  i % 2 ? red : blue, 0, i >= 24));
    // Two labels on one spot: the higher priority draws on top, whatever the order.
    add_label(s, {0, 1, 12}, red, 1);
    add_label(s, {0, 1, 12}, blue, 0);
    Image img = s.shoot(r(), kSize, kSize);
    // The ground, the labels that keep the depth test, the labels that skip it.
    EXPECT_EQ(r().stats().draw_calls, 3);
    for (int i : {0, 1, 25, 26}) {
        glm::ivec2 p = project(s, signs[i]->position, kSize, kSize);
        bool want_red = i % 2;
        EXPECT_GT(pixels_of(img, p, want_red ? red : blue), 10) << i;
        EXPECT_EQ(pixels_of(img, p, want_red ? blue : red), 0) << i;
    }
    glm::ivec2 p = project(s, {0, 1, 12}, kSize, kSize);
    EXPECT_GT(pixels_of(img, p, red), 10);
    EXPECT_EQ(pixels_of(img, p, blue), 0);
}

TEST_F(RenderTest, ChangedLabelTextIsLaidOutAgain) {
    const glm::vec4 red(1, 0, 0, 1);
    Stage s;
    ground_stage(s);
    Node* n = add_label(s, {0, 1, 0}, red);
    auto red_pixels = [&] { return reddish(s.shoot(r(), kSize, kSize), 200, 60); };
    n->label->text = "I";
    int narrow = red_pixels();
    n->label->text = "MMMMMM";  // a countdown changes its text every second
    int wide = red_pixels();
    EXPECT_GT(narrow, 0);
    EXPECT_GT(wide, narrow * 4);
}

TEST_F(RenderTest, WideOutlineNeverCoversTheNeighbouringLetter) {
    const glm::vec4 red(1, 0, 0, 1);
    Stage s;
    ground_stage(s);
    Node* n = add_label(s, {0, 1, 0}, red);
    n->label->text = "OBPO";
    n->label->pixel_size = 0.08f;
    auto red_pixels = [&] { return reddish(s.shoot(r(), kSize, kSize), 120, 80); };
    n->label->outline = 0.0f;
    const int bare = red_pixels();
    // Wider than the gap between letters, as the building tags draw theirs.
    n->label->outline = 24.0f;
    const int outlined = red_pixels();
    ASSERT_GT(bare, 500);
    EXPECT_GT(outlined, bare * 9 / 10);
    EXPECT_LT(outlined, bare * 11 / 10);
}

}  // namespace
