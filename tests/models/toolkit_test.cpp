// Materials and primitives of the model toolkit (CPU side, no GL needed).
#include <gtest/gtest.h>

#include "models/models.h"

namespace tevra::models {
namespace {

TEST(Materials, SharedPerParametersAndGlassJoinsTheNight) {
    ModelKit k;
    EXPECT_EQ(k.mat(WHITE), k.mat(WHITE));
    EXPECT_NE(k.mat(WHITE), k.mat(WHITE, 0.5f));
    EXPECT_EQ(k.mat(WHITE, 0.851f), k.mat(WHITE, 0.85f));  // keyed to two decimals
    size_t before = k.night_count();
    k.mat(GLASS, 0.15f);
    EXPECT_EQ(k.night_count(), before + 1);
    k.mat(GLASS, 0.15f, 0.0f, 0.5f);  // emissive: a lamp, not glass
    k.mat(GLASS, 0.16f);
    EXPECT_EQ(k.night_count(), before + 1);
}

TEST(Materials, NightLevelLightsGlass) {
    ModelKit k;
    auto glass = k.mat(GLASS, 0.15f, 0.2f);
    EXPECT_FLOAT_EQ(glass->emission_energy, 0.0f);
    k.set_night(0.5f);
    EXPECT_FLOAT_EQ(glass->emission_energy, 0.55f);
    EXPECT_NEAR(glass->emission.r, 1.0f, 1e-3);  // warm #ffc874
    EXPECT_NEAR(glass->emission.b, 0x74 / 255.0f, 1e-3);
    // Glass made after dark lights up at once.
    auto late = k.mat(rgb(0x223344), 0.15f);
    EXPECT_FLOAT_EQ(late->emission_energy, 0.55f);
    k.set_night(0.0f);
    EXPECT_FLOAT_EQ(glass->emission_energy, 0.0f);
    EXPECT_FLOAT_EQ(late->emission_energy, 0.0f);
}

TEST(Materials, FacadeColumnsAndUniforms) {
    ModelKit k;
    auto m = k.win_mat(WHITE, {5.0f, 10.0f, 3.0f});
    ASSERT_EQ(m->shader, "windows");
    EXPECT_EQ(m, k.win_mat(WHITE, {5.0f, 10.0f, 3.0f}));
    auto col = std::get<glm::vec2>(m->uniforms.at("col_w"));
    EXPECT_FLOAT_EQ(col.x, 3.0f / 4.0f);  // along z: 3 / round(3.75)
    EXPECT_FLOAT_EQ(col.y, 5.0f / 6.0f);  // along x: 5 / round(6.25)
    EXPECT_EQ(std::get<glm::vec3>(m->uniforms.at("half_size")), glm::vec3(2.5f, 5.0f, 1.5f));
    EXPECT_FLOAT_EQ(std::get<float>(m->uniforms.at("floor_h")), 0.9f);
    EXPECT_FLOAT_EQ(std::get<float>(m->uniforms.at("base_h")), 0.6f);
    // A block narrower than one column still gets one.
    auto thin = k.win_mat(WHITE, {0.3f, 2.0f, 0.3f});
    EXPECT_FLOAT_EQ(std::get<glm::vec2>(thin->uniforms.at("col_w")).x, 0.3f);
    k.set_night(0.7f);
    EXPECT_FLOAT_EQ(std::get<float>(m->uniforms.at("night")), 0.7f);
}

TEST(Primitives, BaseAtPosAndSquash) {
    ModelKit k;
    Node root;
    Node* b = k.box(root, {1.0f, 2.0f, 3.0f}, {1.0f, 0.5f, 0.0f}, WHITE);
    EXPECT_EQ(b->position, glm::vec3(1.0f, 1.5f, 0.0f));
    Node* c = k.cyl(root, 0.0f, 1.0f, 3.0f, {}, WHITE);
    EXPECT_FLOAT_EQ(c->position.y, 1.5f);
    Node* s = k.ball(root, 0.5f, {0, 3, 0}, WHITE, 0.8f);
    EXPECT_EQ(s->position, glm::vec3(0, 3, 0));
    EXPECT_FLOAT_EQ(s->scale.y, 0.8f);
    auto box = bounds(root);
    ASSERT_TRUE(box);
    EXPECT_NEAR(box->first.y, 0.0f, 1e-5);
    EXPECT_NEAR(box->second.y, 3.4f, 1e-5);  // the squashed ball: 3 + 0.5 * 0.8
}

TEST(Primitives, RoofRidgeFollowsItsAxis) {
    ModelKit k;
    for (bool ridge_x : {true, false}) {
        Node root;
        Node* r = k.roof(root, 4.0f, 1.0f, 2.0f, {}, WOOD, ridge_x);
        const auto& d = r->mesh->surfaces[0].data;
        // The ridge is the line of vertices at the top: it spans the ridge axis.
        float lo = 1e9f, hi = -1e9f;
        for (const auto& p : d.positions) {
            if (p.y < 0.49f) continue;
            float along = ridge_x ? p.x : p.z;
            lo = std::min(lo, along);
            hi = std::max(hi, along);
        }
        EXPECT_FLOAT_EQ(hi - lo, ridge_x ? 4.0f : 2.0f);
        EXPECT_FLOAT_EQ(r->mesh->surfaces[0].material->roughness, 0.7f);
        // Every face is wound outwards.
        for (size_t i = 0; i < d.indices.size(); i += 3) {
            glm::vec3 a = d.positions[d.indices[i]], b = d.positions[d.indices[i + 1]],
                      c = d.positions[d.indices[i + 2]];
            EXPECT_GT(glm::dot(glm::cross(b - a, c - a), (a + b + c) / 3.0f), 0.0f);
        }
    }
}

TEST(Primitives, RoundedBoxMeshesShared) {
    ModelKit k;
    Node root;
    Node* a = k.rbox(root, {1, 1, 1}, {}, WHITE);
    Node* b = k.rbox(root, {1, 1, 1}, {2, 0, 0}, GOLD);
    Node* c = k.rbox(root, {1, 1, 1}, {}, WHITE, 0.3f);
    EXPECT_EQ(a->mesh, b->mesh);
    EXPECT_NE(a->mesh, c->mesh);
    EXPECT_NE(a->material_override, b->material_override);
    // Fully round is a sphere of the size; fully square reaches the cube's corners.
    auto [lo, hi] = a->mesh->bounds();
    EXPECT_NEAR(hi.x, 0.5f, 1e-4);
    Node* square = k.rbox(root, {2, 1, 1}, {}, WHITE, 1.0f);
    float corner = 0;
    glm::vec3 reach(0.0f);
    for (const auto& p : square->mesh->surfaces[0].data.positions) {
        corner = std::max(corner, glm::length(p));
        reach = glm::max(reach, glm::abs(p));
    }
    EXPECT_NEAR(reach.x, 1.0f, 1e-5);
    EXPECT_NEAR(reach.y, 0.5f, 1e-5);
    EXPECT_GT(corner, 1.12f);  // well out towards the corners, unlike an ellipsoid
}

TEST(Primitives, WindowsOnFacesOfTheBlock) {
    ModelKit k;
    Node root;
    k.windows(root, 4.0f, 2.0f, 1.5f, 3, 2);
    EXPECT_EQ(root.children().size(), 3u * 2 + 2u * 2);
    Node only_front;
    k.windows(only_front, 4.0f, 2.0f, 1.5f, 3, 0, 0.5f, 0.55f, GLASS, {}, false);
    ASSERT_EQ(only_front.children().size(), 3u);
    for (const auto& c : only_front.children()) {
        EXPECT_FLOAT_EQ(c->position.z, 1.0f);
        EXPECT_FLOAT_EQ(c->position.y, 1.5f);
        EXPECT_FLOAT_EQ(c->mesh->surfaces[0].material->roughness, 0.15f);
    }
}

TEST(Primitives, CarGlassShowsOnEveryFaceOfTheCabin) {
    ModelKit k;
    Node root;
    Node* car = k.car(root, {}, WHITE);
    // Children in recipe order: body, cabin, glass band, wheels.
    ASSERT_GE(car->children().size(), 3u);
    const auto extent = [](const Node& n) {
        auto [lo, hi] = n.mesh->bounds();
        return (hi - lo) * n.scale;
    };
    const glm::vec3 cabin = extent(*car->children()[1]), glass = extent(*car->children()[2]);
    EXPECT_GT(glass.x, cabin.x);  // side windows
    EXPECT_GT(glass.z, cabin.z);  // windscreen and rear window
    EXPECT_LT(glass.y, cabin.y);  // a band, with roof and sills of body colour
    EXPECT_FLOAT_EQ(car->children()[2]->position.z, car->children()[1]->position.z);
}

TEST(Primitives, PersonHairAndAngryFace) {
    ModelKit k;
    Node root;
    size_t plain = k.person(root, {}, GOLD, WOOD)->children().size();
    size_t bald = k.person(root, {}, GOLD, NO_HAIR)->children().size();
    size_t angry =
        k.person(root, {}, GOLD, WOOD, rgb(0x2b2d42), rgb(0xf1c9a5), true)->children().size();
    EXPECT_EQ(plain, bald + 2);   // crown and back
    EXPECT_EQ(angry, plain + 4);  // two brows, two frown strokes
    Node* fig = k.person(root, {}, GOLD, WOOD);
    Node tmp;
    tmp.add(root.remove(fig));
    k.bake(tmp);
    auto box = bounds(tmp);
    ASSERT_TRUE(box);
    EXPECT_NEAR(box->second.y, 0.75f, 0.03f);
}

}  // namespace
}  // namespace tevra::models
