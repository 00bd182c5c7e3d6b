// All labels of a frame go out in one draw call per depth-test mode, in blending order. How
// labels meet each other and the camera: where two ranked labels overlap the lower rank gives
// way, a label of its own group never does; a label fades out past its distance and keeps its
// size on screen within its limits; a walk view shows only the labels nearby; many of one kind
// far away are dots; fog dims a label as it dims the world.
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

const glm::vec4 kRed(1, 0, 0, 1), kBlue(0, 0, 1, 1);

// A label that skips the depth test, ranked among the others.
Node* add_ranked(Stage& s, const glm::vec3& pos, const glm::vec4& colour, int rank,
                 long long group = 0) {
    Node* n = add_label(s, pos, colour, 0, true);
    n->label->outline_colour = glm::vec4(0, 0, 0, 1);
    n->label->fit.rank = rank;
    n->label->fit.group = group;
    return n;
}

// Pixels of the whole picture close to a pure colour.
int pixels_in(const Image& img, const glm::vec4& colour) {
    int n = 0;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            const uint8_t* px = img.at(x, y);
            bool near = true;
            for (int c = 0; c < 3; ++c) near = near && std::abs(px[c] - colour[c] * 255.0f) < 60.0f;
            n += near;
        }
    return n;
}

// Rows of the picture holding a colour: first and last.
std::pair<int, int> rows_of(const Image& img, const glm::vec4& colour) {
    int first = -1, last = -1;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            const uint8_t* px = img.at(x, y);
            bool near = true;
            for (int c = 0; c < 3; ++c) near = near && std::abs(px[c] - colour[c] * 255.0f) < 60.0f;
            if (!near) continue;
            if (first < 0) first = y;
            last = y;
            break;
        }
    return {first, last};
}

TEST_F(RenderTest, WhereTwoRankedLabelsOverlapTheLowerRankGivesWay) {
    struct Case {
        const char* what;
        int red_rank, blue_rank;
        long long red_group, blue_group;
        bool blue_shows;
    };
    const Case cases[] = {
        {"lower rank on top of a higher one", 5, 2, 1, 2, false},
        {"higher rank over a lower one", 2, 5, 1, 2, true},
        {"one group is stacked by its owner", 5, 2, 7, 7, true},
        {"unranked labels are never thinned", 0, 0, 1, 2, true},
    };
    for (const Case& c : cases) {
        Stage s;
        ground_stage(s);
        add_ranked(s, {0, 1, 0}, kRed, c.red_rank, c.red_group)->label->pixel_size = 0.06f;
        add_ranked(s, {0.9f, 1, 0.5f}, kBlue, c.blue_rank, c.blue_group)->label->pixel_size = 0.06f;
        const Image img = s.shoot(r(), kSize, kSize);
        EXPECT_EQ(pixels_in(img, kBlue) > 20, c.blue_shows) << c.what;
        if (c.blue_rank > c.red_rank) {
            EXPECT_EQ(pixels_in(img, kRed), 0) << c.what;
        }
        EXPECT_EQ(r().stats().draw_calls, 2) << c.what;  // the ground and one for the labels
    }
}

TEST_F(RenderTest, ALabelJustTouchingAHigherRankMovesUpClearOfIt) {
    Stage s;
    ground_stage(s);
    add_ranked(s, {0, 1, 0}, kRed, 5, 1);
    // A little north (up the screen from this camera) of the red one, over its top edge.
    add_ranked(s, {0.2f, 1, -1.6f}, kBlue, 2, 2);
    const Image img = s.shoot(r(), kSize, kSize);
    const auto red = rows_of(img, kRed), blue = rows_of(img, kBlue);
    ASSERT_GE(red.first, 0);
    ASSERT_GE(blue.first, 0) << "moved, not hidden";
    EXPECT_EQ(r().label_counts().moved, 1);
    // The blue letters end above the red ones: no row holds both.
    EXPECT_LT(blue.second, red.first);
}

