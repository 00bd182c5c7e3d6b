// The toolkit's primitives: each adds one mesh node (or a small group) under its parent.
#include <cmath>
#include <cstdio>
#include <glm/gtc/constants.hpp>

#include "models/toolkit_impl.h"

namespace tevra::models {

using render::make_mesh;

// Turns simple shape requests into scene nodes: the shape calls build mesh data, pair it with a
// material and end in mesh_node, which adds a child to the parent and returns it for further
// adjustment. For boxes, cylinders and roofs the given position is the middle of the base, and the
// node is raised by half the height; for balls it is the centre. A caller that later sets position
// or rotation on the returned node therefore works from the shape's middle, not its foot. Larger
// props are composed from these calls, and bounds measures the finished result.
Node* ModelKit::mesh_node(Node& p, MeshPtr mesh, const glm::vec3& pos) {
    Node* n = p.add_new();
    n->mesh = std::move(mesh);
    n->position = pos;
    return n;
}

Node* ModelKit::box(Node& p, const glm::vec3& size, const glm::vec3& pos, const glm::vec4& c,
                    float rough, float metal, float emit) {
    return wbox(p, size, pos, mat(c, rough, metal, emit));
}

Node* ModelKit::wbox(Node& p, const glm::vec3& size, const glm::vec3& pos, const MaterialPtr& m) {
    // A box 6 high placed at y = 0.08 gets its node at 3.08 and spans 0.08 to 6.08.
    return mesh_node(p, make_mesh(render::box_data(size), m), pos + glm::vec3(0, size.y / 2, 0));
}

Node* ModelKit::cyl(Node& p, float r_top, float r_bot, float h, const glm::vec3& pos,
                    const glm::vec4& c, int segs, float rough, float metal, float emit) {
    return cylm(p, r_top, r_bot, h, pos, mat(c, rough, metal, emit), segs);
}

Node* ModelKit::cylm(Node& p, float r_top, float r_bot, float h, const glm::vec3& pos,
                     const MaterialPtr& m, int segs) {
    // At least three sides are needed to enclose a volume, so smaller counts are raised to three.
    return mesh_node(p, make_mesh(render::cylinder_data(r_top, r_bot, h, std::max(3, segs)), m),
                     pos + glm::vec3(0, h / 2, 0));
}

Node* ModelKit::ball(Node& p, float r, const glm::vec3& pos, const glm::vec4& c, float squash,
                     float rough, float metal, float emit) {
    Node* n =
        mesh_node(p, make_mesh(render::sphere_data(r, 12, 6), mat(c, rough, metal, emit)), pos);
    // Squash scales height alone and about the centre, so a flattened ball also lifts off whatever
    // its underside touched.
    n->scale = {1.0f, squash, 1.0f};
    return n;
}

Node* ModelKit::ballm(Node& p, float r, const glm::vec3& pos, const MaterialPtr& m, float squash) {
    Node* n = mesh_node(p, make_mesh(render::sphere_data(r, 14, 7), m), pos);
    n->scale = {1.0f, squash, 1.0f};
    return n;
}

Node* ModelKit::roof(Node& p, float w, float h, float d, const glm::vec3& pos, const glm::vec4& c,
                     bool ridge_x) {
    return mesh_node(p, make_mesh(prism_data(w, h, d, ridge_x), mat(c, 0.7f)),
                     pos + glm::vec3(0, h / 2, 0));
}

Node* ModelKit::sign3d(Node& p, const std::string& text, const glm::vec3& pos, float size,
                       const glm::vec4& c, const glm::vec4& outline, float rot_y) {
    Node* n = p.add_new("Sign");
    n->position = pos;
    // Zero means no turn, so the node keeps its default rotation.
    if (rot_y != 0.0f) n->set_yaw(rot_y);
    n->label = std::make_unique<render::Label>();
    n->label->text = text;
    n->label->font_size = size;
    n->label->pixel_size = 0.01f;
    n->label->colour = c;
    n->label->outline = 10.0f;
    n->label->outline_colour = outline;
    return n;
}

void ModelKit::windows(Node& p, float w, float d, float y, int nx, int nz, float ww, float wh,
                       const glm::vec4& c, const glm::vec3& center, bool back) {
    MaterialPtr m = mat(c, 0.15f, 0.2f);
    // y is the height of the pane's middle above center.y, while wbox wants the bottom edge. With
    // center.y 0.08, y 1.4 and wh 0.7 the base is 1.13.
    float base = center.y + y - wh / 2;
    for (int i = 0; i < nx; ++i) {
        // Splits the wall into nx equal cells with a pane in the middle of each. For w = 5.4 and
        // nx = 5 the cells are 1.08 wide and x runs from -2.16 to 2.16. A count of zero skips the
        // loop, and so the division too.
        float x = center.x - w / 2 + (static_cast<float>(i) + 0.5f) * w / static_cast<float>(nx);
        wbox(p, {ww, wh, 0.06f}, {x, base, center.z + d / 2}, m);
        // The flag affects only this wall; the two side walls both get panes whenever nz is above
        // zero.
        if (back) wbox(p, {ww, wh, 0.06f}, {x, base, center.z - d / 2}, m);
    }
    for (int i = 0; i < nz; ++i) {
        float z = center.z - d / 2 + (static_cast<float>(i) + 0.5f) * d / static_cast<float>(nz);
        wbox(p, {0.06f, wh, ww}, {center.x + w / 2, base, z}, m);
        wbox(p, {0.06f, wh, ww}, {center.x - w / 2, base, z}, m);
    }
}

Node* ModelKit::lot(Node& p, float w, float d, const glm::vec4& c) {
    // Leaves a 0.06 margin on every side of the plot. The slab's 0.08 thickness is the ground
    // height that recipes build on.
    return box(p, {w - 0.12f, 0.08f, d - 0.12f}, {0, 0, 0}, c);
}

void ModelKit::tree(Node& p, const glm::vec3& pos, float s, const glm::vec4& c) {
    cyl(p, 0.09f * s, 0.13f * s, 0.9f * s, pos, WOOD, 6);
    // The crown's underside is at 0.7 s and the trunk ends at 0.9 s, so the two overlap.
    ball(p, 0.55f * s, pos + glm::vec3(0, 1.25f * s, 0), c);
    ball(p, 0.4f * s, pos + glm::vec3(0.22f * s, 1.65f * s, 0.1f * s), lighten(c, 0.12f));
}

Node* ModelKit::bush(Node& p, const glm::vec3& pos, float s) {
    // The flattened half height is 0.256 s but the centre is at 0.22 s, so the bush sinks slightly
    // into the ground.
    return ball(p, 0.32f * s, pos + glm::vec3(0, 0.22f * s, 0), rgb(0x3f9a3a), 0.8f);
}

Node* ModelKit::car(Node& p, const glm::vec3& pos, const glm::vec4& c, float rot_y) {
    // The parts hang under one group node, so moving or turning it carries the whole car. Its
    // length runs along z.
    Node* g = p.add_new("Car");
    g->position = pos;
    if (rot_y != 0.0f) g->set_yaw(rot_y);
    box(*g, {0.75f, 0.32f, 1.5f}, {0, 0.12f, 0}, c, 0.4f, 0.3f);
    box(*g, {0.65f, 0.28f, 0.8f}, {0, 0.44f, -0.08f}, lighten(c, 0.1f), 0.4f, 0.3f);
    // The glass band wraps the cabin, a little proud of it on every face, so windscreen, rear
    // and side windows all show.
    box(*g, {0.67f, 0.2f, 0.82f}, {0, 0.48f, -0.08f}, rgb(0x2b3a4a), 0.1f);
    MaterialPtr tyre = mat(rgb(0x1d1d1d));
    for (float x : {-0.36f, 0.36f}) {
        for (float z : {-0.48f, 0.48f}) {
            Node* w = mesh_node(*g, make_mesh(render::cylinder_data(0.15f, 0.15f, 0.12f, 8), tyre),
                                {x, 0.15f, z});
            w->name = "Wheel";  // traffic turns the wheels
            // Cylinders stand upright when built; a quarter turn about z lays the axle across the
            // car. The centre height equals the 0.15 radius, so the wheel touches the ground.
            w->set_euler({0.0f, 0.0f, glm::half_pi<float>()});
        }
    }
    return g;
}

Node* ModelKit::rbox(Node& p, const glm::vec3& size, const glm::vec3& pos, const glm::vec4& c,
                     float roundness) {
    char key[96];
    std::snprintf(key, sizeof key, "%.3f,%.3f,%.3f,%.2f", static_cast<double>(size.x),
                  static_cast<double>(size.y), static_cast<double>(size.z),
                  static_cast<double>(roundness));
    // Meshes are shared by size and roundness as rounded in the key, so roundness 0.6 and 0.601
    // use the same mesh. Altering the mesh through one node would change all nodes that share it.
    MeshPtr& mesh = impl_->rbox_meshes[key];
    if (!mesh) mesh = make_mesh(rounded_box_data(size, roundness), nullptr);
    Node* n = mesh_node(p, mesh, pos + glm::vec3(0, size.y / 2, 0));
    // Colour is set on the node because the shared mesh has no material of its own.
    n->material_override = mat(c);
    return n;
}

void ModelKit::column_row(Node& p, int n, float width, float z, float h, float r,
                          const glm::vec4& c, float y) {
    for (int i = 0; i < n; ++i) {
        // A single column goes in the middle, which also avoids dividing by n - 1 = 0. Three
        // columns over a width of 4 stand at -2, 0 and 2.
        float x =
            n == 1 ? 0.0f : -width / 2 + width * static_cast<float>(i) / static_cast<float>(n - 1);
        cyl(p, r, 1.1f * r, h, {x, y, z}, c, 10);
    }
}

// Gives a box in root's own space, or nothing if no child qualifies. Only direct children with a
// mesh count, so signs and the contents of group nodes such as cars are left out.
std::optional<Box3> bounds(const Node& root) {
    std::optional<Box3> out;
    for (const auto& child : root.children()) {
        if (!child->mesh || child->mesh->surfaces.empty()) continue;
        auto [lo, hi] = child->mesh->bounds();
        // A minimum above the maximum marks an empty box, which would spoil the result.
        if (lo.x > hi.x) continue;
        glm::mat4 m = child->local_transform();
        for (int i = 0; i < 8; ++i) {
            // The three bits of i pick low or high per axis: i = 5 gives high x, low y, high z.
            // All eight corners are needed because a rotated child can have its extremes at any of
            // them.
            glm::vec3 corner(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z);
            glm::vec3 q(m * glm::vec4(corner, 1.0f));
            if (!out) out = Box3{q, q};
            out->first = glm::min(out->first, q);
            out->second = glm::max(out->second, q);
        }
    }
    return out;
}

}  // namespace tevra::models
