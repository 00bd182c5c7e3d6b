/*
 * Builds the playable scene and ties the game's changes to what is drawn. The constructor makes
 * the ground, roads, rivers, views, interaction, traffic, boats and weather so that each part
 * finds what it needs, and connects to the game's signals last. After that the signals rebuild
 * what they concern, while update() moves the walker, the camera, the weather, the decorations and
 * the scene. render() draws the result, or lets the warm-up draw in its place. Events, quakes and
 * the director's weather reach the scene only after follow() has been called.
 */
#include "world/city.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "core/format.h"
#include "core/tr.h"
#include "data/catalog.h"
#include "world/building_views.h"
#include "world/city_warm_up.h"
#include "world/markers.h"

namespace tevra::world {

namespace {

// Walk mode hides cars, pedestrians and boats this close to the eye, horizontally.
constexpr float NEAR_EYE = 1.3f;

// The walker reads the signs of the street around it, at the size of a sign seen on foot;
// those further on would only pile up on the horizon.
render::LabelView walk_labels() {
    render::LabelView v;
    v.reach = 26.0f;
    v.max_scale = 0.5f;
    return v;
}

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
    // The town a little left of the middle, so the sale sign of the land north of it, board
    // and all, stands whole inside a 16:9 picture (top right).
    rig.focus({(ORIGIN.x + 27) * T, 0.0f, (ORIGIN.z + 19) * T}, 46.0f);
    // Jumps to the goal just set, so the city does not open with a glide from the origin. The
    // start target and the chunk signs below read the rig after this.
    rig.snap();
    start_target_ = rig.target_goal();
    update_chunk_signs();

    views_ = std::make_unique<BuildingViews>(game_, models_, scene.root(), log_);
    // Goes to the views directly, not through add_view(), so buildings already in the game appear
    // without a puff of dust.
    for (const Building& b : game_.buildings) views_->add(b.uid);
    // The last hook uses traffic and boats, which are created further down, so it must not run
    // before the constructor is done.
    interaction_ = std::make_unique<Interaction>(
        game_, models_, scene, rig, *views_,
        InteractionHooks{
            [this](const std::string& s) { this->log(s); },
            [this](int uid) { return collect(uid); },
            [this](const glm::vec3& at, const std::string& text, const glm::vec4& colour,
                   float delay) { float_text(at, text, colour, delay); },
            [this](bool on) { show_grids(on); }, [this] { fly_home(); },
            [this](int uid) {
                reveal_uid_ = uid;
                // The info panel is drawn and sized in the frames after this one.
                reveal_wait_ = 3;
            },
            [this] {
                traffic->show_all();
                boats->show_all();
            }});
    TrafficSetup setup;
    // Looks at director_ on each call, so a director followed later takes over from the game's own
    // figure.
    setup.happiness = [this] { return director_ ? director_->happiness() : game_.happiness(); };
    setup.mobile = mobile_;
    traffic = std::make_unique<Traffic>(game_, models_.kit(), scene.root(), std::move(setup));
    boats = std::make_unique<Boats>(game_, models_.kit(), scene.root());
    // The daylight callback writes to traffic and the sea material, so both have to exist before
    // the weather can call it.
    weather_ = std::make_unique<WeatherFx>(WeatherParts{env, sun, rig, scene.root(), game_, mobile_,
                                                        [this](float n) { apply_daylight(n); }});
    fx = weather_.get();
    // Layers are found by node name, so this waits until the named nodes are in the scene. A name
    // that is not found is skipped without a message.
    tag_layers();
    // Connected last, so no signal can reach a handler whose views, interaction or layers are
    // still missing.
    connect();
}

void City::tag_layers() {
    using render::Layer;
    static const std::pair<const char*, Layer> BY_NAME[] = {
        {"Sea", Layer::Terrain},   {"Island", Layer::Terrain},      {"Chunks", Layer::Terrain},
        {"Beach", Layer::Plants},  {"Roads", Layer::Roads},         {"Rivers", Layer::Roads},
        {"Boats", Layer::Traffic}, {"Buildings", Layer::Buildings}, {"Traffic", Layer::Traffic}};
    for (const auto& [name, layer] : BY_NAME)
        if (render::Node* n = scene.root().find(name, false)) n->layer = layer;
}

City::~City() {
    // A followed director is still used here, so it must outlive the city.
    if (director_) director_->active = false;
}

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
}

void City::apply_daylight(float night) {
    // One clamped value goes to the traffic, the model kit and the sea, so they darken together.
    night_ = std::clamp(night, 0.0f, 1.0f);
    traffic->night = night_;
    models_.kit().set_night(night_);
    sea_mat_->set("night", night_);
}

