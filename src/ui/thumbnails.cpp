/*
 * Renders the catalogue's items one at a time into textures of their own. The constructor sets the
 * light and fills the queue; step() then has begin_next() pose an item, draws it for a fixed
 * number of calls, files its render target under the id and emits the signal. All items share one
 * stage, so pose() empties it before adding a model.
 */
#include "ui/thumbnails.h"

#include <cmath>
#include <glm/gtc/constants.hpp>

#include "data/catalog.h"
#include "render/material.h"
#include "world/layers.h"

namespace tevra::ui {
namespace {

constexpr float FOV = 30.0f;

// A plain straight road tile: what the road layer draws, without its neighbours.
render::NodePtr road_tile(models::ModelKit& kit) {
    auto root = std::make_unique<render::Node>();
    kit.box(*root, {2.0f, 0.05f, 2.0f}, {0, 0, 0}, render::hex("#4a4d55"));
    for (const float z : {-0.86f, 0.86f})
        kit.box(*root, {2.0f, 0.1f, 0.28f}, {0, 0, z}, render::hex("#d7d3cb"));
    kit.box(*root, {0.7f, 0.06f, 0.08f}, {0, 0, 0}, render::hex("#f5f1e6"));
    return root;
}

// One river tile banked on all four sides, by the water layer's own tile builder.
render::NodePtr river_tile(models::ModelKit& kit, const Game& game) {
    // Declared before the layer so that it is destroyed after it; the tile itself goes into the
    // separate root that is returned.
    render::Node scratch;
    world::WaterLayer layer(game, kit, scratch);
    auto root = std::make_unique<render::Node>();
    layer.tile(*root, {0, 0}, true);
    return root;
}

}  // namespace

// The shot in progress. Its target joins the finished pictures after the last frame, so
// get_thumb() gives 0 until then.
struct Thumbnails::Shot {
    std::string id;
    std::unique_ptr<render::RenderTarget> target;
    int frames = 0;
};

void Thumbnails::light(render::Stage& s) {
    s.env.background = render::Environment::Background::Transparent;
    s.env.ambient_from_sky = false;
    s.env.ambient_colour = glm::vec3(render::hex("#dfe9f5"));
    s.env.ambient_energy = 0.8f;
    s.env.filmic = true;
    s.env.fog = false;
    s.env.glow = false;
    s.env.ssao = false;
    s.sun.pitch_deg = -50.0f;
    s.sun.yaw_deg = -30.0f;
    s.sun.energy = 1.2f;
    s.sun.shadows = false;
    render::Quality q;
    q.shadows = false;
    q.ssao = false;
    q.glow = false;
    q.msaa = 4;
    q.resolution_scale = 1.0f;
    s.viewport.quality = q;
    s.camera.fov_y_deg = FOV;
}

bool Thumbnails::pose(render::Stage& s, models::ModelLibrary& models, const Game& game,
                      const std::string& id) {
    s.scene.root().clear_children();
    render::NodePtr model = id == "carretera" ? road_tile(models.kit())
                            : id == "rio"     ? river_tile(models.kit(), game)
                                              : models.build(id, 0);
    // The previous model is already gone here, so a false return leaves the stage empty.
    if (!model) return false;
    const std::optional<models::Box3> b = models::bounds(*model);
    if (!b) return false;
    const glm::vec3 centre = (b->first + b->second) * 0.5f;
    // Half the box's diagonal: a 2 x 2 x 1 box gives 1.5, which puts the camera about 5.5 away.
    // The floor of 0.1 keeps the distance above zero for a box without size.
    const float radius = std::max(0.1f, glm::length(b->second - b->first) * 0.5f);
    s.scene.root().add(std::move(model));
    // The distance at which the bounding sphere just fills the view, a little closer.
    const float dist = radius / std::sin(glm::radians(FOV * 0.5f)) * 0.95f;
    const glm::vec3 dir = glm::normalize(glm::vec3(1.0f, 0.85f, 1.25f));
    s.camera.position = centre + dir * dist;
    // The clip planes leave room around the bounding sphere: for radius 1.5 it spans about 4.0 to
    // 7.0, and the planes sit near 3.3 and 8.5.
    s.camera.near = std::max(0.02f, dist - radius * 1.5f);
    s.camera.far = dist + radius * 2.0f;
    s.camera.look_at(centre);
    return true;
}

Thumbnails::Thumbnails(render::Renderer& renderer, models::ModelLibrary& models, const Game& game)
    : renderer_(renderer), models_(models), game_(game) {
    light(stage_);
    for (const std::string& tab : catalog::TABS)
        for (const std::string& id : catalog::ids_in(tab)) queue_.push_back(id);
}

// Defined here because destroying the pointer to Shot needs the complete type, which the header
// only declares.
Thumbnails::~Thumbnails() = default;

unsigned Thumbnails::get_thumb(const std::string& id) const {
    auto it = textures_.find(id);
    return it == textures_.end() ? 0u : it->second->texture();
}

void Thumbnails::begin_next() {
    while (next_ < queue_.size()) {
        // The index advances before anything can fail, so an item without a model or target is
        // skipped for good, not retried, and its id stays at 0 in get_thumb().
        const std::string& id = queue_[next_++];
        if (!pose(stage_, models_, game_, id)) continue;
        auto shot = std::make_unique<Shot>();
        shot->id = id;
        shot->target = std::make_unique<render::RenderTarget>();
        if (!shot->target->create(SIZE, SIZE, renderer_.garbage())) continue;
        current_ = std::move(shot);
        return;
    }
    // The queue is through: nothing of the little world is kept.
    stage_.scene.root().clear_children();
}

void Thumbnails::step() {
    if (!current_) begin_next();
    // Still empty after begin_next() means the queue is used up, and further calls draw nothing.
    if (!current_) return;
    stage_.scene.update(1.0f / 60.0f);
    renderer_.render(stage_.viewport, stage_.scene, stage_.camera, stage_.env, stage_.sun,
                     current_->target->output());
    if (++current_->frames < FRAMES_PER_ITEM) return;
    // The id is copied and the texture read first, because the lines below empty the shot and
    // destroy it. The signal comes after the picture is stored, so a listener can already fetch it
    // with get_thumb().
    const std::string id = current_->id;
    const unsigned tex = current_->target->texture();
    textures_[id] = std::move(current_->target);
    current_.reset();
    ready_thumb.emit(id, tex);
    if (next_ >= queue_.size()) stage_.scene.root().clear_children();
}

}  // namespace tevra::ui
