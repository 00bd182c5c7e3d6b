// The model cache, the making of a model and the whole models of the toolkit.
#include "models/library.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "data/catalog.h"

namespace tevra::models {
namespace {

const render::Mesh* mesh_of(const Node& root) {
    const Node* m = root.find("Mesh", false);
    return m ? m->mesh.get() : nullptr;
}

TEST(ModelCache, CopiesShareOneMeshAndBuildOnce) {
    ModelLibrary lib;
    EXPECT_FALSE(lib.is_built("casita", 2));
    NodePtr a = lib.build("casita", 2);
    int made = lib.made_count();
    NodePtr b = lib.build("casita", 2);
    EXPECT_EQ(lib.made_count(), made);
    EXPECT_TRUE(lib.is_built("casita", 2));
    EXPECT_FALSE(lib.is_built("casita", 0));
    EXPECT_NE(a.get(), b.get());
    EXPECT_EQ(a->name, "casita");
    ASSERT_NE(mesh_of(*a), nullptr);
    EXPECT_EQ(mesh_of(*a), mesh_of(*b));
    // A copy is the caller's: changing it leaves the cache alone.
    a->position = {5, 0, 5};
    EXPECT_EQ(lib.build("casita", 2)->position, glm::vec3(0));
}

TEST(ModelCache, UnknownIdGetsTheMagentaBox) {
    ModelLibrary lib;
    NodePtr m = lib.build("no_such_item");
    const render::Mesh* mesh = mesh_of(*m);
    ASSERT_NE(mesh, nullptr);
    ASSERT_EQ(mesh->surfaces.size(), 1u);
    for (const auto& c : mesh->surfaces[0].data.colours) EXPECT_EQ(c, rgb(0xff00ff));
    auto [lo, hi] = mesh->bounds();
    EXPECT_NEAR(hi.x - lo.x, 1.6f, 1e-4);  // 0.8 of a one-tile footprint
    EXPECT_NEAR(hi.y, 1.5f, 1e-4);
}

TEST(ModelCache, UpgradePlaquesOnTheFrontLeft) {
    ModelLibrary lib;
    // Compare each level with the level below: the extra gold is the new plaque.
    auto gold_x = [&](int up) {
        std::vector<float> xs;
        // The plaques glow a little, so they keep their own gold material.
        for (const auto& s : mesh_of(*lib.build("no_such_item", up))->surfaces)
            if (s.material->albedo == GOLD && s.material->emission_energy > 0.0f)
                for (const auto& p : s.data.positions) xs.push_back(p.x);
        return xs;
    };
    EXPECT_TRUE(gold_x(0).empty());
    auto two = gold_x(2);
    ASSERT_EQ(two.size(), 48u);  // two boxes of 24 vertices
    EXPECT_NEAR(*std::min_element(two.begin(), two.end()), -1.0f + 0.3f - 0.11f, 1e-4);
    EXPECT_NEAR(*std::max_element(two.begin(), two.end()), -1.0f + 0.6f + 0.11f, 1e-4);
}

TEST(ModelCache, WallZeroIsDrawnAsStraightWall) {
    ModelLibrary lib;
    NodePtr zero = lib.wall(0), three = lib.wall(3);
    EXPECT_EQ(zero->name, "muro");
    ASSERT_NE(mesh_of(*zero), nullptr);
    EXPECT_EQ(mesh_of(*zero)->triangle_count(), mesh_of(*three)->triangle_count());
    EXPECT_EQ(mesh_of(*zero)->bounds(), mesh_of(*three)->bounds());
    int made = lib.made_count();
    lib.wall(0);
    EXPECT_EQ(lib.made_count(), made);
}

TEST(Construction, BakedSiteWithAGrowableCore) {
    ModelKit k;
    NodePtr site = k.construction(4.0f, 6.0f, 9.0f);
    ASSERT_EQ(site->children().size(), 2u);
    EXPECT_EQ(site->children()[0]->name, "Mesh");
    Node* core = site->find("Core");
    ASSERT_NE(core, nullptr);
    auto [lo, hi] = core->mesh->bounds();
    EXPECT_FLOAT_EQ(lo.y, 0.0f);  // grows from the ground when scaled
    EXPECT_FLOAT_EQ(hi.x - lo.x, 3.0f);
    EXPECT_FLOAT_EQ(hi.z - lo.z, 5.0f);
    // Poles stop at the clamped height.
    auto [slo, shi] = site->children()[0]->mesh->bounds();
    EXPECT_NEAR(shi.y, 5.0f, 0.05f);
}

TEST(Desokupa, BakedFigureWithTextFrontAndBack) {
    ModelKit k;
    Node root;
    Node* d = k.desokupa(root, {1, 0, 0}, 0.5f);
    ASSERT_EQ(d->children().size(), 3u);
    EXPECT_EQ(d->children()[0]->name, "Mesh");
    for (int i = 1; i < 3; ++i) {
        const auto& l = *d->children()[i]->label;
        EXPECT_EQ(l.text, "DESOKUPA");
        EXPECT_FLOAT_EQ(l.pixel_size, 0.0028f);
        EXPECT_FALSE(l.double_sided);
    }
    EXPECT_FLOAT_EQ(d->children()[2]->position.z, -0.123f);
}

// The facades present at each phase, and the pieces that come and go.
TEST(Sagrada, PhasesAddFacadesThenTowers) {
    struct Case {
        int phase;
        int facades, stumps;
        bool crossing, apse, central, crane;
    };
    const Case cases[] = {
        {0, 1, 2, false, false, false, true}, {1, 2, 1, false, false, false, true},
        {2, 3, 0, false, false, false, true}, {3, 3, 0, true, false, false, true},
        {4, 3, 0, true, true, false, true},   {5, 3, 0, true, true, true, false}};
    ModelKit k;
    for (const auto& c : cases) {
        Node root;
        sagrada_familia(k, root, 10.0f, 10.0f, c.phase);
        int facades = 0, stumps = 0;
        for (const auto& ch : root.children()) {
            facades += ch->name == "Facade";
            stumps += ch->name == "FacadeStumps";
        }
        EXPECT_EQ(facades, c.facades) << c.phase;
        EXPECT_EQ(stumps, c.stumps) << c.phase;
        EXPECT_EQ(root.find("CrossingTowers") != nullptr, c.crossing) << c.phase;
        EXPECT_EQ(root.find("ApseTower") != nullptr, c.apse) << c.phase;
        EXPECT_EQ(root.find("CentralTower") != nullptr, c.central) << c.phase;
        EXPECT_EQ(root.find("Crane") != nullptr, c.crane) << c.phase;
    }
}

TEST(Sagrada, EachPhaseIsItsOwnModelWithoutPlaques) {
    ModelLibrary lib;
    auto top = [&](int up) {
        return mesh_of(*lib.build("sagrada_familia", up))->bounds().second.y;
    };
    EXPECT_GT(top(5), 23.0f);  // the cross crowns the central tower
    EXPECT_LT(top(5), 24.5f);
    EXPECT_GT(top(4), 19.0f);  // crane, then the apse star
    EXPECT_EQ(lib.made_count(), 2);
    // The glowing star and cross keep surfaces of their own.
    int glowing = 0;
    for (const auto& s : mesh_of(*lib.build("sagrada_familia", 5))->surfaces)
        glowing += s.material->emission_energy > 0.0f && !s.material->vertex_colour;
    EXPECT_EQ(glowing, 2);  // apse star and central cross
}

}  // namespace
}  // namespace tevra::models

