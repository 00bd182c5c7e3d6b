// The building recipes of the first town and the city expansion: every item has its own
// model, the wall piece joins its neighbours, and the signs carry their exact texts.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "data/catalog.h"
#include "models/library.h"
#include "models/recipe_parts.h"

namespace tevra::models {
namespace {

// Drawn by the road and water layers, not by a recipe.
const std::set<std::string> PAINTED = {"carretera", "rio"};
// The modernist landmarks have their own group and tests.
const std::set<std::string> LANDMARKS = {
    "casa_vicens", "palau_guell", "park_guell",   "casa_batllo",  "la_pedrera",  "sagrada_familia",
    "bellesguard", "casa_calvet", "cripta_guell", "casa_botines", "el_capricho", "pavellons_guell"};

// Walks depth first, a node's own label before those of its children. The pointers belong to the
// tree, so the model must stay alive while out is in use.
void collect_labels(const Node& n, std::vector<const render::Label*>& out) {
    if (n.label) out.push_back(n.label.get());
    for (const auto& c : n.children()) collect_labels(*c, out);
}

// Copies the strings, so the result outlives root and a caller may pass a temporary model.
std::vector<std::string> sign_texts(const Node& root) {
    std::vector<const render::Label*> labels;
    collect_labels(root, labels);
    std::vector<std::string> texts;
    for (const auto* l : labels) texts.push_back(l->text);
    return texts;
}

// Unknown ids get a magenta box, so an all-magenta mesh means no recipe ran. A mesh with no vertex
// colours also returns true, which makes the caller's EXPECT_FALSE catch an empty mesh too.
bool all_magenta(const render::Mesh& mesh) {
    for (const auto& s : mesh.surfaces)
        for (const auto& c : s.data.colours)
            if (c != rgb(0xff00ff)) return false;
    return true;
}

TEST(Recipes, EveryItemHasItsOwnModelWithinItsFootprint) {
    ModelLibrary lib;
    int checked = 0;
    for (const catalog::Item& it : catalog::ITEMS()) {
        if (PAINTED.count(it.id) || LANDMARKS.count(it.id)) continue;
        SCOPED_TRACE(it.id);
        // An id without a recipe would still build, as the fallback box, so the groups are asked
        // directly.
        EXPECT_TRUE(lib.models_group().knows(it.id) || lib.city_group().knows(it.id));
        NodePtr m = lib.build(it.id);
        const Node* mesh = m->find("Mesh", false);
        ASSERT_NE(mesh, nullptr);
        EXPECT_FALSE(all_magenta(*mesh->mesh));
        // Sized to the footprint: nothing reaches more than a little past the lot's edges.
        auto [lo, hi] = mesh->mesh->bounds();
        // A tile is 2 units wide and the model is centred, so the half-width equals the tile
        // count: an item with sx = 3 may reach from -3.35 to 3.35.
        const float hw = static_cast<float>(it.sx) + 0.35f, hd = static_cast<float>(it.sz) + 0.35f;
        EXPECT_GE(lo.x, -hw);
        EXPECT_LE(hi.x, hw);
        EXPECT_GE(lo.z, -hd);
        EXPECT_LE(hi.z, hd);
        EXPECT_GE(lo.y, -0.01f);
        ++checked;
    }
    // The sum fits only if each name in both skip sets is a catalogue id, so a misspelt or removed
    // one shows up here.
    EXPECT_EQ(checked,
              static_cast<int>(catalog::ITEMS().size() - PAINTED.size() - LANDMARKS.size()));
}

TEST(Recipes, WallMaskFiveHasTwoHalvesMeetingAtThePost) {
    ModelKit kit;
    Node root("muro");
    // Each bit of the mask is one neighbour; 1 asks for the half towards +x and 4 for the one
    // towards +z.
    wall_piece(kit, root, 1 | 4);
    std::vector<const Node*> segments;
    for (const auto& c : root.children())
        if (c->name == "Segment") segments.push_back(c.get());
    ASSERT_EQ(segments.size(), 2u);
    // One half runs along +x, the other along +z; each from the post to the tile's edge.
    bool along_x = false, along_z = false;
    for (const Node* s : segments) {
        auto [lo, hi] = s->mesh->bounds();
        // Mesh bounds are relative to the node, so its position is added to compare them with the
        // tile, which spans -1 to 1.
        lo += s->position;
        hi += s->position;
        // The half along z lies across x = 0 and so has a negative lo.x; only the half along x
        // starts beyond zero.
        if (lo.x > 0.0f) {
            along_x = true;
            EXPECT_NEAR(hi.x, 1.0f, 1e-4);
            EXPECT_LT(lo.x, 0.25f);  // touches the post (0.46 wide)
            EXPECT_LT(hi.z - lo.z, 0.5f);
        } else if (lo.z > 0.0f) {
            along_z = true;
            EXPECT_NEAR(hi.z, 1.0f, 1e-4);
            EXPECT_LT(lo.z, 0.25f);
            EXPECT_LT(hi.x - lo.x, 0.5f);
        }
    }
    // Two halves on the same side would pass the loop, so both directions must have been seen.
    EXPECT_TRUE(along_x);
    EXPECT_TRUE(along_z);
    // The baked piece spans from the post to the +x and +z edges only.
    ModelLibrary lib;
    auto [lo, hi] = lib.wall(5)->find("Mesh", false)->mesh->bounds();
    EXPECT_NEAR(hi.x, 1.0f, 1e-4);
    EXPECT_NEAR(hi.z, 1.0f, 1e-4);
    // The post reaches 0.23 from the centre, so -0.4 leaves room for it but not for a third half,
    // which would run to -1.
    EXPECT_GT(lo.x, -0.4f);
    EXPECT_GT(lo.z, -0.4f);
}

TEST(Recipes, EveryMaskDrawsOneHalfPerNeighbour) {
    ModelKit kit;
    for (int mask = 0; mask < 16; ++mask) {
        Node root("muro");
        wall_piece(kit, root, mask);
        int halves = 0;
        for (const auto& c : root.children()) halves += c->name == "Segment";
        // Mask 0 has no neighbours but is drawn as a straight wall of two halves. Otherwise there
        // is one half per set bit: 13 is 1101 in binary, so three.
        int expected = mask == 0 ? 2 : __builtin_popcount(static_cast<unsigned>(mask));
        EXPECT_EQ(halves, expected) << "mask " << mask;
    }
}

TEST(Recipes, ShopTemplateSignsCarryTheirText) {
    const std::vector<std::pair<std::string, std::string>> shops = {
        {"cafeteria", "CAFÉ"},        {"pizzeria", "PIZZA"},
        {"floristeria", "FLORES"},    {"bar", "BAR"},
        {"kebab", "KEBAB"},           {"fruteria", "FRUITA"},
        {"hamburgueseria", "BURGER"}, {"libreria", "LLIBRES"},
        {"videoclub", "VIDEO"},       {"tienda_ropa", "MODA"},
        {"jugueteria", "JOGUINES"},   {"tienda_deporte", "SPORT"},
        {"bar_deportivo", "SPORTS"},  {"tienda_electronica", "TECH"},
        {"gashapon", "GASHAPON"},     {"restaurante_coreano", "K-BBQ"},
        {"farmacia", "FARMÀCIA"}};
    ModelLibrary lib;
    for (const auto& [id, text] : shops) {
        SCOPED_TRACE(id);
        NodePtr m = lib.build(id);
        std::vector<const render::Label*> labels;
        collect_labels(*m, labels);
        int found = 0;
        for (const auto* l : labels)
            if (l->text == text) {
                ++found;
                EXPECT_EQ(l->font_size, 44.0f);
                EXPECT_EQ(l->colour, glm::vec4(1.0f));
            }
        // Other labels are allowed, but the shop's name must appear exactly once.
        EXPECT_EQ(found, 1);
    }
}

TEST(Recipes, SignsKeepTheirExactTexts) {
    // Texts are compared whole, so the cinema needs the full word and also four labels of one
    // letter each. Accents, stars and case must match exactly, while extra labels do no harm.
    const std::vector<std::pair<std::string, std::vector<std::string>>> signs = {
        {"badulaque", {"BADULAQUE", "24h"}},
        {"boutique", {"BOUTIQUE"}},
        {"cine", {"CINE", "C", "I", "N", "E"}},
        {"esclato", {"ESCLATO"}},
        {"zorvane", {"zorvane", "GAME STUDIO", "ZO"}},
        {"comisaria", {"POLICÍA"}},
        {"hospital", {"H"}},
        {"mercado", {"MERCAT"}},
        {"restaurante_lujo", {"GOURMET", "★ ★ ★"}},
        {"museo_historia", {"MUSEU D'HISTÒRIA"}},
        {"fabrica_metal", {"METAL·LÚRGIA"}},
        {"carga_solar", {"EV ⚡"}},
        {"estatua_hachiko", {"HACHIKŌ"}},
        {"escenario_kpop", {"K-POP LIVE"}},
        {"puerto_deportivo", {"CLUB NÀUTIC"}},
        {"embalse", {"HIDRO", "EMBASSAMENT"}},
    };
    ModelLibrary lib;
    for (const auto& [id, texts] : signs) {
        SCOPED_TRACE(id);
        std::vector<std::string> have = sign_texts(*lib.build(id));
        for (const auto& t : texts)
            EXPECT_NE(std::find(have.begin(), have.end(), t), have.end()) << t;
    }
}

TEST(Recipes, WaterBuildingsUseTheRiverMaterial) {
    ModelLibrary lib;
    // Taken from the library's own kit, which hands out one shared river material, so comparing
    // pointers is enough.
    const render::MaterialPtr river = lib.kit().water_mat();
    for (const char* id : {"alquiler_motos", "puerto_deportivo", "embalse", "puerto_comercial"}) {
        SCOPED_TRACE(id);
        // The model must outlive the pointer into it.
        const NodePtr model = lib.build(id);
        const Node* mesh = model->find("Mesh", false);
        ASSERT_NE(mesh, nullptr);
        bool has_river = false;
        // Baking must leave the river a surface of its own; merged into a vertex-colour class it
        // would lose its shader.
        for (const auto& s : mesh->mesh->surfaces) has_river |= s.material == river;
        EXPECT_TRUE(has_river);
    }
}

}  // namespace
}  // namespace tevra::models
