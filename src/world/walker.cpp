#include "world/walker.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

namespace tevra::world {

namespace {

constexpr float T = static_cast<float>(TILE);
constexpr float STAND = 0.05f;  // feet above the ground
constexpr float BOB = 0.025f;
constexpr float STRIDE = 9.0f;  // rad of walking cycle per second at full speed
constexpr float LEG_SWING = 0.7f, ARM_SWING = 0.35f;
const glm::vec3 ARM_HINGE{0.21f, -0.14f, -0.25f};

render::MaterialPtr unshadowed(const char* colour) {
    render::MaterialPtr m = render::make_material(render::hex(colour));
    m->cast_shadow = false;
    return m;
}

glm::vec3 tile_centre(Tile t) {
    return {(static_cast<float>(t.x) + 0.5f) * T, 0.0f, (static_cast<float>(t.z) + 0.5f) * T};
}

}  // namespace

Walker::Walker(const Game& game, models::ModelKit& kit, render::Node& parent) : game_(game) {
    body_ = parent.add_new("Walker");
    arms_ = parent.add_new("WalkerArms");
    build(kit);
    cam.fov_y_deg = 70.0f;
    cam.near = 0.03f;
    cam.far = 400.0f;
}

Walker::~Walker() {
    set_mouse_look(false);
    for (render::Node* n : {body_, arms_})
        if (render::Node* p = n->parent()) p->remove(n);
}

void Walker::build(models::ModelKit& kit) {
    const render::MaterialPtr shirt = unshadowed("#e63946"), trousers = unshadowed("#2b2d42"),
                              shoe = unshadowed("#f1f1f1"), skin = unshadowed("#f1c9a5");
    const auto part = [](render::Node* n, const render::MaterialPtr& m) {
        n->material_override = m;
        return n;
    };
    body_->scale = glm::vec3(SCALE);
    part(kit.rbox(*body_, {0.25f, 0.22f, 0.2f}, {0.0f, 0.12f, 0.0f}, {}), shirt);
    for (int i = 0; i < 2; ++i) {
        // Hinged at the hip so that a swing turns the whole leg with its shoe.
        render::Node* leg = body_->add_new(i == 0 ? "Leg0" : "Leg1");
        leg->position = {i == 0 ? -0.06f : 0.06f, 0.14f, 0.08f};
        part(kit.box(*leg, {0.08f, 0.14f, 0.09f}, {0.0f, -0.14f, 0.0f}, {}), trousers);
        part(kit.box(*leg, {0.09f, 0.045f, 0.16f}, {0.0f, -0.14f, 0.03f}, {}), shoe);
        legs_[i] = leg;
    }
    for (int i = 0; i < 2; ++i) {
        render::Node* arm = arms_->add_new(i == 0 ? "Arm0" : "Arm1");
        part(kit.rbox(*arm, {0.09f, 0.09f, 0.2f}, {0.0f, -0.045f, -0.1f}, {}), shirt);
        part(kit.ball(*arm, 0.055f, {0.0f, 0.0f, -0.23f}, {}), skin);
        arm_[i] = arm;
    }
}

bool Walker::start(const glm::vec3& near) {
    if (game_.roads.empty()) return false;
    // Nearest centre; ties go to the first tile in row order, so the choice never depends
    // on the set's order.
    Tile best = *game_.roads.begin();
    float best_d = INFINITY;
    for (const Tile t : game_.roads) {
        const glm::vec3 c = tile_centre(t);
        const float d = glm::length(glm::vec2(c.x - near.x, c.z - near.z));
        if (d < best_d || (d == best_d && t < best)) best = t, best_d = d;
    }
    position = tile_centre(best) + glm::vec3(0.0f, STAND, 0.0f);
    // North, east, south, west: the first road neighbour sets the way to face.
    const struct {
        Tile d;
        float yaw;
    } sides[] = {{{0, -1}, 0.0f},
                 {{1, 0}, -glm::half_pi<float>()},
                 {{0, 1}, glm::pi<float>()},
                 {{-1, 0}, glm::half_pi<float>()}};
    for (const auto& s : sides)
        if (game_.roads.count({best.x + s.d.x, best.z + s.d.z})) {
            yaw = s.yaw;
            break;
        }
    pitch = -0.25f;
    place_camera();
    animate();
    return true;
}

glm::vec3 Walker::forward() const {
    return {-std::sin(yaw), 0.0f, -std::cos(yaw)};
}

glm::vec3 Walker::right() const {
    return {std::cos(yaw), 0.0f, -std::sin(yaw)};
}

bool Walker::on_road(const glm::vec3& p) const {
    const Tile t{static_cast<int>(std::floor(p.x / T)), static_cast<int>(std::floor(p.z / T))};
    return game_.roads.count(t) > 0;
}

bool Walker::touch() {
    return SDL_GetNumTouchDevices() > 0;
}

void Walker::update(float dt, const RigKeys& keys) {
    glm::vec2 mv = move_input;
    mv.y += (keys.forward ? 1.0f : 0.0f) - (keys.back ? 1.0f : 0.0f);
    mv.x += (keys.right ? 1.0f : 0.0f) - (keys.left ? 1.0f : 0.0f);
    yaw += ((keys.turn_left ? 1.0f : 0.0f) - (keys.turn_right ? 1.0f : 0.0f)) * TURN * dt;
    if (glm::length(mv) > 1.0f) mv = glm::normalize(mv);
    const float moved = step((forward() * mv.y + right() * mv.x) * SPEED * dt);
    walking = moved > 0.0f;
    place_camera();
    if (walking) {
        phase_ += STRIDE * moved / SPEED;
    } else {
        // Back to rest: the nearest pose with both legs together.
        const float rest = std::round(phase_ / glm::pi<float>()) * glm::pi<float>();
        phase_ += (rest - phase_) * std::min(1.0f, 8.0f * dt);
    }
    animate();
}

// Tries the whole step, then its x and z parts alone, so a walk into an edge at an angle
// slides along it; each must leave a margin of road ahead. Returns the distance moved.
float Walker::step(glm::vec3 s) {
    if (glm::length(s) <= 0.0001f) return 0.0f;
    for (const glm::vec3 c : {s, glm::vec3(s.x, 0.0f, 0.0f), glm::vec3(0.0f, 0.0f, s.z)}) {
        const float len = glm::length(c);
        if (len <= 0.0f) continue;
        if (on_road(position + c + c * (MARGIN / len))) {
            position += c;
            return len;
        }
    }
    return 0.0f;
}

void Walker::place_camera() {
    const float bob = walking ? BOB * std::abs(std::sin(phase_)) : 0.0f;
    // The eye draws back over the body when looking steeply down, so the body shows below.
    const float f = std::clamp((-pitch - 0.3f) / 0.7f, 0.0f, 1.0f);
    const float ahead = (0.24f + (0.08f - 0.24f) * f) * SCALE;
    cam.position = position + glm::vec3(0.0f, EYE * SCALE + bob, 0.0f) + forward() * ahead;
    cam.rotation =
        glm::angleAxis(yaw, glm::vec3(0, 1, 0)) * glm::angleAxis(pitch, glm::vec3(1, 0, 0));
}

void Walker::animate() {
    const float s = std::sin(phase_);
    body_->position = position;
    body_->set_yaw(yaw + glm::pi<float>());
    legs_[0]->set_euler({LEG_SWING * s, 0.0f, 0.0f});
    legs_[1]->set_euler({-LEG_SWING * s, 0.0f, 0.0f});
    arms_->position = cam.position;
    arms_->rotation = cam.rotation;
    // Looking down, the arms turn from pointing into the view to lying along the body's
    // sides, reaching forward, so they read as arms and not as two blobs end on.
    const float down = std::clamp((-pitch - 0.6f) / 0.5f, 0.0f, 1.0f);
    const glm::vec3 hinge = ARM_HINGE + down * glm::vec3(0.02f, -0.05f, -0.03f);
    const float tilt = down * 0.95f;
    // Each arm swings with the opposite leg (the body is turned half a turn).
    arm_[0]->position = {-hinge.x, hinge.y + 0.035f * s, hinge.z + 0.05f * s};
    arm_[0]->set_euler({tilt + ARM_SWING * s, 0.0f, 0.0f});
    arm_[1]->position = {hinge.x, hinge.y - 0.035f * s, hinge.z - 0.05f * s};
    arm_[1]->set_euler({tilt - ARM_SWING * s, 0.0f, 0.0f});
}

void Walker::look(glm::vec2 rel) {
    yaw -= rel.x * LOOK;
    pitch = std::clamp(pitch - rel.y * LOOK, MIN_PITCH, MAX_PITCH);
}

glm::vec2 Walker::stick_base() const {
    return stick_held() ? origin_ : glm::vec2(STICK + 40.0f, screen.y - STICK - 40.0f);
}

void Walker::handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
            if (real_finger(e.tfinger)) on_finger(e.tfinger, e.type);
            return;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (real_mouse(e.button.which) &&
                (e.button.button == SDL_BUTTON_LEFT || e.button.button == SDL_BUTTON_RIGHT))
                set_mouse_look(e.type == SDL_MOUSEBUTTONDOWN);
            return;
        case SDL_MOUSEMOTION:
            if (real_mouse(e.motion.which) && mouse_look_)
                look({static_cast<float>(e.motion.xrel), static_cast<float>(e.motion.yrel)});
            return;
        default:
            return;
    }
}

