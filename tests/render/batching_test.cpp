// Copies of one model are drawn as instanced batches: the draw calls follow the number of
// distinct models, the picture stays the one drawn copy by copy.
#include <glm/gtc/matrix_transform.hpp>

#include "models/library.h"
#include "support/render_fixture.h"

using namespace tevra::render;

namespace {

// Every shot and every projected pixel position uses this one size, so a position from Row::spot
// can index a Shot's image directly.
constexpr int kSize = 256;

// A lawn seen from high above, wide enough for a grid of 20 x 10 copies 5 units apart.
void lawn_stage(Stage& s) {
    s.camera.position = {0, 95, 45};
    s.camera.look_at({0, 0, 0});
    s.sun.pitch_deg = -55.0f;
    s.sun.yaw_deg = -35.0f;
    s.env.fog = false;
    s.viewport.quality = Quality::level(1);
    auto grass = make_material(hex("#7cc35a"), 0.95f);
    // The lawn stays out of the shadow pass, so the shadow draw calls compared later come from the
    // models alone.
    grass->cast_shadow = false;
    s.scene.root().add_new()->mesh = make_mesh(plane_data({160, 160}), grass);
}

// Spots fill row by row: x runs from -47.5 to 47.5, z from -22.5 to 22.5 for i in 0..199. For
// example 110 gives column 10 and row 5, hence (2.5, 0, 2.5), near the middle of the lawn.
glm::vec3 grid_spot(int i) {
    return {static_cast<float>(i % 20) * 5.0f - 47.5f, 0.0f,
            static_cast<float>(i / 20) * 5.0f - 22.5f};
}

Node* place(Stage& s, NodePtr model, const glm::vec3& pos, float yaw = 0.0f,
            const glm::vec3& scale = glm::vec3(1.0f)) {
    Node* n = s.scene.root().add(std::move(model));
    n->position = pos;
    n->set_yaw(yaw);
    n->scale = scale;
    return n;
}

struct Shot {
    FrameStats stats;
    Image img;
};

Shot shoot(Renderer& r, Stage& s) {
    // The picture has to be drawn before the stats are read, since they describe the renderer's
    // latest frame. Shot holds them by value, so a later frame leaves them unchanged.
    Image img = s.shoot(r, kSize, kSize);
    return {r.stats(), std::move(img)};
}

// Share of pixels where some channel differs by more than `tolerance`.
double differing(const Image& a, const Image& b, int tolerance) {
    // Both images must have the same size, as b is read at a's indices. Alpha is ignored. Empty
    // images would give 0/0, which is why the caller asserts on the picture first.
    size_t bad = 0;
    for (size_t i = 0; i < a.rgba.size(); i += 4)
        for (size_t c = 0; c < 3; ++c)
            if (std::abs(int(a.rgba[i + c]) - int(b.rgba[i + c])) > tolerance) {
                ++bad;
                // A pixel counts once, however many of its channels differ.
                break;
            }
    return static_cast<double>(bad) / (a.rgba.size() / 4);
}

const char* const kModels[] = {"casita", "arbol", "chalet"};

TEST_F(RenderTest, CopiesOfAModelCostTheDrawCallsOfOne) {
    tevra::models::ModelLibrary lib;
    int ground_calls = 0, mixed_expected = 0;
    for (const char* id : kModels) {
        Stage one;
        lawn_stage(one);
        // The bare lawn is shot before the model is placed, so its calls can be subtracted from
        // the model's below.
        ground_calls = shoot(r(), one).stats.draw_calls;
        place(one, lib.build(id), grid_spot(110));
        Shot single = shoot(r(), one);
        long long model_tris = single.stats.triangles - 2;  // the lawn is two triangles

        Stage many;
        lawn_stage(many);
        for (int i = 0; i < 200; ++i) place(many, lib.build(id), grid_spot(i));
        Shot grid = shoot(r(), many);
        EXPECT_EQ(grid.stats.draw_calls, single.stats.draw_calls) << id;
        EXPECT_EQ(grid.stats.shadow_draw_calls, single.stats.shadow_draw_calls) << id;
        EXPECT_EQ(grid.stats.triangles, 2 + 200 * model_tris) << id;
        EXPECT_GT(grid.stats.batches, 0) << id;
        // Only the model's own calls are summed. The lawn's are added once after the loop, because
        // the mixed stage has a single lawn.
        mixed_expected += single.stats.draw_calls - ground_calls;
    }
    mixed_expected += ground_calls;

    // 200 copies of each of the three models: the calls of the three models, once each.
    Stage mixed;
    lawn_stage(mixed);
    for (const char* id : kModels)
        for (int i = 0; i < 200; ++i) place(mixed, lib.build(id), grid_spot(i));
    EXPECT_EQ(shoot(r(), mixed).stats.draw_calls, mixed_expected);

    // Without batching every copy is a call of its own.
    r().set_batching(false);
    // 600 copies at one call or more each, plus the lawn, make at least 601.
    EXPECT_GT(shoot(r(), mixed).stats.draw_calls, 600);
}

TEST_F(RenderTest, CopiesOutOfViewAreCulledOneByOne) {
    tevra::models::ModelLibrary lib;
    Stage s;
    lawn_stage(s);
    Node* first = place(s, lib.build("casita"), grid_spot(0));
    long long model_tris = shoot(r(), s).stats.triangles - 2;
    // The measured copy must go, or its triangles would be added to those of the 200 placed next.
    s.scene.root().remove(first);
    // Half the copies stand far behind the camera.
    for (int i = 0; i < 200; ++i)
        place(s, lib.build("casita"), grid_spot(i) + glm::vec3(0, 0, i % 2 ? 400.0f : 0.0f));
    // Odd i are pushed 400 units along z, leaving the 100 even ones in view. The exact triangle
    // count shows that a batch is trimmed to its visible copies, not drawn or dropped whole.
    Shot half = shoot(r(), s);
    EXPECT_EQ(half.stats.triangles, 2 + 100 * model_tris);
}

TEST_F(RenderTest, BatchedPictureMatchesCopyByCopy) {
    tevra::models::ModelLibrary lib;
    Stage s;
    lawn_stage(s);
    s.viewport.quality = Quality::level(2);  // shadows, ambient occlusion, glow
    s.camera.position = {-30, 45, 50};
    s.camera.look_at({0, 0, 0});
    for (int i = 0; i < 120; ++i) {
        // Yaw varies per copy: i = 10 gives 370 % 360 = 10 degrees.
        float yaw = glm::radians(static_cast<float>(i * 37 % 360));
        float k = 0.6f + 0.1f * static_cast<float>(i % 9);
        // Every fourth copy is stretched unevenly, which also puts the normals to the test. For i
        // = 3, k is 0.9 and the scale (1.17, 0.63, 0.9). Since 3 and 4 share no factor, each model
        // gets 10 stretched copies.
        glm::vec3 scale = i % 4 == 3 ? glm::vec3(1.3f * k, 0.7f * k, k) : glm::vec3(k);
        place(s, lib.build(kModels[i % 3]), grid_spot(i + 40), yaw, scale);
    }
    Shot batched = shoot(r(), s);
    // The stage is left untouched between the two shots, so batching is the only difference.
    r().set_batching(false);
    Shot single = shoot(r(), s);
    ASSERT_FALSE(batched.img.empty());
    EXPECT_GT(batched.stats.batches, 0);
    EXPECT_EQ(single.stats.batches, 0);
    EXPECT_LT(batched.stats.draw_calls * 10, single.stats.draw_calls);
    EXPECT_EQ(batched.stats.triangles, single.stats.triangles);
    // Of 256 x 256 = 65536 pixels, at most 65 may differ by more than 3 in a channel.
    EXPECT_LT(differing(batched.img, single.img, 3), 0.001);
}

// A row of nine white boxes seen from above; some copies differ from the rest.
struct Row {
    Stage s;
    std::vector<Node*> boxes;
    // All nine nodes share this mesh and its material, which lets them fall into one batch until a
    // node overrides its material.
    MeshPtr mesh = make_mesh(box_data({2, 2, 2}), make_material(hex("#f0f0f0"), 0.9f));
    Row() {
        // The small z offset keeps the view off the exact vertical, where an up vector along y
        // would give look_at no sideways direction.
        s.camera.position = {0, 40, 0.01f};
        s.camera.look_at({0, 0, 0});
        s.env.fog = false;
        s.env.ssao = false;
        s.viewport.quality = Quality::level(0);
        s.env.background = Environment::Background::Colour;
        // On black, a box that is not drawn reads as dark in all three channels.
        s.env.background_colour = {0, 0, 0, 1};
        for (int i = 0; i < 9; ++i) {
            // Each box hangs under its own holder, so a test can hide it either directly or
            // through its parent.
            Node* holder = s.scene.root().add_new();
            holder->position = {static_cast<float>(i) * 3.0f - 12.0f, 1.0f, 0.0f};
            Node* n = holder->add_new("Mesh");
            n->mesh = mesh;
            boxes.push_back(n);
        }
    }
    glm::ivec2 spot(int i) const {
        // Column 3 of the world transform is the box's centre, holder offset included.
        return project(s, boxes[i]->world_transform()[3], kSize, kSize);
    }
};

TEST_F(RenderTest, OverriddenAndHiddenCopiesDrawRight) {
    Row row;
    auto red = make_material(hex("#e02020"), 0.9f);
    auto blue = make_material(hex("#2040e0"), 0.9f);
    // The override sits on the node, so the shared mesh stays white for the other boxes.
    row.boxes[2]->material_override = red;
    row.boxes[5]->material_override = blue;
    row.boxes[6]->material_override = blue;
    row.boxes[7]->visible = false;
    row.boxes[8]->parent()->visible = false;
    Shot shot = shoot(r(), row.s);
    // White copies in one batch, the red copy alone, the two blue copies in a batch.
    EXPECT_EQ(shot.stats.draw_calls, 3);
    // A copy drawn alone is not counted as a batch, so red adds a draw call but no batch.
    EXPECT_EQ(shot.stats.batches, 2);
    // Boxes 7 and 8 are hidden, leaving 7 boxes of 12 triangles.
    EXPECT_EQ(shot.stats.triangles, 7 * 12);
    struct Case {
        int box;
        const char* what;
        bool r, g, b;  // channels that are bright
    };
    const Case cases[] = {
        {0, "white", true, true, true},     {2, "red", true, false, false},
        {5, "blue", false, false, true},    {6, "blue", false, false, true},
        {7, "hidden", false, false, false}, {8, "hidden parent", false, false, false}};
    for (const Case& c : cases) {
        glm::ivec2 p = row.spot(c.box);
        const uint8_t* px = shot.img.at(p.x, p.y);
        // The threshold of 100 parts the bright channels from the dark ones: the overrides use
        // 0xe0 = 224 against at most 0x40 = 64 before lighting.
        EXPECT_EQ(px[0] > 100, c.r) << c.what << " box " << c.box;
        EXPECT_EQ(px[1] > 100, c.g) << c.what << " box " << c.box;
        EXPECT_EQ(px[2] > 100, c.b) << c.what << " box " << c.box;
    }
}

TEST_F(RenderTest, MaterialWithItsOwnVertexStageIsNotBatched) {
    // This stage ignores the instance transform, so its copies must be drawn one by one.
    r().set_shader_source("test_plain.vert", R"(
        in vec3 a_pos;
        uniform mat4 u_model;
        uniform mat4 u_view_proj;
        out vec3 v_world;
        void main() {
            vec4 w = u_model * vec4(a_pos, 1.0);
            v_world = w.xyz;
            gl_Position = u_view_proj * w;
        }
    )");
    // The fragment stage shares its base name with the vertex stage, and make_shader_material
    // finds the pair by that name.
    r().set_shader_source("test_plain.frag", R"(
        in vec3 v_world;
        out vec4 frag_colour;
        void main() { frag_colour = vec4(1.0, 0.0, 1.0, 1.0); }
    )");
    Row row;
    auto plain = make_shader_material("test_plain");
    for (Node* b : row.boxes) b->material_override = plain;
    Shot shot = shoot(r(), row.s);
    EXPECT_TRUE(r().shader_error().empty()) << r().shader_error();
    EXPECT_EQ(shot.stats.draw_calls, 9);
    // The first, middle and last box are sampled because copies batched with this stage would all
    // land at the one u_model position, leaving other spots black. Low green tells the magenta
    // from the boxes' own white.
    for (int i : {0, 4, 8}) {
        const uint8_t* px = shot.img.at(row.spot(i).x, row.spot(i).y);
        EXPECT_GT(px[0], 200) << i;
        EXPECT_LT(px[1], 50) << i;
    }
}

}  // namespace