void City::apply_quality(int width, int height) {
    size_ = {width, height};
    viewport.quality = render::Quality::level(game_.quality, mobile_);
    sun.shadows = viewport.quality.shadows;
    // The level's scale is only the starting figure: the scaler takes it with the picture size,
    // and its own answer is written back below.
    scaler_.apply(viewport.quality.resolution_scale, width, height);
    if (weather_) weather_->apply_quality();
    viewport.quality.resolution_scale = static_cast<float>(scaler_.scale());
    static const char* const NAMES[] = {N_("baja"), N_("media"), N_("alta")};
    log(strf(N_("Gráficos: %s"), NAMES[std::clamp(game_.quality, 0, 2)]));
}

void City::connect() {
    links_.push_back(game_.building_added.connect([this](int uid) { add_view(uid); }));
    links_.push_back(game_.building_removed.connect([this](int uid) {
        views_->remove(uid);
        // Without this the selection would go on naming a building that no longer exists.
        if (interaction_->selected() == uid) interaction_->select(0);
    }));
    links_.push_back(game_.building_changed.connect([this](int uid) {
        roads->refresh_links();
        views_->place(uid);
        // select(0) clears the selection, so a change reported for uid 0 would otherwise match
        // having nothing selected.
        if (uid != 0 && interaction_->selected() == uid) interaction_->selection_changed();
    }));
    links_.push_back(game_.roads_changed.connect([this](const std::vector<Tile>& tiles) {
        roads->rebuild_tiles(tiles);
        rivers->roads_changed(tiles);  // bridges hide their banks
        refresh_all_views();
    }));
    links_.push_back(game_.water_changed.connect([this](const std::vector<Tile>& tiles) {
        rivers->rebuild_tiles(tiles);
        roads->rebuild_tiles(tiles);  // bridges
        refresh_all_views();
    }));
    links_.push_back(game_.chunk_unlocked.connect([this](Tile) { rebuild_chunks(); }));
}

void City::add_view(int uid) {
    BuildingView* v = views_->add(uid);
    if (!v) return;
    v->puff();
    // Decorations and landmarks reach their neighbours (bonus areas, wall shapes).
    const Building* b = game_.get(uid);
    const Category cat = b ? b->item().cat : Category::None;
    if (cat == Category::Deco || cat == Category::Landmark) refresh_all_views();
}

void City::refresh_all_views() {
    views_->refresh_all();
}

// Each call adds connections and drops none, so following twice would answer every event twice.
void City::follow(Director& director) {
    director_ = &director;
    views_->set_director(&director);
    weather_->follow(&director);
    director.active = true;
    links_.push_back(director.weather_changed.connect([this](WeatherId id) {
        // In photo mode the weather belongs to photo_look(), so a change from the director is not
        // applied to the picture.
        if (fx && !photo_) fx->apply(id, false);
    }));
    links_.push_back(
        director.event_started.connect([this](const std::string& id, const EventInfo& info) {
            refresh_all_views();
            // Forced, so the signs of the damaged buildings are decided again even where the state
            // is the one already shown.
            for (int uid : info.damaged) views_->refresh(uid, true);
            if (BuildingView* v = views_->get(info.target)) {
                const bool explosion = id == "explosion";
                if (explosion) {
                    rig.shake(0.35f, 1.2f);
                    game_.play(Sound::Quake);
                }
                if (explosion || id == "cobre" || id == "placas" || id == "campamento") {
                    v->puff();
                    rig.focus(v->position);
                }
            }
            for (int uid : info.squatted) {
                views_->refresh(uid, true);
                // Each focus replaces the one before, so with several squatted buildings the
                // camera ends up at the last one that has a view.
                if (const BuildingView* s = views_->view(uid)) rig.focus(s->position);
            }
        }));
    links_.push_back(
        director.event_ended.connect([this](const std::string&) { refresh_all_views(); }));
    links_.push_back(
        director.quake.connect([this](double strength, const std::vector<int>& damaged) {
            // A quake of strength 4 shakes by 0.15 units and one of 6 by 0.15 + 2 * 0.12 = 0.39.
            rig.shake(0.15f + (static_cast<float>(strength) - 4.0f) * 0.12f, 3.5f);
            game_.play(Sound::Quake);
            for (int uid : damaged) views_->refresh(uid, true);
        }));
}

void City::start_warm_up() {
    // The warm-up runs once: a second call does nothing while it is under way or after it has
    // finished.
    if (warm_up_ || warmed) return;
    warm_up_ = std::make_unique<WarmUp>(*this);
}

std::string City::cover_status() const {
    return warm_up_ ? warm_up_->status() : tr("Cargando...");
}

float City::cover_progress() const {
    return warmed ? 1.0f : warm_up_ ? warm_up_->progress() : 0.0f;
}

