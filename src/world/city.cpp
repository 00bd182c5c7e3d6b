#include "world/city.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "core/format.h"
#include "core/tr.h"
#include "world/building_views.h"

namespace tevra::world {

namespace {
constexpr float REFRESH_SECS = 0.25f;
constexpr float RISE = 3.0f, RISE_SECS = 1.3f, FADE_AFTER = 0.5f, FADE_SECS = 1.3f;
}  // namespace

City::City(Game& game, models::ModelLibrary& models, std::function<void(const std::string&)> log,
           bool mobile)
    : game_(game), models_(models), log_(std::move(log)), mobile_(mobile) {
    build_environment();
    build_island();
    roads = std::make_unique<RoadLayer>(game_, models_.kit(), scene.root());
    roads->rebuild_all();
    rivers = std::make_unique<WaterLayer>(game_, models_.kit(), scene.root());
    rivers->rebuild_all();

    rig.bounds = {{0.0f, 0.0f}, {MAP * TILE, MAP * TILE}};
    const float T = static_cast<float>(TILE);
    rig.focus({(ORIGIN.x + 24) * T, 0.0f, (ORIGIN.z + 22) * T}, 46.0f);
    rig.snap();
    update_chunk_signs();

    views_ = std::make_unique<BuildingViews>(game_, models_, scene.root());
    for (const Building& b : game_.buildings) views_->add(b.uid);
    connect();
}

City::~City() = default;

void City::log(const std::string& s) const {
    if (log_) log_(s);
}

void City::build_environment() {
    env.sky_top = render::hex("#3d8ee0");
    env.sky_horizon = env.ground_horizon = render::hex("#bfe0f5");
    env.ground_bottom = render::hex("#2c6f9e");
    env.sun_angle_max_deg = 20.0f;
    env.background = render::Environment::Background::Sky;
    env.ambient_from_sky = true;
    env.ambient_energy = 0.65f;
    env.filmic = true;
    env.white = 5.0f;
    env.adjustments = true;
    env.contrast = 1.08f;
    env.saturation = 1.12f;
    env.glow_intensity = 0.4f;
    env.glow_bloom = 0.05f;
    env.ssao = true;
    env.ssao_radius = 1.2f;
    env.ssao_intensity = 1.5f;
    env.fog = true;
    env.fog_colour = render::hex("#cfe6f7");
    env.fog_density = 0.0012f;
    env.fog_sky = false;
    sun.pitch_deg = -52.0f;
    sun.yaw_deg = -35.0f;
    sun.energy = 1.25f;
    sun.colour = render::hex("#fff4e0");
    day_env_ = env;
    day_sun_ = sun;
}

void City::apply_daylight(float night) {
    night = std::clamp(night, 0.0f, 1.0f);
    if (std::abs(night - night_) < 0.002f) return;
    night_ = night;
    const auto mix3 = [night](const glm::vec3& day, const char* dark) {
        return glm::mix(day, glm::vec3(render::hex(dark)), night);
    };
    env.sky_top = mix3(day_env_.sky_top, "#0b1030");
    env.sky_horizon = mix3(day_env_.sky_horizon, "#2a3563");
    env.ground_horizon = mix3(day_env_.ground_horizon, "#2a3563");
    env.ground_bottom = mix3(day_env_.ground_bottom, "#0a1a33");
    env.fog_colour = mix3(day_env_.fog_colour, "#1c2646");
    env.ambient_energy = glm::mix(day_env_.ambient_energy, 0.32f, night);
    sun.colour = mix3(day_sun_.colour, "#9fb4ff");
    sun.energy = glm::mix(day_sun_.energy, 0.3f, night);
    models_.kit().set_night(night);
}

void City::apply_quality(int width, int height) {
    size_ = {width, height};
    viewport.quality = render::Quality::level(game_.quality, mobile_);
    sun.shadows = viewport.quality.shadows;
    scaler_.apply(viewport.quality.resolution_scale, width, height);
    viewport.quality.resolution_scale = static_cast<float>(scaler_.scale());
    static const char* const NAMES[] = {N_("baja"), N_("media"), N_("alta")};
    log(strf(tr("Gráficos: %s"), tr(NAMES[std::clamp(game_.quality, 0, 2)])));
}

void City::connect() {
    links_.push_back(game_.building_added.connect([this](int uid) { views_->add(uid); }));
    links_.push_back(game_.building_removed.connect([this](int uid) { views_->remove(uid); }));
    links_.push_back(game_.building_changed.connect([this](int uid) {
        roads->refresh_links();
        views_->place(uid);
    }));
    links_.push_back(game_.roads_changed.connect(
        [this](const std::vector<Tile>& tiles) { roads->rebuild_tiles(tiles); }));
    links_.push_back(game_.water_changed.connect([this](const std::vector<Tile>& tiles) {
        rivers->rebuild_tiles(tiles);
        roads->rebuild_tiles(tiles);
    }));
    links_.push_back(game_.chunk_unlocked.connect([this](Tile) { rebuild_chunks(); }));
}

void City::follow(Director& director) {
    const auto uids = [](const nlohmann::json& info, const char* key) {
        std::vector<int> out;
        if (auto it = info.find(key); it != info.end() && it->is_array())
            for (const auto& v : *it)
                if (v.is_number_integer()) out.push_back(v.get<int>());
        return out;
    };
    links_.push_back(director.event_started.connect(
        [this, uids](const std::string& id, const nlohmann::json& info) {
            for (int uid : uids(info, "damaged")) views_->place(uid);
            const int target = info.value("target", 0);
            const render::Node* v = views_->view(target);
            if (v && id == "explosion") rig.shake(0.35f, 1.2f);
            if (v && (id == "explosion" || id == "cobre" || id == "placas" || id == "campamento"))
                rig.focus(v->position);
            for (int uid : uids(info, "squatted")) {
                views_->place(uid);
                if (const render::Node* v = views_->view(uid)) rig.focus(v->position);
            }
        }));
    links_.push_back(
        director.quake.connect([this](double strength, const std::vector<int>& damaged) {
            rig.shake(0.15f + (static_cast<float>(strength) - 4.0f) * 0.12f, 3.5f);
            for (int uid : damaged) views_->place(uid);
        }));
}

void City::update(float dt) {
    if (warmed) {
        if (const std::string line = scaler_.frame(dt); !line.empty()) {
            viewport.quality.resolution_scale = static_cast<float>(scaler_.scale());
            log(line);
        }
    }
    rig.update(dt, rig.read_keys());
    update_chunk_signs();
    // Finished construction has no notification of its own: look four times a second.
    _refresh_t += dt;
    if (_refresh_t >= REFRESH_SECS) {
        _refresh_t = 0.0f;
        views_->refresh();
    }
    scene.update(dt);
    warmed = true;  // nothing is pre-built yet, so the first frame ends the warm-up
}

void City::render(render::Renderer& r, const render::Output& out) {
    if (out.width != size_.x || out.height != size_.y) apply_quality(out.width, out.height);
    rig.screen = {static_cast<float>(out.width), static_cast<float>(out.height)};
    r.set_time(scene.time());
    r.render(viewport, scene, rig.cam, env, sun, out);
}

bool City::handle_event(const SDL_Event& e) {
    return rig.handle_event(e);
}

void City::float_text(const glm::vec3& at, const std::string& text, const glm::vec4& colour,
                      float delay) {
    render::Node* n = scene.root().add_new("FloatText");
    n->position = at;
    auto l = std::make_unique<render::Label>();
    l->text = text;
    l->font_size = 72.0f;
    l->pixel_size = 0.014f;
    l->outline = 16.0f;
    l->outline_colour = render::hex("#1b1b2a");
    l->colour = colour;
    l->billboard = true;
    l->no_depth_test = true;
    l->priority = 10;  // above the building labels
    n->label = std::move(l);
    n->on_update = [at, delay, t = 0.0f](render::Node& self, float dt) mutable {
        t += dt;
        const float s = std::clamp((t - delay) / RISE_SECS, 0.0f, 1.0f);
        const float ease = 1.0f - (1.0f - s) * (1.0f - s) * (1.0f - s);
        self.position = at + glm::vec3(0.0f, RISE * ease, 0.0f);
        const float f = std::clamp((t - delay - FADE_AFTER) / FADE_SECS, 0.0f, 1.0f);
        self.label->opacity = 1.0f - f;
        if (t >= delay + FADE_AFTER + FADE_SECS) self.queue_free();
    };
}

void City::show_grids(bool on) {
    grids_ = on;
    for (auto& [key, node] : chunk_nodes_)
        if (render::Node* g = node->find("Grid", false)) g->visible = on;
}

void City::update_chunk_signs() {
    for (auto& [key, node] : chunk_nodes_)
        if (render::Node* s = node->find("Sign", false)) s->set_yaw(rig.yaw);
}

const render::Node* City::chunk(int cx, int cz) const {
    auto it = chunk_nodes_.find({cx, cz});
    return it == chunk_nodes_.end() ? nullptr : it->second;
}

}  // namespace tevra::world
