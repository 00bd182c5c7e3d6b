#include "world/weather_fx.h"

#include <cmath>

#include "director/director.h"
#include "game/game.h"
#include "render/particles.h"
#include "render/texture_image.h"
#include "world/camera_rig.h"

namespace tevra::world {

namespace {

constexpr glm::vec3 SHOWER_BOX{45.0f, 1.0f, 45.0f};  // half-extents over the camera's point
constexpr float RAIN_HEIGHT = 28.0f;
constexpr float SNOW_HEIGHT = 22.0f;
constexpr float NOON = 0.25f;         // day phase shown before a director is followed
constexpr float NIGHT_DIM = 0.55f;    // how much darker rain and snow are at full night
constexpr float CLOUD_Y = 20.0f;      // the cloud layer's height (the shaders shade with it too)
constexpr float CLOUD_SPAN = 400.0f;  // side of the layer drawn around the camera's point
constexpr int CLOUD_CELLS = 80;       // the grid's cells along a side
constexpr float CLOUD_WRAP = 22.0f * 256.0f;  // the pattern repeats after this much drift
constexpr glm::vec2 WIND{1.4f, 0.5f};         // drift of fair-weather clouds, units a second
constexpr float BOLT_TOP = CLOUD_Y + 6.0f;
const glm::vec3 BOLT_LIGHT{0.9f, 0.93f, 1.0f};  // the cold white of a strike

// A soft round flake: opaque white in the middle, 0.9 at 45 % of the radius, clear at the rim.
render::TexturePtr flake_texture() {
    constexpr int N = 32;
    render::Image img;
    img.width = img.height = N;
    img.rgba.resize(static_cast<size_t>(N * N * 4));
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
            const float dx = (x + 0.5f) / N * 2.0f - 1.0f, dy = (y + 0.5f) / N * 2.0f - 1.0f;
            const float r = std::sqrt(dx * dx + dy * dy);
            const float a = r < 0.45f ? 1.0f - 0.1f * r / 0.45f
                                      : 0.9f * std::max(0.0f, 1.0f - (r - 0.45f) / 0.55f);
            uint8_t* p = &img.rgba[static_cast<size_t>((y * N + x) * 4)];
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<uint8_t>(std::lround(a * 255.0f));
        }
    return std::make_shared<render::TextureImage>(std::move(img), false, false);
}

render::MaterialPtr particle_material() {
    auto m = render::make_material(glm::vec4(1.0f));
    m->unshaded = true;
    m->transparent = true;
    m->cast_shadow = false;
    return m;
}

// A shower from the box over the camera's point, aimed down, full from its first frame.
render::EmitterParams shower(int amount, float lifetime, float spread, glm::vec2 speed,
                             const glm::vec3& gravity, const glm::vec4& colour) {
    render::EmitterParams p;
    p.amount = amount;
    p.lifetime = lifetime;
    p.preprocess = lifetime;
    p.box_extents = SHOWER_BOX;
    p.direction = {0.0f, -1.0f, 0.0f};
    p.spread_deg = spread;
    p.speed_min = speed.x;
    p.speed_max = speed.y;
    p.gravity = gravity;
    p.colour_start = p.colour_end = colour;
    return p;
}

std::unique_ptr<render::Emitter> rain_emitter(int amount) {
    // Thin streaks slanting east.
    const render::EmitterParams p =
        shower(amount, 1.1f, 0.0f, {8.0f, 12.0f}, {1.5f, -40.0f, 0.0f}, {0.8f, 0.88f, 1.0f, 0.45f});
    auto mesh = render::make_mesh(render::box_data({0.025f, 0.8f, 0.025f}), particle_material());
    return std::make_unique<render::Emitter>(p, mesh, nullptr, 11);
}

std::unique_ptr<render::Emitter> snow_emitter(int amount) {
    // Soft flakes drifting every way as they fall.
    render::EmitterParams p =
        shower(amount, 7.0f, 180.0f, {0.0f, 0.6f}, {0.4f, -2.2f, 0.2f}, {1.0f, 1.0f, 1.0f, 0.95f});
    p.size_min = 0.6f;
    p.size_max = 1.2f;
    p.billboard = true;
    auto mat = particle_material();
    mat->texture = flake_texture();
    auto mesh = render::make_mesh(render::quad_data({0.28f, 0.28f}), mat);
    return std::make_unique<render::Emitter>(p, mesh, nullptr, 13);
}

// The layer of clouds: one wide sheet, shaded by the same pattern that shades the ground.
render::MeshPtr cloud_sheet() {
    auto m = render::make_shader_material("clouds");
    m->transparent = true;
    m->cast_shadow = false;
    m->double_sided = true;
    m->fog = false;  // the shader fogs itself
    m->set("opacity", 0.0f);
    // A grid fine enough for the pattern worked out at its corners to blend smoothly.
    render::MeshData grid;
    const float cell = CLOUD_SPAN / CLOUD_CELLS;
    for (int z = 0; z <= CLOUD_CELLS; ++z)
        for (int x = 0; x <= CLOUD_CELLS; ++x) {
            grid.positions.push_back(
                {x * cell - CLOUD_SPAN * 0.5f, 0.0f, z * cell - CLOUD_SPAN * 0.5f});
            grid.normals.push_back({0.0f, 1.0f, 0.0f});
        }
    const auto row = static_cast<uint32_t>(CLOUD_CELLS + 1);
    for (uint32_t z = 0; z < static_cast<uint32_t>(CLOUD_CELLS); ++z)
        for (uint32_t x = 0; x < static_cast<uint32_t>(CLOUD_CELLS); ++x) {
            const uint32_t a = z * row + x, b = a + row;
            grid.indices.insert(grid.indices.end(), {a, b, a + 1, a + 1, b, b + 1});
        }
    return render::make_mesh(std::move(grid), m);
}

// A jagged stroke from the cloud base down to the ground at `foot`, with one side branch.
render::MeshPtr bolt_stroke(const glm::vec3& foot, Random& rng) {
    render::MeshData data;
    const render::MeshData seg = render::box_data({1.0f, 1.0f, 1.0f});
    auto add = [&](const glm::vec3& a, const glm::vec3& b, float width) {
        const glm::vec3 d = b - a;
        const float len = glm::length(d);
        if (len < 1e-3f) return;
        const glm::vec3 y = d / len;
        const glm::vec3 x = glm::normalize(
            glm::cross(y, std::abs(y.z) < 0.9f ? glm::vec3(0, 0, 1) : glm::vec3(1, 0, 0)));
        const glm::vec3 z = glm::cross(x, y);
        glm::mat4 m(glm::vec4(x * width, 0.0f), glm::vec4(y * len, 0.0f),
                    glm::vec4(z * width, 0.0f), glm::vec4((a + b) * 0.5f, 1.0f));
        data.append(seg, m);
    };
    auto path = [&](glm::vec3 from, glm::vec3 to, int steps, float jag, float width) {
        glm::vec3 at = from;
        for (int i = 1; i <= steps; ++i) {
            glm::vec3 next = glm::mix(from, to, static_cast<float>(i) / steps);
            if (i < steps) {
                next.x += static_cast<float>(rng.uniform(-jag, jag));
                next.z += static_cast<float>(rng.uniform(-jag, jag));
            }
            add(at, next, width);
            at = next;
        }
    };
    const glm::vec3 top{foot.x + static_cast<float>(rng.uniform(-4.0, 4.0)), BOLT_TOP,
                        foot.z + static_cast<float>(rng.uniform(-4.0, 4.0))};
    path(top, foot, 10, 1.6f, 0.45f);
    const glm::vec3 fork = glm::mix(top, foot, 0.4f);
    const glm::vec3 branch_end = fork + glm::vec3(static_cast<float>(rng.uniform(-7.0, 7.0)), -9.0f,
                                                  static_cast<float>(rng.uniform(-7.0, 7.0)));
    path(fork, branch_end, 5, 1.2f, 0.25f);
    auto mat = render::make_material(glm::vec4(1.0f));
    mat->unshaded = true;
    mat->cast_shadow = false;
    mat->fog = false;
    mat->emission = {0.75f, 0.82f, 1.0f};
    mat->emission_energy = 8.0f;  // far past white: it shows through the clouds and glows
    return render::make_mesh(std::move(data), mat);
}

// Drops what is falling and stays off.
void clear(render::Emitter& e) {
    e.restart();
    e.set_emitting(false);
}

}  // namespace

