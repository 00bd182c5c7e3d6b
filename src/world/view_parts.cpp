// The pieces of a building view: coin and texts, construction site, Desokupa crew, smoke,
// glow, dust puffs, and the per-frame animations.
#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "render/particles.h"
#include "world/building_view.h"

namespace tevra::world {

namespace {

constexpr float PUFF_SECS = 2.0f;
constexpr float POP_GROW = 0.1f, POP_SETTLE = 0.18f;
const char* const OUTLINE = "#1b1b2a";

// A disc standing on edge, its axis along z.
render::Surface disc(float r, float thick, const render::MaterialPtr& m) {
    render::MeshData d;
    d.append(render::cylinder_data(r, r, thick, 20),
             glm::rotate(glm::mat4(1.0f), glm::half_pi<float>(), glm::vec3(1, 0, 0)));
    return render::Surface{std::move(d), m, nullptr};
}

render::MaterialPtr flat(const glm::vec4& c, bool unshaded) {
    auto m = render::make_material(c);
    m->transparent = c.a < 1.0f;
    m->unshaded = unshaded;
    m->cast_shadow = false;
    return m;
}

// A billboard text over the building, never hidden by buildings, below the floating texts.
render::Node* text(render::Node& p, const char* name, float size, const glm::vec4& colour) {
    render::Node* n = p.add_new(name);
    auto l = std::make_unique<render::Label>();
    l->font_size = size;
    l->pixel_size = 0.012f;
    l->outline = 18.0f;
    l->outline_colour = render::hex(OUTLINE);
    l->colour = colour;
    l->billboard = true;
    l->no_depth_test = true;
    l->priority = 5;
    n->label = std::move(l);
    n->visible = false;
    return n;
}

// Back ease-out: overshoots the end a little, then settles.
float back_out(float s) {
    const float c1 = 1.70158f, c3 = c1 + 1.0f, u = s - 1.0f;
    return 1.0f + c3 * u * u * u + c1 * u * u;
}

}  // namespace

ViewContext::ViewContext(const Game& g, models::ModelLibrary& m) : game(g), models(m) {
    // Pale enough that each puff's own tint reads as grey smoke, dense enough to stand out
    // against roof and grass.
    smoke = flat({0.8f, 0.78f, 0.76f, 0.85f}, false);
    dust = flat({0.85f, 0.8f, 0.7f, 0.7f}, true);
    glow = flat({0.3f, 0.9f, 1.0f, 0.55f}, true);
    smoke_ball = render::make_mesh(render::sphere_data(0.35f, 8, 4), nullptr);
    dust_ball = render::make_mesh(render::sphere_data(0.4f, 8, 4), nullptr);
    auto& kit = models.kit();
    // Two coaxial discs, the inner one proud of the outer on both faces.
    coin = std::make_shared<render::Mesh>();
    coin->surfaces.push_back(
        disc(0.55f, 0.14f, kit.mat(render::hex("#ffc928"), 0.25f, 0.85f, 0.3f)));
    coin->surfaces.push_back(
        disc(0.36f, 0.18f, kit.mat(render::hex("#f0a500"), 0.25f, 0.9f, 0.3f)));
}

BuildingView::BuildingView(ViewContext& ctx) : ctx_(ctx) {
    on_update = [this](render::Node&, float dt) { animate(dt); };
}

void BuildingView::make_signs() {
    coin = add_new("Coin");
    coin->mesh = ctx_.coin;
    coin->visible = false;
    coin->label = std::make_unique<render::Label>();  // no text: holds the coin's place
    alert = text(*this, "Alert", 120.0f, render::hex("#ffb300"));
    alert->label->text = std::string(1, '!');  // a plain literal trips a GCC 12 false warning
    tag = text(*this, "Tag", 56.0f, glm::vec4(1.0f));
    timer = text(*this, "Timer", 56.0f, glm::vec4(1.0f));
}

void BuildingView::make_site() {
    const glm::vec2 fp = footprint();
    render::NodePtr s = ctx_.models.kit().construction(fp.x, fp.y, height);
    s->set_yaw(yaw_);
    s->pick = render::PickBox{
        {0.0f, 1.0f, 0.0f}, {(fp.x - 0.2f) * 0.5f, 1.0f, (fp.y - 0.2f) * 0.5f}, uid};
    site = add(std::move(s));
}

void BuildingView::remove_site() {
    remove(site);
    site = nullptr;
}

void BuildingView::show_crew(bool on) {
    if (on && !crew) {
        crew = add_new("Crew");
        // On the front strip of the lot, before the door and clear of the dark asphalt, spread
        // wide enough that none hides another from the camera.
        const float z = footprint().y / 2.0f - 0.45f;
        const float xs[] = {-1.0f, 0.0f, 1.0f}, turns[] = {0.25f, 0.0f, -0.25f};
        for (int i = 0; i < 3; ++i) {
            render::Node* f = ctx_.models.kit().desokupa(
                *crew, {xs[i], 0.0f, z + (i == 1 ? 0.15f : 0.0f)}, turns[i]);
            f->scale = {1.9f, 1.7f, 1.9f};
        }
        make_banner(z);
    }
    if (!crew) return;
    for (render::Node* n : {crew, banner}) {
        n->visible = on;
        n->set_yaw(yaw_);
    }
}

// The firm's banner held up over the crew's heads, in its black with its name in white: the
// lettering on their chests is too small to read from the usual camera.
void BuildingView::make_banner(float z) {
    auto& kit = ctx_.models.kit();
    const glm::vec4 black = render::hex("#151515");
    banner = add_new("Banner");
    render::Node* board = banner->add_new("Board");
    board->position = {0.0f, 0.0f, z + 0.05f};
    for (const float x : {-1.0f, 1.0f})
        kit.box(*board, {0.05f, 1.5f, 0.05f}, {x, 0.45f, 0.0f}, render::hex("#6b6b6b"));
    kit.box(*board, {2.5f, 0.56f, 0.05f}, {0.0f, 1.4f, 0.0f}, black);
    for (const int side : {0, 1}) {
        render::Node* t = board->add_new("Name");
        t->position = {0.0f, 1.68f, side == 0 ? 0.03f : -0.03f};
        if (side == 1) t->set_yaw(glm::pi<float>());
        auto l = std::make_unique<render::Label>();
        l->text = "DESOKUPA";  // the firm's own name, never translated
        l->font_size = 64.0f;
        l->pixel_size = 0.0058f;
        l->colour = glm::vec4(1.0f);
        l->bold = true;
        l->double_sided = false;
        l->fit.dim = 1.0f;
        t->label = std::move(l);
    }
}

void BuildingView::make_smoke() {
    // A column of smoke that rises well over the roof, so a struck building shows from afar;
    // fewer puffs at lower qualities.
    static constexpr int PUFFS[] = {18, 30, 44};
    render::EmitterParams p;
    p.amount = PUFFS[std::clamp(ctx_.game.quality, 0, 2)];
    p.lifetime = 4.5f;
    p.direction = {0.0f, 1.0f, 0.0f};
    p.spread_deg = 8.0f;
    p.box_extents = {0.25f, 0.1f, 0.25f};
    p.speed_min = 1.2f;
    p.speed_max = 1.8f;
    p.gravity = {0.25f, 0.35f, 0.0f};  // drifts up and east
    p.size_min = 0.5f;
    p.size_max = 1.2f;
    p.scale_start = 0.6f;
    p.scale_end = 2.2f;
    p.colour_start = {0.24f, 0.23f, 0.22f, 0.95f};
    p.colour_end = {0.62f, 0.62f, 0.62f, 0.0f};
    smoke = add_new("Smoke");
    smoke->emitter =
        std::make_unique<render::Emitter>(p, ctx_.smoke_ball, ctx_.smoke, ctx_.seeds++);
    smoke->emitter->set_emitting(false);
}

void BuildingView::highlight(bool on) {
    if (on && !glow) {
        const glm::vec2 fp = footprint();
        glow = add_new("Glow");
        glow->mesh =
            render::make_mesh(render::box_data({fp.x - 0.1f, 0.12f, fp.y - 0.1f}), ctx_.glow);
        glow->position.y = 0.08f;
    }
    if (!glow) return;
    glow->visible = on;
    glow->set_yaw(yaw_);
}

void BuildingView::pop(bool dust) {
    pop_t_ = 0.0f;
    if (model) model->scale = {1.0f, 0.85f, 1.0f};
    if (dust) puff();
}

void BuildingView::puff() {
    const glm::vec2 fp = footprint();
    render::EmitterParams p;
    p.amount = 24;
    p.one_shot = true;
    p.explosiveness = 0.9f;  // all out within the first tenth of their life
    p.lifetime = 1.2f;
    // Covers the unrotated footprint: a side of w tiles is w world units either way.
    p.box_extents = {fp.x * 0.5f, 0.2f, fp.y * 0.5f};
    p.direction = {0.0f, 1.0f, 0.0f};
    p.spread_deg = 70.0f;
    p.speed_min = 1.5f;
    p.speed_max = 3.5f;
    p.gravity = {0.0f, -2.0f, 0.0f};
    p.size_min = 0.5f;
    p.size_max = 1.3f;
    render::Node* n = add_new("Puff");
    n->emitter = std::make_unique<render::Emitter>(p, ctx_.dust_ball, ctx_.dust, ctx_.seeds++);
    n->on_update = [t = 0.0f](render::Node& self, float dt) mutable {
        t += dt;
        if (t >= PUFF_SECS) self.queue_free();
    };
}

void BuildingView::animate(float dt) {
    _t += dt;
    // The camera tilted since the signs were stacked: stack them for the new view.
    if (std::abs(ctx_.pitch - placed_pitch_) > 0.004f) place_signs();
    if (coin->visible) {
        coin->rotation = glm::angleAxis(2.5f * dt, glm::vec3(0, 1, 0)) * coin->rotation;
        coin->position.y += std::sin(3.0f * _t) * 0.004f;
    }
    if (alert->visible) alert->scale = glm::vec3(1.0f + 0.12f * std::sin(5.0f * _t));
    if (crew && crew->visible) {
        int i = 0;
        for (const auto& f : crew->children())
            f->position.y = std::abs(std::sin(2.0f * _t + 1.3f * static_cast<float>(i++))) * 0.08f;
    }
    animate_pop(dt);
}

void BuildingView::animate_pop(float dt) {
    if (pop_t_ < 0.0f || !model) return;
    pop_t_ += dt;
    float y = 1.0f;
    if (pop_t_ < POP_GROW) {
        const float s = pop_t_ / POP_GROW;
        y = 0.85f + (1.08f - 0.85f) * std::sin(s * glm::half_pi<float>());
    } else if (pop_t_ < POP_GROW + POP_SETTLE) {
        y = 1.08f + (1.0f - 1.08f) * back_out((pop_t_ - POP_GROW) / POP_SETTLE);
    } else {
        pop_t_ = -1.0f;
    }
    model->scale = {1.0f, y, 1.0f};
}

}  // namespace tevra::world
