/*
 * Bakes each car and pedestrian look into a single mesh and fills the instance lists that draw
 * them. At construction `make_look` builds a throwaway model, and `gather` flattens its node tree,
 * packing colour, part tag and pivot or surface values into the vertices. Each frame needs `begin`
 * first, then one `add` per visible agent, which appends a matrix and the animation values to the
 * node of its look. Cars also append their matrix to one shared beam node, whose strength follows
 * the night.
 */
#include "world/traffic_looks.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

namespace tevra::world {

namespace {

// Part tags as the figure shader reads them from the vertex colour's alpha (in eighths).
enum Part { LAMP = 2, HAND_B = 3, HAND_A = 4, LEG_B = 5, LEG_A = 6, WHEEL = 7, RIGID = 8 };

// Passed down the tree, so that nodes below a wheel, leg or hand move with it about the same
// hinge.
struct Tagged {
    int part = RIGID;
    glm::vec2 pivot{0.0f};  // (y, z) the part turns about
};

// The part a named node starts, pivoting where that part hinges.
Tagged tag_of(const render::Node& n, const glm::mat4& xf, const Tagged& inherited) {
    // `xf` leads to the root model's space, so side and pivot are measured there, like the baked
    // vertices.
    const glm::vec3 origin(xf[3]);
    const bool left = origin.x < 0.0f;
    if (n.name == "Wheel") return {WHEEL, {origin.y, origin.z}};
    if (n.name == "Leg" && n.mesh) {
        auto [lo, hi] = n.mesh->bounds();
        // The leg hinges at the top of its mesh, found by carrying the upper bound into model
        // space.
        const float top = glm::vec3(xf * glm::vec4(0.0f, hi.y, 0.0f, 1.0f)).y;
        return {left ? LEG_A : LEG_B, {top, origin.z}};
    }
    // A hand swings about a shoulder a little above it, with the leg of the other side.
    if (n.name == "Hand") return {left ? HAND_A : HAND_B, {origin.y + 0.16f, origin.z}};
    return inherited;
}

// Everything under `root` as one mesh in the figure shader's layout.
void gather(const render::Node& n, const glm::mat4& parent, const Tagged& tag,
            render::MeshData& out) {
    // Only children are visited: the mesh and transform of the node passed in first are not baked.
    for (const auto& c : n.children()) {
        const glm::mat4 xf = parent * c->local_transform();
        const Tagged t = tag_of(*c, xf, tag);
        if (c->mesh) {
            for (const render::Surface& s : c->mesh->surfaces) {
                const render::Material* m =
                    c->material_override ? c->material_override.get() : s.material.get();
                if (!m) continue;
                render::MeshData d = s.data;
                int part = t.part;
                glm::vec2 uv = t.pivot;
                // The vertex has one uv pair to spare. Moving parts need it for their pivot, so
                // only rigid ones carry roughness with emission or metalness, and only a rigid
                // glowing surface becomes a lamp.
                if (part == RIGID && m->emission_energy > 0.0f) {
                    part = LAMP;
                    uv = {m->roughness, m->emission_energy};
                } else if (part == RIGID) {
                    uv = {m->roughness, m->metalness};
                }
                const size_t nv = d.positions.size();
                // Fills in white where the mesh has no vertex colours, so the product below leaves
                // the albedo unchanged.
                d.colours.resize(nv, glm::vec4(1.0f));
                d.uvs.assign(nv, uv);
                for (auto& col : d.colours) {
                    const glm::vec3 rgb = glm::vec3(m->albedo) *
                                          (m->vertex_colour ? glm::vec3(col) : glm::vec3(1.0f));
                    // Alpha holds the tag, not opacity: a wheel stores 7 / 8 = 0.875 and a rigid
                    // part 1.
                    col = glm::vec4(rgb, static_cast<float>(part) / 8.0f);
                }
                out.append(d, xf);
            }
        }
        gather(*c, xf, t, out);
    }
}

const char* const CAR_COLORS[CAR_LOOKS] = {"#e63946", "#457b9d", "#f4d35e", "#2a9d8f",
                                           "#f1faee", "#1d3557", "#e76f51", "#8d99ae"};

// A pale trapezoid on the road ahead of a car, bright at the lamps and fading out.
render::MeshData beam_data() {
    render::MeshData d;
    constexpr float Y = 0.025f, NEAR = 0.8f, FAR = 2.9f;
    // Widens from 0.56 to 1.3 in the car's unscaled units, just above its ground level.
    d.positions = {{-0.28f, Y, NEAR}, {0.28f, Y, NEAR}, {0.65f, Y, FAR}, {-0.65f, Y, FAR}};
    d.normals.assign(4, glm::vec3(0.0f, 1.0f, 0.0f));
    d.colours = {glm::vec4(1.0f), glm::vec4(1.0f), glm::vec4(1.0f, 1.0f, 1.0f, 0.0f),
                 glm::vec4(1.0f, 1.0f, 1.0f, 0.0f)};
    // Wound so that both triangles face up, matching the normals.
    d.indices = {0, 2, 1, 0, 3, 2};
    return d;
}

}  // namespace

render::MeshData figure_data(const render::Node& model) {
    render::MeshData data;
    gather(model, glm::mat4(1.0f), {}, data);
    return data;
}

render::MaterialPtr figure_material(bool shadows) {
    auto m = render::make_shader_material("figure");
    m->vertex_colour = true;  // what the standard shader shows should the figure shader fail
    m->cast_shadow = shadows;
    return m;
}

// The nodes belong to the tree under `parent`; the pointers kept here do not own them. Cars share
// one material and pedestrians another, which casts no shadow.
TrafficLooks::TrafficLooks(models::ModelKit& kit, render::Node& parent)
    : parent_(parent), root_(parent.add_new("Traffic")) {
    const render::MaterialPtr car_mat = figure_material(true), person_mat = figure_material(false);
    for (int i = 0; i < CAR_LOOKS; ++i) cars_.push_back(make_look(kit, car_mat, false, i));
    for (int i = 0; i < PERSON_LOOKS; ++i) people_.push_back(make_look(kit, person_mat, true, i));
    beam_mat_ = render::make_material(render::hex("#ffe9a8"));
    beam_mat_->transparent = beam_mat_->unshaded = beam_mat_->vertex_colour = true;
    beam_mat_->cast_shadow = false;
    beam_mat_->double_sided = true;
    beams_ = root_->add_new("Beams");
    beams_->mesh = render::make_mesh(beam_data(), beam_mat_);
    beams_->instances = std::make_shared<render::Instances>();
    // Keeps the beams hidden until a caller reports some night.
    set_night(0.0f);
}

void TrafficLooks::set_night(float night) {
    // At half night the opacity is 0.19. Below the 0.02 threshold the node is hidden, which saves
    // its draw.
    beam_mat_->albedo.a = 0.38f * std::clamp(night, 0.0f, 1.0f);
    beams_->visible = night > 0.02f;
}

// Needs `parent` still alive, so it must outlive this object.
TrafficLooks::~TrafficLooks() {
    parent_.remove(root_);
}

render::Node* TrafficLooks::make_look(models::ModelKit& kit, const render::MaterialPtr& m,
                                      bool person, int i) {
    render::Node model;
    if (person) {
        // Eight shirts share five hair colours: looks 5 to 7 reuse hair 0 to 2.
        kit.person(model, {}, render::hex(SHIRTS[i]), render::hex(HAIRS[i % 5]));
    } else {
        render::Node* car = kit.car(model, {}, render::hex(CAR_COLORS[i]));
        const glm::vec4 head = render::hex("#fff6c8"), tail = render::hex("#ff3030");
        // The lamps must be in the model before `figure_data` bakes it. The front is +z, so the
        // tail lamps sit at negative z.
        for (float x : {-0.24f, 0.24f})
            kit.box(*car, {0.18f, 0.08f, 0.04f}, {x, 0.22f, 0.76f}, head, 0.3f, 0.0f, 2.5f);
        for (float x : {-0.26f, 0.26f})
            kit.box(*car, {0.16f, 0.07f, 0.04f}, {x, 0.24f, -0.76f}, tail, 0.85f, 0.0f, 2.0f);
    }
    render::Node* n = root_->add_new(person ? "Person" : "Car");
    n->mesh = render::make_mesh(figure_data(model), m);
    n->instances = std::make_shared<render::Instances>();
    return n;
}

void TrafficLooks::begin() {
    for (auto* list : {&cars_, &people_})
        for (render::Node* n : *list) {
            n->instances->transforms.clear();
            n->instances->colours.clear();
        }
    // The beams' colour list needs no clearing, as `add` never writes to it.
    beams_->instances->transforms.clear();
}

// Adds one matrix and one colour to the look's lists, which must stay equally long because entry i
// of both describes the same agent. The matrix scales first, then turns, then moves.
void TrafficLooks::add(const Agent& a) {
    const auto& list = a.person ? people_ : cars_;
    render::Instances& in = *list[static_cast<size_t>(a.look) % list.size()]->instances;
    glm::mat4 m = glm::translate(glm::mat4(1.0f), a.pos);
    m = glm::rotate(m, a.yaw, glm::vec3(0.0f, 1.0f, 0.0f));
    m = glm::scale(m, glm::vec3(a.scale));
    in.transforms.push_back(m);
    // The same matrix as the car, so the beam shrinks along with a parked one.
    if (!a.person) beams_->instances->transforms.push_back(m);
    // The figure shader reads the colour slot as the wheel turn or walking phase and stride.
    const float stride = a.speed > 0.0f ? std::min(1.0f, a.v / a.speed) : 0.0f;
    // Stride runs from 0 when standing to 1 at the agent's own full speed: a walker of speed 1.2
    // slowed to 0.6 gets 0.5.
    in.colours.emplace_back(a.person ? a.phase : a.wheel, stride, 0.0f, 1.0f);
}

// An index out of range throws here, whereas `add` wraps it round.
const render::Node& TrafficLooks::node(bool person, int look) const {
    return *(person ? people_ : cars_).at(static_cast<size_t>(look));
}

}  // namespace tevra::world