WeatherFx::WeatherFx(WeatherParts parts)
    : parts_(std::move(parts)),
      ground_day_(parts_.env.ground_bottom),
      rng_(parts_.seed ? Random(parts_.seed) : Random::from_entropy()) {
    build_emitters();
    apply(weather_, true);
}

WeatherFx::~WeatherFx() {
    for (render::Node* n : {rain_, snow_, clouds_, bolt_}) parts_.root.remove(n);
}

void WeatherFx::build_emitters() {
    rain_ = parts_.root.add_new("Rain");
    rain_->emitter = rain_emitter(rain_count(parts_.game.quality, parts_.mobile));
    snow_ = parts_.root.add_new("Snow");
    snow_->emitter = snow_emitter(snow_count(parts_.game.quality, parts_.mobile));
    for (render::Node* n : {rain_, snow_}) {
        n->emitter->set_emitting(false);
        n->visible = false;
    }
    clouds_ = parts_.root.add_new("Clouds");
    clouds_->mesh = cloud_sheet();
    clouds_->visible = false;
    bolt_ = parts_.root.add_new("Bolt");
    bolt_->visible = false;
}

void WeatherFx::apply_quality() {
    rain_->emitter->params.amount = rain_count(parts_.game.quality, parts_.mobile);
    snow_->emitter->params.amount = snow_count(parts_.game.quality, parts_.mobile);
}

