// What keeps a frame cheap without changing its picture: the shadows of what stands still kept
// between frames, the depth drawn ahead of the shading, and the edge smoothing that stands in
// for multisampling on a software rasteriser.
#include "support/render_fixture.h"

using namespace tevra::render;

namespace {

constexpr int kSize = 192;

int differing_pixels(const Image& a, const Image& b, int tolerance = 0) {
    int n = 0;
    for (size_t i = 0; i + 3 < a.rgba.size() && i + 3 < b.rgba.size(); i += 4)
        for (size_t k = 0; k < 3; ++k)
            if (std::abs(a.rgba[i + k] - b.rgba[i + k]) > tolerance) {
                ++n;
                break;
            }
    return n;
}

class FrameCost : public RenderTest {
  protected:
    void TearDown() override {
        r().set_keep_shadows(true);
        RenderTest::TearDown();
    }
    // The ground, a house in the buildings layer and a car in the traffic layer.
    struct Street {
        Stage s;
        Node* house = nullptr;
        Node* car = nullptr;
        Street() {
            ground_stage(s);
            s.scene.root().children().front()->layer = Layer::Terrain;
            house = s.scene.root().add_new("House");
            house->layer = Layer::Buildings;
            house->mesh = make_mesh(box_data({3, 4, 3}), make_material(hex("#cc4444")));
            house->position = {-4, 2, 0};
            car = s.scene.root().add_new("Car");
            car->layer = Layer::Traffic;
            car->mesh = make_mesh(box_data({1.5f, 1.5f, 3}), make_material(hex("#3355cc")));
            car->position = {5, 0.75f, 3};
        }
    };
    static const LayerStats& layer(Layer l) { return r().stats().layers[static_cast<size_t>(l)]; }
    // The same stage drawn by a renderer that keeps nothing between frames.
    static Image fresh(Stage& s) {
        r().set_keep_shadows(false);
        Image img = s.shoot(r(), kSize, kSize);
        r().set_keep_shadows(true);
        return img;
    }
};

TEST_F(FrameCost, StillShadowsAreDrawnOnceAndMovingOnesEveryFrame) {
    Street st;
    const Image first = st.s.shoot(r(), kSize, kSize);
    EXPECT_GT(layer(Layer::Buildings).shadow_draws, 0);
    EXPECT_GT(layer(Layer::Traffic).shadow_draws, 0);

    const Image again = st.s.shoot(r(), kSize, kSize);
    EXPECT_EQ(layer(Layer::Buildings).shadow_draws, 0);
    EXPECT_GT(layer(Layer::Traffic).shadow_draws, 0);
    EXPECT_EQ(differing_pixels(first, again), 0);

    // The car drives on: its shadow goes with it and leaves no trace where it stood.
    st.car->position.z = -6;
    const Image driven = st.s.shoot(r(), kSize, kSize);
    EXPECT_EQ(layer(Layer::Buildings).shadow_draws, 0);
    EXPECT_GT(differing_pixels(again, driven), 0);
    EXPECT_EQ(differing_pixels(driven, fresh(st.s)), 0);

    // A still thing that moves is drawn again, and its shadow is where a fresh frame has it.
    st.house->position.x = -8;
    const Image moved = st.s.shoot(r(), kSize, kSize);
    EXPECT_GT(layer(Layer::Buildings).shadow_draws, 0);
    EXPECT_GT(differing_pixels(driven, moved), 0);
    EXPECT_EQ(differing_pixels(moved, fresh(st.s)), 0);

    // So is one that changes its shape in place.
    st.house->mesh = make_mesh(box_data({3, 9, 3}), make_material(hex("#cc4444")));
    const Image taller = st.s.shoot(r(), kSize, kSize);
    EXPECT_GT(layer(Layer::Buildings).shadow_draws, 0);
    EXPECT_EQ(differing_pixels(taller, fresh(st.s)), 0);
}

TEST_F(FrameCost, TheSunsShadowsFollowItInSmallSteps) {
    Street st;
    st.s.shoot(r(), kSize, kSize);
    // A day's sun creeps: a twentieth of a degree keeps the shadows drawn.
    st.s.sun.pitch_deg += 0.05f;
    st.s.shoot(r(), kSize, kSize);
    EXPECT_EQ(layer(Layer::Buildings).shadow_draws, 0);
    // A degree draws them again, along the new light.
    st.s.sun.pitch_deg += 1.0f;
    const Image stepped = st.s.shoot(r(), kSize, kSize);
    EXPECT_GT(layer(Layer::Buildings).shadow_draws, 0);
    EXPECT_EQ(differing_pixels(stepped, fresh(st.s)), 0);
}

TEST_F(FrameCost, ACameraThatMovesRedrawsTheShadowsAsAFreshFrameWould) {
    Street st;
    st.s.shoot(r(), kSize, kSize);
    st.s.camera.position += glm::vec3(3.0f, 0.0f, 2.0f);
    const Image moved = st.s.shoot(r(), kSize, kSize);
    EXPECT_GT(layer(Layer::Buildings).shadow_draws, 0);
    EXPECT_EQ(differing_pixels(moved, fresh(st.s)), 0);
}

TEST_F(FrameCost, TheDepthDrawnFirstLeavesThePictureAsItWas) {
    Stage s;
    ground_stage(s);
    s.viewport.quality = Quality::level(2);
    // Rows of copies (one batch) behind one another, a double-sided wall and an instanced row.
    auto red = make_material(hex("#cc4444"));
    const MeshPtr box = make_mesh(box_data({2, 3, 2}), red);
    for (int i = 0; i < 6; ++i) {
        Node* n = s.scene.root().add_new();
        n->mesh = box;
        n->position = {static_cast<float>(i % 3) * 2.5f - 2.5f, 1.5f, (i / 3) * 3.0f - 1.5f};
    }
    auto wall_mat = make_material(hex("#44aa66"));
    wall_mat->double_sided = true;
    Node* wall = s.scene.root().add_new();
    wall->mesh = make_mesh(plane_data({6, 6}), wall_mat);
    wall->rotation = glm::angleAxis(glm::radians(80.0f), glm::vec3(1, 0, 0));
    wall->position = {0, 2, 4};
    Node* row = s.scene.root().add_new();
    row->mesh = make_mesh(box_data({1, 1, 1}), make_material(hex("#ddcc44")));
    row->instances = std::make_shared<Instances>();
    for (int i = 0; i < 5; ++i)
        row->instances->transforms.push_back(
            glm::translate(glm::mat4(1.0f), glm::vec3(i * 1.5f - 3.0f, 0.5f, -5.0f)));
    s.camera.position = {0, 9, 16};
    s.camera.look_at({0, 1, 0});

    s.viewport.quality.depth_prepass = false;
    s.shoot(r(), kSize, kSize);
    const Image plain = s.shoot(r(), kSize, kSize);
    const FrameStats plain_stats = r().stats();
    EXPECT_EQ(plain_stats.prepass_draws, 0);
    s.viewport.quality.depth_prepass = true;
    const Image first = s.shoot(r(), kSize, kSize);
    EXPECT_GT(r().stats().prepass_draws, 0);
    // The pre-pass is not counted among the main pass's draws.
    EXPECT_EQ(r().stats().draw_calls, plain_stats.draw_calls);
    EXPECT_EQ(differing_pixels(plain, first), 0);
}

TEST_F(FrameCost, TheHighLevelSmoothsEdgesWithoutBlurringFlatAreas) {
    // A dark box seen at a slant on a bright ground: its edges run across the pixel grid.
    auto shoot = [](bool smooth) {
        Stage s;
        ground_stage(s);
        s.env.background = Environment::Background::Colour;
        s.viewport.quality = Quality::level(2);
        s.viewport.quality.glow = false;
        s.viewport.quality.shadows = false;
        s.viewport.quality.edge_aa = smooth;
        s.viewport.quality.msaa = smooth ? 2 : 0;
        Node* n = s.scene.root().add_new();
        n->mesh = make_mesh(box_data({8, 1, 8}), make_material(hex("#202020")));
        n->rotation = glm::angleAxis(glm::radians(23.0f), glm::vec3(0, 1, 0));
        n->position = {0, 0.5f, 0};
        return s.shoot(r(), kSize, kSize);
    };
    const Image hard = shoot(false), smooth = shoot(true);
    // Pixels part way between the box and the ground lie only along the edges.
    auto between = [](const Image& img) {
        int n = 0;
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x) {
                const float l = luminance(img, x, y);
                n += l > 60.0f && l < 140.0f;
            }
        return n;
    };
    EXPECT_GT(between(smooth), between(hard) * 3 / 2 + 20);
    // Away from the edges the picture is the same: the corners and the middle of the box.
    for (glm::ivec2 p :
         {glm::ivec2(4, 4), glm::ivec2(kSize - 5, kSize - 5), glm::ivec2(kSize / 2, kSize / 2)}) {
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(smooth.at(p.x, p.y)[k], hard.at(p.x, p.y)[k], 1) << p.x << "," << p.y;
    }
}

}  // namespace
