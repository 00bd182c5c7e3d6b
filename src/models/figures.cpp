// Figures and the construction site: people, the Desokupa crew and the building-site model.
#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "models/toolkit_impl.h"

namespace tevra::models {

namespace {

// Builds small human figures and a building site from the toolkit's primitives, hanging the
// figures under a caller's node and returning the site as a new tree. desokupa reuses person for
// its body. Both desokupa and construction bake first and add the parts that must stay separate
// afterwards: the text labels in one case, the growing core in the other.
const glm::vec4 EYES = rgb(0x151515);

}  // namespace

Node* ModelKit::person(Node& p, const glm::vec3& pos, const glm::vec4& shirt, const glm::vec4& hair,
                       const glm::vec4& pants, const glm::vec4& skin, bool angry) {
    Node* g = p.add_new("Person");
    g->position = pos;
    // Legs and hands are named so traffic can swing them.
    for (float x : {-0.065f, 0.065f})
        box(*g, {0.1f, 0.22f, 0.12f}, {x, 0.0f, 0.0f}, pants)->name = "Leg";
    rbox(*g, {0.3f, 0.26f, 0.22f}, {0, 0.17f, 0}, shirt, 0.55f);
    for (float x : {-0.18f, 0.18f}) ball(*g, 0.05f, {x, 0.24f, 0.02f}, skin)->name = "Hand";
    rbox(*g, {0.34f, 0.31f, 0.3f}, {0, 0.41f, 0}, skin, 0.6f);
    // Alpha alone decides whether there is hair: NO_HAIR has alpha 0, so neither the cap nor the
    // slab behind the head is made.
    if (hair.a > 0.0f) {
        rbox(*g, {0.36f, 0.1f, 0.32f}, {0, 0.665f, -0.005f}, hair, 0.6f);
        rbox(*g, {0.36f, 0.2f, 0.08f}, {0, 0.49f, -0.13f}, hair, 0.6f);
    }
    // The head is 0.3 deep, so its front is at z = 0.15; eyes 0.02 deep centred there stick out by
    // 0.01.
    for (float x : {-0.07f, 0.07f}) box(*g, {0.045f, 0.06f, 0.02f}, {x, 0.55f, 0.15f}, EYES);
    if (angry) {
        for (float side : {-1.0f, 1.0f}) {
            // Brows slant down towards the nose; the frown is an upside-down V.
            Node* brow = box(*g, {0.085f, 0.02f, 0.02f}, {0.07f * side, 0.6f, 0.152f}, EYES);
            // The factor side mirrors the pair: the brow at x = +0.07 turns by +0.4 and the other
            // by -0.4, so both outer ends rise.
            brow->set_euler({0.0f, 0.0f, 0.4f * side});
            Node* mouth = box(*g, {0.06f, 0.018f, 0.02f}, {0.026f * side, 0.475f, 0.152f}, EYES);
            mouth->set_euler({0.0f, 0.0f, -0.35f * side});
        }
    }
    return g;
}

Node* ModelKit::desokupa(Node& p, const glm::vec3& pos, float rot_y) {
    Node* g = p.add_new("Desokupa");
    g->position = pos;
    if (rot_y != 0.0f) g->set_yaw(rot_y);
    const glm::vec4 black = rgb(0x151515);
    person(*g, {}, black, NO_HAIR, black, rgb(0xe8b896), true);
    bake(*g);
    for (int side = 0; side < 2; ++side) {
        Node* t = g->add_new("Text");
        // The torso is 0.22 deep, so its faces lie at 0.11 and the text floats 0.013 clear of
        // them. Each label is single-sided, hence the half turn for the back one.
        t->position = {0.0f, 0.25f, side == 0 ? 0.123f : -0.123f};
        if (side == 1) t->set_yaw(glm::pi<float>());
        t->label = std::make_unique<render::Label>();
        t->label->text = "DESOKUPA";
        t->label->font_size = 40.0f;
        t->label->pixel_size = 0.0028f;
        t->label->colour = glm::vec4(1.0f);
        t->label->double_sided = false;
        t->label->bold = true;  // the heavier strokes still read on a small figure
    }
    return g;
}

NodePtr ModelKit::construction(float w, float d, float h) {
    auto root = std::make_unique<Node>("construction");
    box(*root, {w - 0.2f, 0.12f, d - 0.2f}, {}, rgb(0xb9b3a6));
    // The scaffold does not follow tall buildings: a height of 12 gives posts of 5, and a height
    // of 1 gives 1.5.
    float ph = std::clamp(h, 1.5f, 5.0f);
    const glm::vec4 scaffold = rgb(0xd98e04);
    float x0 = -w / 2 + 0.35f, x1 = w / 2 - 0.35f, z0 = -d / 2 + 0.35f, z1 = d / 2 - 0.35f;
    for (float x : {x0, x1})
        for (float z : {z0, z1}) box(*root, {0.08f, ph, 0.08f}, {x, 0, z}, scaffold, 0.6f, 0.4f);
    // Rails run at half height and at the top. A box stands on its position, so lowering the 0.06
    // bar by 0.03 centres it on y.
    for (float y : {ph / 2, ph}) {
        for (float z : {z0, z1})
            box(*root, {x1 - x0, 0.06f, 0.06f}, {0, y - 0.03f, z}, scaffold, 0.6f, 0.4f);
        for (float x : {x0, x1})
            box(*root, {0.06f, 0.06f, z1 - z0}, {x, y - 0.03f, 0}, scaffold, 0.6f, 0.4f);
    }
    // One barrier per whole unit of width, at least one. For w = 4 the centres fall at -1.5, -0.5,
    // 0.5 and 1.5.
    int n = static_cast<int>(std::max(1.0f, w));
    for (int i = 0; i < n; ++i) {
        // A single barrier goes to the middle; the general formula would divide zero by zero.
        float t = n == 1 ? 0.5f : static_cast<float>(i) / static_cast<float>(n - 1);
        float x = glm::mix(-w / 2 + 0.5f, w / 2 - 0.5f, t);
        box(*root, {0.7f, 0.4f, 0.12f}, {x, 0.0f, d / 2 - 0.1f},
            i % 2 == 0 ? rgb(0xf28c28) : WHITE);
    }
    Node* drum = cyl(*root, 0.3f, 0.3f, 0.5f, {x0 + 0.45f, 0.45f, z1 - 0.45f}, rgb(0xe0e0e0));
    drum->set_euler({0.0f, 0.5f, 1.2f});
    cyl(*root, 0.05f, 0.05f, 0.45f, {x0 + 0.45f, 0.0f, z1 - 0.45f}, rgb(0x555555), 6);
    // Must run before the core is added, or the core would be merged into the static mesh and
    // could no longer be scaled.
    bake(*root);
    // The core's origin is its base, so scaling it in height grows it from the ground.
    render::MeshData core = render::box_data({w - 1.0f, 1.0f, d - 1.0f});
    for (auto& v : core.positions) v.y += 0.5f;
    root->add_new("Core")->mesh = render::make_mesh(std::move(core), mat(rgb(0x9e9e9e)));
    return root;
}

}  // namespace tevra::models