void WeatherFx::follow(const Director* director) {
    director_ = director;
    if (director_) apply(director_->weather(), true);
}

double WeatherFx::daylight() const {
    if (held_phase_) return Director::daylight_of(*held_phase_);
    return director_ ? director_->daylight() : 1.0;
}

double WeatherFx::day_phase() const {
    if (held_phase_) return *held_phase_;
    return director_ ? director_->day_phase() : NOON;
}

void WeatherFx::hold(std::optional<double> phase, std::optional<WeatherId> weather) {
    held_phase_ = phase;
    if (weather) {
        held_weather_ = true;
        apply(*weather, true);
    } else if (held_weather_ || !director_) {
        held_weather_ = false;
        if (director_) apply(director_->weather(), true);
    }
    update_light();
}

void WeatherFx::apply(WeatherId id, bool instant) {
    weather_ = id;
    const WeatherLook& p = weather_preset(id);
    rain_->emitter->set_emitting(p.rain);
    snow_->emitter->set_emitting(p.snow);
    // Stopping a shower leaves its drops to finish their fall, unless the change is instant.
    if (p.rain || instant) rain_->visible = p.rain;
    if (p.snow || instant) snow_->visible = p.snow;
    if (instant) {
        if (!p.rain) clear(*rain_->emitter);
        if (!p.snow) clear(*snow_->emitter);
        cur_ = from_ = to_ = p;
        blend_t_ = BLEND_SECS;
        update_light();
        update_sky(0.0f);  // the cloud sheet shows at once, so a warm-up draws it too
        return;
    }
    from_ = cur_;
    to_ = p;
    blend_t_ = 0.0f;
}

void WeatherFx::advance_blend(float dt) {
    if (blend_t_ >= BLEND_SECS) return;
    blend_t_ = std::min(BLEND_SECS, blend_t_ + dt);
    cur_ = blend(from_, to_, blend_t_ / BLEND_SECS);
}

void WeatherFx::update_light() {
    light_ = sky_light(cur_, daylight(), day_phase());
    render::Environment& env = parts_.env;
    env.sky_top = light_.top;
    env.sky_horizon = env.ground_horizon = light_.horizon;
    // The lower sky lights what faces down and what the water mirrors: it darkens too.
    env.ground_bottom = glm::mix(ground_day_, night_look().top, light_.night);
    parts_.sun.colour = light_.sun_colour;
    if (!bolts_.flashing()) parts_.sun.energy = light_.sun_energy;
    env.fog_density = light_.fog;
    env.fog_colour = light_.horizon;
    env.ambient_energy = light_.ambient;
    env.cloud_cover = cur_.clouds;
    env.cloud_dark = cur_.cloud_dark;
    parts_.sun.pitch_deg = light_.pitch_deg;
    parts_.sun.yaw_deg = light_.yaw_deg;
    if (std::abs(light_.night - night_applied_) > NIGHT_STEP) {
        night_applied_ = light_.night;
        if (parts_.send_night) parts_.send_night(light_.night);
    }
}