namespace tevra::models {
namespace {

// Every landmark is drawn by its own recipe and stays on its footprint.
TEST(Landmarks, OwnModelsOnTheirFootprints) {
    ModelLibrary lib;
    std::vector<std::string> ids = {"sagrada_familia"};
    for (const auto& item : catalog::ITEMS())
        if (lib.tevra_group().knows(item.id)) ids.push_back(item.id);
    EXPECT_EQ(ids.size(), 12u);
    for (const auto& id : ids) {
        const auto& item = catalog::item(id);
        ASSERT_FALSE(item.empty()) << id;
        NodePtr m = lib.build(id, id == "sagrada_familia" ? 5 : 0);  // the crane may overhang
        auto box = bounds(*m);
        ASSERT_TRUE(box) << id;
        float hw = static_cast<float>(item.sx), hd = static_cast<float>(item.sz);
        EXPECT_GE(box->first.x, -hw - 0.3f) << id;
        EXPECT_LE(box->second.x, hw + 0.3f) << id;
        EXPECT_GE(box->first.z, -hd - 0.3f) << id;
        EXPECT_LE(box->second.z, hd + 0.3f) << id;
        EXPECT_NEAR(box->first.y, 0.0f, 0.02f) << id;
        EXPECT_GT(box->second.y, 2.5f) << id;
        for (const auto& s : m->find("Mesh", false)->mesh->surfaces)
            for (const auto& c : s.data.colours) ASSERT_NE(c, rgb(0xff00ff)) << id;
    }
}

}  // namespace
}  // namespace tevra::models
