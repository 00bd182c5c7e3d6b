// The frame's budget: what each layer draws, models drawn in a cheaper look where a unit covers
// few pixels, and no shadow from casters too flat or too small to show one.
#include "models/library.h"
#include "support/render_fixture.h"

using namespace tevra::render;

namespace {

constexpr int kSize = 256;

class FrameBudget : public RenderTest {
  protected:
    // The ground stage, its plane in the terrain layer, and a 2-unit house in the buildings
    // layer.
    static Node* town_stage(Stage& s) {
        ground_stage(s);
        s.scene.root().children().front()->layer = Layer::Terrain;
        Node* houses = s.scene.root().add_new("Houses");
        houses->layer = Layer::Buildings;
        houses->add_new()->mesh = make_mesh(box_data({2, 2, 2}), make_material(hex("#cc4444")));
        return houses;
    }

    // Triangles drawn for `model` alone (its own signs aside), seen from `distance` away.
    long long drawn_at(const NodePtr& model, float distance, int width = kSize,
                       int height = kSize) {
        Stage s;
        s.env.fog = false;
        s.viewport.quality = Quality::level(0);
        s.scene.root().add(model->clone());
        s.camera.position = {0, distance * 0.6f, distance * 0.8f};
        s.camera.look_at({0, 1, 0});
        s.shoot(r(), width, height);
        const FrameStats& st = r().stats();
        return st.triangles - st.layers[static_cast<size_t>(Layer::Labels)].triangles;
    }
};

TEST_F(FrameBudget, EachLayerCountsWhatItDrawsAndHidesAlone) {
    Stage s;
    Node* houses = town_stage(s);
    auto m = make_material(hex("#cc4444"));
    // A tree inside the buildings' subtree names its own layer.
    Node* tree = houses->add_new("Tree");
    tree->layer = Layer::Plants;
    tree->position = {4, 0, 0};
    tree->mesh = make_mesh(sphere_data(1.0f), m);
    Node* sign = s.scene.root().add_new("Sign");
    sign->label = std::make_unique<Label>();
    sign->label->text = "EN VENTA";
    s.shoot(r(), kSize, kSize);
    const FrameStats all = r().stats();
    auto layer = [](const FrameStats& st, Layer l) { return st.layers[static_cast<size_t>(l)]; };
    EXPECT_EQ(layer(all, Layer::Terrain).triangles, 2);
    EXPECT_EQ(layer(all, Layer::Buildings).triangles, 12);
    EXPECT_EQ(layer(all, Layer::Plants).triangles,
              static_cast<long long>(sphere_data(1.0f).triangle_count()));
    EXPECT_GT(layer(all, Layer::Labels).triangles, 0);
    EXPECT_GT(layer(all, Layer::Buildings).shadow_draws, 0);
    int draws = 0, shadow_draws = 0;
    long long tris = 0, shadow_tris = 0;
    for (const LayerStats& l : all.layers) {
        draws += l.draws;
        tris += l.triangles;
        shadow_draws += l.shadow_draws;
        shadow_tris += l.shadow_triangles;
    }
    EXPECT_EQ(draws, all.draw_calls);
    EXPECT_EQ(tris, all.triangles);
    EXPECT_EQ(shadow_draws, all.shadow_draw_calls);
    EXPECT_EQ(shadow_tris, all.shadow_triangles);
    EXPECT_GE(all.screen_passes, 2);  // at least the tone map and the scale-up

    // Hiding the buildings leaves the tree under them and everything else.
    r().set_hidden_layers(1u << static_cast<unsigned>(Layer::Buildings));
    s.shoot(r(), kSize, kSize);
    const FrameStats hidden = r().stats();
    r().set_hidden_layers(0);
    EXPECT_EQ(layer(hidden, Layer::Buildings).triangles, 0);
    EXPECT_EQ(layer(hidden, Layer::Buildings).shadow_triangles, 0);
    EXPECT_EQ(hidden.triangles, all.triangles - 12);
    EXPECT_EQ(layer(hidden, Layer::Plants).triangles, layer(all, Layer::Plants).triangles);
}

TEST_F(FrameBudget, AFarModelDrawsItsCoarserLook) {
    tevra::models::ModelLibrary lib;
    for (const char* id : {"arbol", "casita", "floristeria"}) {
        const NodePtr model = lib.build(id);
        const Mesh& full = *model->find("Mesh", false)->mesh;
        ASSERT_TRUE(full.coarser) << id;
        EXPECT_EQ(drawn_at(model, 6.0f), static_cast<long long>(full.triangle_count())) << id;
        const long long far = drawn_at(model, 400.0f);
        EXPECT_LT(far, static_cast<long long>(full.triangle_count())) << id;
        EXPECT_GT(far, 0) << id;
    }
}

TEST_F(FrameBudget, FlatAndTinyCastersCastNoShadow) {
    Stage s;
    ground_stage(s);
    auto m = make_material(hex("#888888"));
    auto add = [&](const glm::vec3& size, const glm::vec3& at) {
        Node* n = s.scene.root().add_new();
        n->mesh = make_mesh(box_data(size), m);
        n->position = at;
    };
    add({4, 0.1f, 4}, {-6, 0.05f, 0});          // a road slab with its curb
    add({0.02f, 0.16f, 0.02f}, {0, 0.08f, 6});  // a stalk of a texel or less
    s.shoot(r(), kSize, kSize);
    EXPECT_EQ(r().stats().shadow_triangles, 0);
    add({2, 2, 2}, {6, 1, 0});
    s.shoot(r(), kSize, kSize);
    EXPECT_EQ(r().stats().shadow_triangles, 12);
}

TEST_F(FrameBudget, MeasuringLayersTimesRoundsAndKeepsTheWholeFramesCounters) {
    Stage s;
    town_stage(s);
    s.shoot(r(), kSize, kSize);
    const FrameStats whole = r().stats();
    r().measure_layers(2);
    EXPECT_TRUE(r().measuring());
    for (int i = 0; i < 2 * (LAYER_COUNT + 1); ++i) {
        s.shoot(r(), kSize, kSize);
        // Frames drawn without a layer leave the counters of the whole frame.
        EXPECT_EQ(r().stats().triangles, whole.triangles) << i;
    }
    EXPECT_FALSE(r().measuring());
    const LayerTimes& t = r().layer_times();
    EXPECT_EQ(t.rounds, 2);
    EXPECT_GT(t.frame_ms, 0.0);
    // The buildings' time is at most the whole frame's (the rest is noise around zero).
    EXPECT_LT(t.ms[static_cast<size_t>(Layer::Buildings)], t.frame_ms);
    s.shoot(r(), kSize, kSize);  // measuring has ended: a plain frame
    EXPECT_EQ(r().stats().triangles, whole.triangles);
}

}  // namespace

// A taller window shows the same scene finer, not nearer: past 720 rows the looks drawn stay
// those of 720 rows, so a 1080p frame sends no more draws than a 720p one.
TEST_F(FrameBudget, ATallerWindowDrawsTheSameLooks) {
    tevra::models::ModelLibrary lib;
    const NodePtr model = lib.build("casita");
    const long long near = drawn_at(model, 6.0f, 1280, 720);
    bool coarser_seen = false;
    for (float d = 8.0f; d < 400.0f; d *= 1.15f) {
        const long long at720 = drawn_at(model, d, 1280, 720);
        EXPECT_EQ(drawn_at(model, d, 1920, 1080), at720) << d;
        coarser_seen |= at720 < near;
    }
    EXPECT_TRUE(coarser_seen);
}
