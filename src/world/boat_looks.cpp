/*
 * Bakes the boat models once and then turns boats into instances of them. The constructor builds a
 * temporary model for each kind and variant, flattens it into one mesh and hangs it under a shared
 * root. It fills nodes_ kind by kind, and add and node depend on that order for their index
 * arithmetic. Each redraw needs begin first, because add only appends and earlier boats would
 * stay.
 */
#include "world/boat_looks.h"

#include <glm/gtc/matrix_transform.hpp>

#include "world/traffic_looks.h"

namespace tevra::world {

namespace {

// Rows must follow the order of BoatKind, whose value is the index.
const BoatKindInfo INFO[BOAT_KINDS] = {
    {5, 0.35f, 0.3f},  // rowing boat
    {6, 1.4f, 0.3f},   // jet ski
    {4, 0.45f, 0.0f},  // sailboat
    {3, 0.6f, 0.0f},   // yacht
    {3, 0.25f, 0.0f},  // cargo barge
};

size_t index(BoatKind k) {
    return static_cast<size_t>(k);
}

}  // namespace

// The length of a name also helps pick the crew's shirt colour, so renaming a kind can change its
// clothes.
const char* boat_kind_name(BoatKind k) {
    static const char* const NAMES[BOAT_KINDS] = {"barca", "moto", "velero", "yate", "barcaza"};
    return NAMES[index(k)];
}

const BoatKindInfo& boat_info(BoatKind k) {
    return INFO[index(k)];
}

BoatLooks::BoatLooks(models::ModelKit& kit, render::Node& parent)
    : parent_(parent), root_(parent.add_new("Boats")) {
    const render::MaterialPtr m = figure_material(true);
    m->double_sided = true;  // sails and open hulls are seen from both sides
    for (BoatKind kind : ALL_BOAT_KINDS)
        for (int v = 0; v < BOAT_VARIANTS; ++v) {
            render::Node model;
            build(kit, model, kind, v);
            render::Node* n = root_->add_new(boat_kind_name(kind));
            n->mesh = render::make_mesh(figure_data(model), m);
            n->instances = std::make_shared<render::Instances>();
            nodes_.push_back(n);
        }
}

BoatLooks::~BoatLooks() {
    parent_.remove(root_);
}

void BoatLooks::begin() {
    for (render::Node* n : nodes_) {
        n->instances->transforms.clear();
        n->instances->colours.clear();
    }
}

void BoatLooks::add(const Boat& b) {
    // A velero with look 4 goes to node 2 * 3 + 4 % 3 = 7.
    render::Instances& in =
        *nodes_[index(b.kind) * BOAT_VARIANTS + static_cast<size_t>(b.look % BOAT_VARIANTS)]
             ->instances;
    // The last factor acts first: the boat is scaled, rolled about its own length, turned to its
    // yaw and only then moved into place.
    glm::mat4 m = glm::translate(glm::mat4(1.0f), b.pos);
    m = glm::rotate(m, b.yaw, glm::vec3(0.0f, 1.0f, 0.0f));
    m = glm::rotate(m, b.roll, glm::vec3(0.0f, 0.0f, 1.0f));
    m = glm::scale(m, glm::vec3(b.scale));
    in.transforms.push_back(m);
    in.colours.emplace_back(0.0f, 0.0f, 0.0f, 1.0f);  // crews sit still: no stride
}

const render::Node& BoatLooks::node(BoatKind kind, int variant) const {
    return *nodes_.at(index(kind) * BOAT_VARIANTS + static_cast<size_t>(variant));
}

}  // namespace tevra::world
