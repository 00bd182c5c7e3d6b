/*
 * Draws translucent boxes on the ground for the selection, its area and the brush, and a
 * see-through model copy over its footprint. The boxes share one unit mesh and get their size from
 * the node's scale. Markers keeps its boxes and toggles their visibility, while a Ghost adds its
 * nodes when built and removes them when destroyed. A Ghost borrows its materials by reference, so
 * its Markers must outlive it.
 */
#include "world/markers.h"

#include <glm/gtc/constants.hpp>

#include "data/catalog.h"

namespace tevra::world {

namespace {

constexpr float T = static_cast<float>(TILE);

void set_box(render::Node& n, const glm::vec3& size, const glm::vec3& at) {
    n.scale = size;
    n.position = at;
}

// Every mesh of the model takes the ghost's look; its texts fade to half.
template <class F>
void each_node(render::Node& n, const F& f) {
    f(n);
    for (const auto& c : n.children()) each_node(*c, f);
}

}  // namespace

int area_reach(const catalog::Item& it) {
    return it.radius > 0 ? it.radius : it.guard > 0 ? it.guard : 0;
}

// Halves are kept, so x = 3 with fw = 3 gives 4.5 T, the middle of tile 4, while fw = 2 gives 4 T,
// the edge between tiles 3 and 4.
glm::vec3 footprint_centre(int x, int z, int fw, int fd) {
    return {(static_cast<float>(x) + fw * 0.5f) * T, 0.0f, (static_cast<float>(z) + fd * 0.5f) * T};
}

render::MaterialPtr flat_marker(const glm::vec4& colour) {
    render::MaterialPtr m = render::make_material(colour);
    m->transparent = colour.a < 1.0f;
    m->unshaded = true;
    m->cast_shadow = false;
    return m;
}

Markers::Markers(render::Node& parent) : root_(parent.add_new("Markers")) {
    // Comes before the box() calls, which copy this pointer into their nodes; a box made earlier
    // would have no mesh.
    unit_box = render::make_mesh(render::box_data({1.0f, 1.0f, 1.0f}), nullptr);
    area_nuisance_mat_ = flat_marker(marker_colour::AREA_NUISANCE);
    area_mat_ = flat_marker(marker_colour::AREA);
    selection_ = box("Selection", flat_marker(marker_colour::SELECTION));
    area_ = box("SelectionArea", area_mat_);
    brush_ = box("Brush", flat_marker(marker_colour::BRUSH));
    const auto lit = [](const glm::vec4& c) {
        render::MaterialPtr m = render::make_material(c, 0.4f);
        m->transparent = true;
        m->cast_shadow = false;
        return m;
    };
    ghost_ok = lit(marker_colour::GHOST_OK);
    ghost_bad = lit(marker_colour::GHOST_BAD);
    footprint_ok = flat_marker(marker_colour::FOOTPRINT_OK);
    footprint_bad = flat_marker(marker_colour::FOOTPRINT_BAD);
    ghost_area = flat_marker(marker_colour::GHOST_AREA);
    ghost_ok_safe = lit(marker_colour::GHOST_OK_SAFE);
    ghost_bad_safe = lit(marker_colour::GHOST_BAD_SAFE);
    footprint_ok_safe = flat_marker(marker_colour::FOOTPRINT_OK_SAFE);
    footprint_bad_safe = flat_marker(marker_colour::FOOTPRINT_BAD_SAFE);
}

// The boxes are children of root_ and go with it. root_ is a raw pointer, so the node must still
// exist here.
Markers::~Markers() {
    if (render::Node* p = root_->parent()) p->remove(root_);
}

render::Node* Markers::box(const char* name, const render::MaterialPtr& m) {
    render::Node* n = root_->add_new(name);
    n->mesh = unit_box;
    n->material_override = m;
    n->visible = false;
    return n;
}

void Markers::show_selection(const Building* b) {
    // Both are hidden first, so neither a null building nor one without an area leaves the
    // previous area showing.
    selection_->visible = area_->visible = false;
    if (!b) return;
    const catalog::Item& it = b->item();
    const auto [fw, fd] = catalog::footprint(it, b->rot);
    const glm::vec3 c = footprint_centre(b->x, b->z, fw, fd);
    set_box(*selection_, {fw * T + 0.3f, 0.05f, fd * T + 0.3f}, c + glm::vec3(0.0f, 0.04f, 0.0f));
    selection_->visible = true;
    if (const int r = area_reach(it); r > 0) {
        // The reach is added on both sides: a 2 x 3 footprint with r = 4 covers 10 x 11 tiles,
        // corners included.
        set_box(*area_, {(fw + 2.0f * r) * T, 0.04f, (fd + 2.0f * r) * T},
                c + glm::vec3(0.0f, 0.03f, 0.0f));
        area_->material_override = it.bonus < 0.0 ? area_nuisance_mat_ : area_mat_;
        area_->visible = true;
    }
}

void Markers::show_brush(bool on, Tile t) {
    brush_->visible = on;
    if (!on) return;
    constexpr int n = catalog::CONTRACT_AREA;
    const int x0 = t.x - n / 2, z0 = t.z - n / 2;
    set_box(*brush_, {n * T, 0.08f, n * T},
            footprint_centre(x0, z0, n, n) + glm::vec3(0, 0.06f, 0));
}

Ghost::Ghost(render::Node& parent, models::ModelLibrary& models, const Markers& looks,
             const std::string& id)
    : looks_(looks), id_(id), root_(parent.add_new("Ghost")) {
    if (render::NodePtr m = models.build(id)) {
        // Named before the move, which empties m. When build() gives null, model_ stays null and
        // the ghost is just its footprint and any area.
        m->name = "Model";
        model_ = root_->add(std::move(m));
        each_node(*model_, [](render::Node& n) {
            n.pick.reset();  // taps go through the ghost to the ground
            if (n.label) n.label->opacity = 0.5f;
        });
    }
    footprint_ = root_->add_new("Footprint");
    footprint_->mesh = looks.unit_box;
    if (area_reach(catalog::item(id)) > 0) {
        area_ = root_->add_new("Area");
        area_->mesh = looks.unit_box;
        area_->material_override = looks.ghost_area;
    }
}

Ghost::~Ghost() {
    if (render::Node* p = root_->parent()) p->remove(root_);
}

void Ghost::colour_model(const render::MaterialPtr& m) {
    if (!model_) return;
    each_node(*model_, [&m](render::Node& n) {
        if (n.mesh || n.instances) n.material_override = m;
    });
}

void Ghost::place(int x, int z, int rot, bool ok) {
    const catalog::Item& it = catalog::item(id_);
    const auto [fw, fd] = catalog::footprint(it, rot);
    root_->position = footprint_centre(x, z, fw, fd) + glm::vec3(0.0f, 0.05f, 0.0f);
    // Only the model turns, a quarter turn per step of rot. The footprint box gets its rotation
    // through fw and fd, so the root must stay unturned.
    if (model_) model_->set_yaw(-glm::half_pi<float>() * static_cast<float>(rot));
    ok_ = ok;
    // The model is walked only when ok changes. looks_ok_ starts false, so without coloured_ a
    // ghost first placed on a bad spot would stay uncoloured. Set safe before the first call, as
    // the colours read it only here.
    if (!coloured_ || looks_ok_ != ok) {
        if (safe) {
            colour_model(ok ? looks_.ghost_ok_safe : looks_.ghost_bad_safe);
            footprint_->material_override =
                ok ? looks_.footprint_ok_safe : looks_.footprint_bad_safe;
        } else {
            colour_model(ok ? looks_.ghost_ok : looks_.ghost_bad);
            footprint_->material_override = ok ? looks_.footprint_ok : looks_.footprint_bad;
        }
        looks_ok_ = ok;
        coloured_ = true;
    }
    const float slab = safe && !ok ? 0.45f : 0.06f;
    set_box(*footprint_, {fw * T, slab, fd * T}, {0.0f, 0.0f, 0.0f});
    if (area_) {
        const float r = static_cast<float>(area_reach(it));
        // Relative to the root, which stands 0.05 up, so the area lies at 0.03 as in
        // show_selection().
        set_box(*area_, {(fw + 2.0f * r) * T, 0.04f, (fd + 2.0f * r) * T}, {0.0f, -0.02f, 0.0f});
    }
}

}  // namespace tevra::world
