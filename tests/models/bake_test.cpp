// Baking: grouping into vertex-colour classes, what stays as it is, and what survives.
#include <gtest/gtest.h>

#include <functional>

#include "models/models.h"

namespace tevra::models {
namespace {

size_t vertices(const render::Mesh& m) {
    size_t n = 0;
    for (const auto& s : m.surfaces) n += s.data.positions.size();
    return n;
}

// The reference points into root's tree, so root must outlive it. Bake puts the merged node first,
// ahead of label nodes it keeps.
const render::Mesh& merged(const Node& root) {
    EXPECT_FALSE(root.children().empty());
    const Node& first = *root.children().front();
    EXPECT_EQ(first.name, "Mesh");
    return *first.mesh;
}

TEST(Bake, GlassAndWallApartTwoWallColoursTogether) {
    ModelKit k;
    Node root;
    k.box(root, {2, 2, 2}, {}, rgb(0xcc2222));
    k.box(root, {1, 1, 1}, {0, 2, 0}, rgb(0x22cc22));  // same classes, other colour
    k.box(root, {1, 1, 0.06f}, {0, 0.5f, 1}, GLASS, 0.15f);
    k.bake(root);
    const auto& m = merged(root);
    ASSERT_EQ(m.surfaces.size(), 2u);
    EXPECT_TRUE(m.surfaces[0].material->vertex_colour);
    // A box has 24 vertices, four for each of its six faces, so the red and green boxes give 2 *
    // 24 = 48 in one surface.
    EXPECT_EQ(m.surfaces[0].data.positions.size(), 48u);
    // Each vertex carries its part's colour.
    EXPECT_EQ(m.surfaces[0].data.colours.front(), rgb(0xcc2222));
    // Parts are appended in child order, so the last vertex comes from the green box.
    EXPECT_EQ(m.surfaces[0].data.colours.back(), rgb(0x22cc22));
    EXPECT_NE(m.surfaces[0].material, m.surfaces[1].material);
    EXPECT_EQ(m.surfaces[1].data.colours.front(), GLASS);
}

TEST(Bake, ClassesByRoughnessMetalAndNight) {
    struct Case {
        float rough, metal;
        float class_rough, class_metal;
    };
    // The rows sit on both sides of each cut: roughness 0.44 becomes 0.25 but 0.45 becomes 0.55,
    // and 0.74 becomes 0.55 but 0.75 becomes 0.9. Metalness 0.24 becomes 0 and 0.25 becomes 0.6.
    const Case cases[] = {{0.1f, 0.0f, 0.25f, 0.0f},   {0.44f, 0.24f, 0.25f, 0.0f},
                          {0.45f, 0.25f, 0.55f, 0.6f}, {0.74f, 0.9f, 0.55f, 0.6f},
                          {0.75f, 0.0f, 0.9f, 0.0f},   {1.0f, 0.3f, 0.9f, 0.6f}};
    ModelKit k;
    for (const auto& c : cases) {
        Node root;
        k.box(root, {1, 1, 1}, {}, WOOD, c.rough, c.metal);
        k.bake(root);
        const auto& mat = *merged(root).surfaces[0].material;
        EXPECT_FLOAT_EQ(mat.roughness, c.class_rough) << c.rough;
        EXPECT_FLOAT_EQ(mat.metalness, c.class_metal) << c.metal;
    }
    // Two models share the class materials, and the night class glows with the glass.
    Node a, b;
    k.box(a, {1, 1, 1}, {}, GLASS, 0.15f);
    // WHITE is no glass colour, yet roughness 0.15 without emission puts it in the night class, so
    // both boxes share one material.
    k.box(b, {1, 1, 1}, {}, WHITE, 0.15f);
    k.bake(a);
    k.bake(b);
    auto night = merged(a).surfaces[0].material;
    EXPECT_EQ(night, merged(b).surfaces[0].material);
    k.set_night(1.0f);
    EXPECT_FLOAT_EQ(night->emission_energy, 1.1f);
}

TEST(Bake, EmissiveTransparentAndShaderMaterialsKeepTheirOwn) {
    ModelKit k;
    Node root;
    k.box(root, {2, 2, 2}, {}, WHITE);
    Node* neon = k.box(root, {1, 0.2f, 0.1f}, {0, 2, 1}, rgb(0xff3399), 0.4f, 0.0f, 2.5f);
    k.box(root, {1, 1, 1}, {0, 3, 0}, rgb(0x88ccff, 0.5f));
    k.wbox(root, {2, 4, 2}, {3, 0, 0}, k.win_mat(WHITE, {2, 4, 2}));
    // Taken before the bake, which moves the geometry into the merged node and removes the old
    // one, so neon must not be used afterwards.
    auto neon_mat = neon->mesh->surfaces[0].material;
    k.bake(root);
    const auto& m = merged(root);
    // The plain wall comes first, then one surface for each material kept apart, in the order the
    // parts were added: neon, see-through box, windows.
    ASSERT_EQ(m.surfaces.size(), 4u);
    EXPECT_EQ(m.surfaces[1].material, neon_mat);
    EXPECT_FALSE(m.surfaces[1].material->vertex_colour);
    EXPECT_TRUE(m.surfaces[2].material->transparent);
    EXPECT_EQ(m.surfaces[3].material->shader, "windows");
}

TEST(Bake, KeepsVerticesAndBoundsInTheRootsFrame) {
    ModelKit k;
    Node root;
    Node* g = root.add_new("Group");
    g->position = {3, 0, 0};
    g->set_yaw(0.5f);
    k.box(*g, {1, 2, 1}, {0, 0, 2}, WHITE);
    k.cyl(root, 0.5f, 0.5f, 1.0f, {-2, 0, 0}, STONE);
    k.rbox(root, {1, 1, 1}, {0, 1, -2}, GOLD);
    k.palm(*g, {1, 0, 0});
    size_t before = 0;
    glm::vec3 lo(1e9f), hi(-1e9f);
    // Carries each parent's matrix down and measures every vertex in root's space. It is a
    // std::function because the lambda calls itself. A mesh shared by two nodes counts twice, as
    // it must in the merged copy.
    std::function<void(const Node&, glm::mat4)> walk = [&](const Node& n, glm::mat4 m) {
        for (const auto& c : n.children()) {
            glm::mat4 cm = m * c->local_transform();
            if (c->mesh)
                for (const auto& s : c->mesh->surfaces) {
                    before += s.data.positions.size();
                    for (const auto& p : s.data.positions) {
                        glm::vec3 q(cm * glm::vec4(p, 1));
                        lo = glm::min(lo, q);
                        hi = glm::max(hi, q);
                    }
                }
            walk(*c, cm);
        }
    };
    // Must run before the bake, which replaces the nodes it visits. Root's own transform is left
    // out, as the merged mesh is a child of root.
    walk(root, glm::mat4(1));
    k.bake(root);
    EXPECT_EQ(root.children().size(), 1u);  // the group went with its meshes
    EXPECT_EQ(vertices(merged(root)), before);
    auto box = bounds(root);
    ASSERT_TRUE(box);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(box->first[i], lo[i], 1e-4);
        EXPECT_NEAR(box->second[i], hi[i], 1e-4);
    }
}

TEST(Bake, LabelsStayWithTheirHolders) {
    ModelKit k;
    Node only_text;
    Node* holder = only_text.add_new("Holder");
    holder->position = {0, 2, 0};
    k.sign3d(*holder, "CAFÉ", {0, 0, 1});
    k.bake(only_text);
    // No part has a mesh, so no merged node is made; Holder stays because its sign hangs from it.
    EXPECT_EQ(only_text.find("Mesh"), nullptr);
    ASSERT_NE(only_text.find("Holder"), nullptr);
    EXPECT_EQ(only_text.find("Sign")->label->text, "CAFÉ");

    Node shop;
    k.box(shop, {2, 2, 2}, {}, WHITE);
    Node* sign = k.sign3d(shop, "BAR", {0, 2.5f, 1.1f}, 44.0f);
    k.bake(shop);
    ASSERT_EQ(shop.children().size(), 2u);
    EXPECT_EQ(shop.children()[0]->name, "Mesh");
    EXPECT_EQ(shop.children()[1].get(), sign);
    EXPECT_FLOAT_EQ(sign->label->pixel_size, 0.01f);
    EXPECT_FLOAT_EQ(sign->label->outline, 10.0f);
    EXPECT_FALSE(sign->label->shaded);
}

// A model of round parts and crumbs: the coarser looks merge the round parts' vertices, leave
// out the crumbs and the undersides, and keep the model's place and size.
TEST(Bake, CoarserLooksCutTrianglesAndKeepTheShape) {
    ModelKit k;
    Node root;
    k.box(root, {2, 2, 2}, {}, rgb(0xcc2222));
    k.ball(root, 0.6f, {0, 2.6f, 0}, rgb(0x22cc22));
    k.ball(root, 0.3f, {0.8f, 2.2f, 0.8f}, rgb(0x2222cc), 1.0f, 0.2f, 0.8f);  // metal
    for (int i = 0; i < 6; ++i) k.box(root, {0.05f, 0.05f, 0.05f}, {-0.9f + 0.3f * i, 2, 1}, GOLD);
    k.bake(root);
    const render::Mesh& full = merged(root);
    ASSERT_TRUE(full.coarser);
    const render::Mesh& mid = *full.coarser;
    ASSERT_TRUE(mid.coarser);
    const render::Mesh& far = *mid.coarser;
    // In whole numbers this asks for less than three quarters of the triangles: with 1000 in full,
    // mid may have at most 749.
    EXPECT_LT(mid.triangle_count() * 4, full.triangle_count() * 3);
    EXPECT_LT(far.triangle_count() * 4, mid.triangle_count() * 3);
    EXPECT_GT(far.triangle_count(), 0u);
    // Far looks fold every plain class into one surface.
    EXPECT_GT(full.surfaces.size(), far.surfaces.size());
    EXPECT_EQ(far.surfaces.size(), 1u);
    const auto [lo, hi] = full.bounds();
    for (const render::Mesh* look : {&mid, &far}) {
        const auto [l, h] = look->bounds();
        // The base face is gone but the side walls still reach y = 0, so the bottom is held
        // tightly. Merging vertices may flatten the top ball, hence the wider 0.2 above.
        EXPECT_NEAR(l.y, lo.y, 0.01f);
        EXPECT_NEAR(h.y, hi.y, 0.2f);
        EXPECT_NEAR(h.x - l.x, hi.x - lo.x, 0.2f);
        EXPECT_EQ(look->centre, full.centre);
        EXPECT_EQ(look->radius, full.radius);
        // No underside is left: the base of the box faced down.
        for (const auto& s : look->surfaces)
            for (size_t t = 0; t + 2 < s.data.indices.size(); t += 3) {
                const glm::vec3 a = s.data.positions[s.data.indices[t]];
                const glm::vec3 n = glm::cross(s.data.positions[s.data.indices[t + 1]] - a,
                                               s.data.positions[s.data.indices[t + 2]] - a);
                // Comparing with the length saves normalising n, and a triangle of zero area
                // passes as 0 >= 0. A face looking straight down has n.y = -length and fails; a
                // side wall has n.y = 0 and passes.
                EXPECT_GE(n.y, -0.7f * glm::length(n));
            }
    }
    // The look follows how many pixels a unit covers.
    EXPECT_EQ(&full.for_scale(100.0f), &full);
    // The finer mesh holds the limit for leaving it. Half a pixel under that limit must give mid,
    // not skip straight to far.
    EXPECT_EQ(&full.for_scale(full.coarser_below - 0.5f), &mid);
    EXPECT_EQ(&full.for_scale(1.0f), &far);
}

TEST(Bake, ABoxModelHasNoCoarserLook) {
    ModelKit k;
    Node root;
    k.box(root, {2, 2, 2}, {}, rgb(0xcc2222));
    k.box(root, {1, 1, 1}, {0, 2, 0}, rgb(0x22cc22));
    k.bake(root);
    // A null coarser is a normal result, so code that follows the chain must be ready for it.
    EXPECT_FALSE(merged(root).coarser);
}

TEST(Bake, NothingToMergeLeavesRootAlone) {
    ModelKit k;
    Node root;
    root.add_new("Empty");
    k.bake(root);
    EXPECT_EQ(root.find("Mesh"), nullptr);
    // With no mesh in the tree, bounds gives an empty result rather than a box of zero size.
    EXPECT_FALSE(bounds(root));
}

}  // namespace
}  // namespace tevra::models