void City::update(float dt) {
    // Copied each frame, so a changed preference counts from the next shake on. One already
    // running is left to fade.
    rig.calm = game_.prefs.reduce_motion;
    // Frames before the end of the warm-up carry loading work and would mislead the scaler about
    // the speed of play.
    if (warmed) {
        if (const std::string line = scaler_.frame(dt); !line.empty()) {
            viewport.quality.resolution_scale = static_cast<float>(scaler_.scale());
            log(line);
        }
    }
    Walker* walker = interaction_->walker();
    if (walker) {
        walker->screen = rig.screen;
        walker->update(dt, walker->read_keys());
        rig.position = walker->position;  // effects that follow the rig follow the walker
    }
    keep_clear();
    rig.update(dt, rig.read_keys());
    weather_->update(dt);
    // Signs and views come after the rig has moved, because they read its yaw and pitch for this
    // frame. The pitch must be set before the rotation restacks any signs.
    update_chunk_signs();
    views_->set_camera_pitch(rig.pitch);
    views_->refresh_in_rotation(dt);
    traffic->update(dt);
    boats->update(dt);
    viewport.labels = walker ? walk_labels() : render::LabelView{};
    if (walker) {
        // Done after traffic and boats have moved, so hiding goes by their places in this frame.
        // The hook given to the interaction shows them again.
        traffic->hide_near(walker->cam.position, NEAR_EYE);
        boats->hide_near(walker->cam.position, NEAR_EYE);
    }
    scene.update(dt);
    // Comes last in the frame. Once the warm-up reports that it is done it is destroyed, and
    // render() draws the city from then on.
    if (warm_up_ && warm_up_->frame()) warm_up_.reset();
}

void City::render(render::Renderer& r, const render::Output& out) {
    // Only the size is compared, so a change of the quality setting takes effect through its own
    // call to apply_quality().
    if (out.width != size_.x || out.height != size_.y) apply_quality(out.width, out.height);
    rig.screen = {static_cast<float>(out.width), static_cast<float>(out.height)};
    r.set_time(scene.time());
    // The cover hides the world while the warm-up runs; it readies what it needs on its own.
    if (warm_up_) {
        warm_up_->render(r);
        return;
    }
    r.render(viewport, scene, camera(), env, sun, out);
}

void City::set_photo(bool on) {
    if (photo_ == on) return;
    photo_ = on;
    interaction_->photo = on;
    rig.set_photo(on);
    // Drops a wait left over from an earlier visit to photo mode, so it cannot run on after
    // leaving.
    photo_wait_ = 0;
    if (on) {
        // Tools and selection are dropped on the way in, so neither stays active behind the photo
        // panel.
        interaction_->cancel_mode();
        interaction_->select(0);
        // The photo panel takes the corner the play HUD left free: keep a town in view beside
        // it. A player looking elsewhere keeps their view.
        if (home_in_view()) {
            photo_wait_ = 3;
            photo_from_ = rig.target_goal();
        }
    } else if (weather_) {
        weather_->hold(std::nullopt, std::nullopt);
    }
}

void City::photo_look(std::optional<double> phase, std::optional<WeatherId> weather) {
    // Ignored outside photo mode, so a late call cannot leave a chosen hour or weather in force
    // during play.
    if (photo_ && weather_) weather_->hold(phase, weather);
}

render::Image City::shoot(render::Renderer& r, int w, int h) {
    render::RenderTarget target;
    // Returns an empty image before anything has been borrowed, so a failure here leaves nothing
    // to restore.
    if (w <= 0 || h <= 0 || !target.create(w, h, r.garbage())) return {};
    // Full resolution, nothing covered by the HUD, the camera's aspect of the picture.
    const glm::vec2 screen = rig.screen;
    const float scale = viewport.quality.resolution_scale;
    // The covers are moved out, not copied, and the viewport is without them until they are handed
    // back below.
    std::vector<render::LabelCover> covers = std::move(viewport.label_covers);
    viewport.label_covers.clear();
    viewport.quality.resolution_scale = 1.0f;
    rig.screen = {static_cast<float>(w), static_cast<float>(h)};
    r.set_time(scene.time());
    r.render(viewport, scene, camera(), env, sun, target.output());
    render::Image img = target.read();
    // The scale, the covers and the screen size go back before returning. With the shot's size
    // left in the rig, screen_to_ground() would turn pixels into the wrong ground points.
    viewport.quality.resolution_scale = scale;
    viewport.label_covers = std::move(covers);
    rig.screen = screen;
    return img;
}

void City::show_grids(bool on) {
    grids_ = on;
    for (auto& [key, node] : chunk_nodes_)
        if (render::Node* g = node->find("Grid", false)) g->visible = on;
}

void City::update_chunk_signs() {
    // The signs turn about the vertical with the rig's yaw, so they keep facing the camera as it
    // circles.
    for (auto& [key, node] : chunk_nodes_)
        if (render::Node* s = node->find("Sign", false)) s->set_yaw(rig.yaw);
}

const render::Node* City::chunk(int cx, int cz) const {
    auto it = chunk_nodes_.find({cx, cz});
    return it == chunk_nodes_.end() ? nullptr : it->second;
}

}  // namespace tevra::world