void WeatherFx::update_sky(float dt) {
    render::Environment& env = parts_.env;
    drift_ += WIND * (1.0f + 2.0f * cur_.cloud_dark) * dt;
    drift_ = glm::mod(drift_, glm::vec2(CLOUD_WRAP));
    env.cloud_drift = drift_;
    // The sheet itself is left out at the lowest quality; its shadows stay.
    const glm::vec3 at = parts_.rig.position;
    clouds_->visible = cur_.clouds > 0.01f && parts_.game.quality >= 1;
    clouds_->position = {at.x, CLOUD_Y, at.z};
    clouds_->mesh->surfaces[0].material->set("opacity", 0.5f + 0.3f * cur_.cloud_dark);
    // Snow settles while it falls and thaws at the same pace after.
    const bool snowing = weather_preset(weather_).snow;
    const float step = dt / (snowing ? SNOW_SETTLE_SECS : -SNOW_THAW_SECS);
    snow_cover_ = std::clamp(snow_cover_ + step, 0.0f, 1.0f);
    env.snow_cover = snow_cover_;
}

void WeatherFx::strike() {
    // Somewhere ahead of the camera, so the player sees the bolt come down.
    const glm::vec3 at = parts_.rig.position;
    glm::vec3 fwd = at - parts_.rig.cam.position;
    fwd.y = 0.0f;
    fwd = glm::length(fwd) > 1e-3f ? glm::normalize(fwd) : glm::vec3(0.0f, 0.0f, -1.0f);
    const glm::vec3 side{-fwd.z, 0.0f, fwd.x};
    const glm::vec3 foot = at + fwd * static_cast<float>(rng_.uniform(4.0, 16.0)) +
                           side * static_cast<float>(rng_.uniform(-14.0, 14.0));
    bolt_->mesh = bolt_stroke({foot.x, 0.0f, foot.z}, rng_);
    // Its light comes from the stroke's side, down at the city.
    const glm::vec3 travel = glm::vec3(at.x, 0.0f, at.z) - glm::vec3(foot.x, BOLT_TOP, foot.z);
    const float flat = std::max(0.1f, glm::length(glm::vec2(travel.x, travel.z)));
    bolt_pitch_ = -std::clamp(glm::degrees(std::atan2(-travel.y, flat)), 45.0f, 65.0f);
    bolt_yaw_ = glm::degrees(std::atan2(-travel.x, -travel.z));
}

void WeatherFx::update(float dt) {
    advance_blend(dt);
    update_light();
    update_sky(dt);
    const glm::vec3 at = parts_.rig.position;
    rain_->position = {at.x, RAIN_HEIGHT, at.z};
    snow_->position = {at.x, SNOW_HEIGHT, at.z};
    if (bolts_.update(dt, weather_ == WeatherId::Storm, rng_)) {
        strike();
        parts_.game.play(Sound::Thunder);
    }
    bolt_->visible = bolts_.flashing() && bolt_->mesh;
    const float flash = bolts_.sun_energy(cur_.sun);
    if (flash >= 0.0f) parts_.sun.energy = flash;
    if (flash == Lightning::BRIGHT) {
        // A cold white light from the bolt's side, not a change of the whole scene's tint.
        parts_.sun.colour = BOLT_LIGHT;
        parts_.sun.pitch_deg = bolt_pitch_;
        parts_.sun.yaw_deg = bolt_yaw_;
        parts_.env.cloud_dark = 0.0f;  // the strike shines below the clouds, not through them
    }
    // Drops and flakes are unlit: dim them with the night, light them with a flash.
    const float tint = flash == Lightning::BRIGHT ? 1.0f : 1.0f - NIGHT_DIM * light_.night;
    for (render::Node* n : {rain_, snow_})
        for (render::Surface& s : n->emitter->mesh->surfaces)
            s.material->albedo = glm::vec4(glm::vec3(tint), 1.0f);
}

}  // namespace tevra::world