void Walker::set_mouse_look(bool on) {
    if (on == mouse_look_) return;
    mouse_look_ = on;
    // The pointer is hidden and held in place while looking, so a long turn never runs into
    // the edge of the screen; it comes back where it was on release.
    SDL_SetRelativeMouseMode(on ? SDL_TRUE : SDL_FALSE);
}

void Walker::on_finger(const SDL_TouchFingerEvent& f, Uint32 type) {
    const glm::vec2 at{f.x * screen.x, f.y * screen.y};
    if (type == SDL_FINGERDOWN) {
        if (at.x < screen.x * 0.5f && !stick_held()) {
            stick_finger_ = f.fingerId;
            origin_ = knob_ = at;
        } else if (!looking_by_finger() && f.fingerId != stick_finger_) {
            look_finger_ = f.fingerId;
            look_at_ = at;
        }
        return;
    }
    if (type == SDL_FINGERUP) {
        if (f.fingerId == stick_finger_) {
            stick_finger_ = NO_FINGER;
            move_input = {0.0f, 0.0f};
        }
        if (f.fingerId == look_finger_) look_finger_ = NO_FINGER;
        return;
    }
    if (f.fingerId == stick_finger_) {
        glm::vec2 d = at - origin_;
        if (glm::length(d) > STICK) d = glm::normalize(d) * STICK;
        knob_ = origin_ + d;
        const glm::vec2 v = d / STICK;
        move_input = {v.x, -v.y};  // pushing up walks forward
    } else if (f.fingerId == look_finger_) {
        look(at - look_at_);
        look_at_ = at;
    }
}

}  // namespace tevra::world