TEST_F(RenderTest, AFarLabelFadesOutAndKeepsALegibleSize) {
    Stage s;
    ground_stage(s);
    Node* n = add_ranked(s, {0, 1, 0}, kRed, 0);
    n->label->pixel_size = 0.05f;
    n->label->fit.fade_from = 60.0f;
    n->label->fit.fade_to = 80.0f;
    n->label->fit.min_px = 24.0f;
    n->label->fit.max_px = 64.0f;
    auto height_at = [&](float distance) {
        s.camera.position = {0, 1 + distance, 0.01f};
        s.camera.look_at({0, 1, 0});
        const auto rows = rows_of(s.shoot(r(), kSize, kSize), kRed);
        return rows.first < 0 ? 0 : rows.second - rows.first + 1;
    };
    const int near = height_at(6.0f), mid = height_at(35.0f), far = height_at(50.0f);
    EXPECT_EQ(height_at(100.0f), 0) << "faded out past its distance";
    // At 6 the world size would be far bigger than 64 pixels of font; at 35 and 50 smaller than
    // 24: the size is held within its limits (the letters "MM" are ~0.7 of the font).
    EXPECT_LE(near, 64 * 0.8f);
    EXPECT_GE(near, 64 * 0.6f);
    EXPECT_GE(mid, 24 * 0.6f);
    EXPECT_NEAR(mid, far, 2);
}

TEST_F(RenderTest, AWalkViewShowsOnlyTheLabelsNearby) {
    Stage s;
    ground_stage(s);
    s.camera.position = {0, 1.5f, 0};
    s.camera.look_at({0, 1.5f, -10});
    Node* near = add_ranked(s, {-1.5f, 1.5f, -8}, kRed, 3);
    Node* far = add_ranked(s, {1.5f, 1.5f, -40}, kBlue, 3);
    near->label->pixel_size = far->label->pixel_size = 0.02f;
    s.viewport.labels.reach = 26.0f;
    const Image walk = s.shoot(r(), kSize, kSize);
    EXPECT_GT(pixels_in(walk, kRed), 20);
    EXPECT_EQ(pixels_in(walk, kBlue), 0);
    s.viewport.labels = {};
    EXPECT_GT(pixels_in(s.shoot(r(), kSize, kSize), kBlue), 0);
}

TEST_F(RenderTest, ManyLabelsOfOneKindFarAwayAreDots) {
    Stage s;
    ground_stage(s);
    s.camera.position = {0, 60, 0.01f};
    s.camera.look_at({0, 0, 0});
    std::vector<Node*> signs;
    for (int i = 0; i < 16; ++i) {
        Node* n =
            add_ranked(s, {(i % 4) * 8.0f - 12.0f, 1, (i / 4) * 8.0f - 12.0f}, kRed, 3, i + 1);
        n->label->text = "SIN CALLE";
        n->label->fit.kind = 2;
        n->label->fit.dot_from = 40.0f;
        signs.push_back(n);
    }
    s.viewport.labels.many = 12;
    s.shoot(r(), kSize, kSize);
    EXPECT_EQ(r().label_counts().dots, 16);
    EXPECT_EQ(r().label_counts().drawn, 0);
    // A few fewer: still dots, so a count hovering at the mark does not flicker.
    for (int i = 0; i < 5; ++i) signs[static_cast<size_t>(i)]->visible = false;
    s.shoot(r(), kSize, kSize);
    EXPECT_EQ(r().label_counts().dots, 11);
    // Clearly fewer than many: each keeps its text.
    for (int i = 0; i < 10; ++i) signs[static_cast<size_t>(i)]->visible = false;
    s.shoot(r(), kSize, kSize);
    EXPECT_EQ(r().label_counts().dots, 0);
    EXPECT_EQ(r().label_counts().drawn + r().label_counts().gave_way, 6);
    // And as texts they stay until there are many again.
    for (int i = 0; i < 5; ++i) signs[static_cast<size_t>(i)]->visible = true;
    s.shoot(r(), kSize, kSize);
    EXPECT_EQ(r().label_counts().dots, 0);
    // Closer than their dot distance, all texts again.
    for (Node* n : signs) n->visible = true;
    s.camera.position = {0, 30, 0.01f};
    s.shoot(r(), kSize, kSize);
    EXPECT_EQ(r().label_counts().dots, 0);
}

TEST_F(RenderTest, FogDimsALabelAsItDimsTheWorld) {
    Stage s;
    ground_stage(s);
    Node* n = add_ranked(s, {0, 1, 0}, kRed, 0);
    n->label->fit.dim = 1.0f;
    s.env.fog = true;
    s.env.fog_colour = {0.8f, 0.8f, 0.8f};
    s.env.fog_density = 0.04f;
    const int fogged = pixels_in(s.shoot(r(), kSize, kSize), kRed);
    n->label->fit.dim = 0.0f;  // a label fog leaves alone
    const int crisp = pixels_in(s.shoot(r(), kSize, kSize), kRed);
    EXPECT_GT(crisp, 50);
    EXPECT_EQ(fogged, 0);  // its red is mixed toward the fog: nowhere pure red any more
}

}  // namespace
