/*
 * Turns keys, drags and focus requests into a camera that circles a point on the ground. Most
 * input moves the goals; update() closes part of the gap to them and apply() places the camera
 * from the result. drag() and snap() change the current values and apply them at once, while
 * zoom_now() and rotate_now() leave the camera where it is until the next apply().
 */
#include "world/camera_rig.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

namespace tevra::world {

namespace {

constexpr float DEG = glm::pi<float>() / 180.0f;
constexpr float TURN_SPEED = 1.6f;  // radians per second for Q and E
constexpr float PAN_SPEED = 0.9f;   // distances per second
constexpr float SMOOTH = 12.0f;

// Shortest signed angle from a to b.
float arc(float a, float b) {
    const float two_pi = glm::two_pi<float>();
    // fmod keeps the sign of b - a, so both corrections are needed. From 350 to 10 degrees it
    // gives -340, which becomes a turn of 20 instead of nearly a full circle.
    float d = std::fmod(b - a, two_pi);
    if (d > glm::pi<float>()) d -= two_pi;
    if (d < -glm::pi<float>()) d += two_pi;
    return d;
}

}  // namespace

CameraRig::CameraRig()
    : yaw(45.0f * DEG), pitch(52.0f * DEG), distance(46.0f), yaw_goal_(yaw), dist_goal_(distance) {
    cam.fov_y_deg = 38.0f;
    cam.near = 0.5f;
    cam.far = 600.0f;
    // The first placement uses 52 degrees. apply() then works out the pitch for distance 46, 42 +
    // 18 * 32 / 96 = 48 degrees, for the next call to use.
    apply();
}

float CameraRig::clamp_dist(float d) const {
    return std::clamp(d, min_dist(), MAX_DIST);
}

void CameraRig::set_photo(bool on) {
    photo_ = on;
    dist_goal_ = clamp_dist(dist_goal_);
}

void CameraRig::apply() {
    const glm::vec3 off{std::sin(yaw) * std::cos(pitch), std::sin(pitch),
                        std::cos(yaw) * std::cos(pitch)};
    cam.position = position + off * distance;
    cam.look_at(position);
    if (!photo_) {
        // After photo mode the distance may still be gliding up from below MIN_DIST; the max keeps
        // the pitch from dropping under 42 degrees meanwhile.
        pitch =
            (42.0f + 18.0f * (std::max(distance, MIN_DIST) - MIN_DIST) / (MAX_DIST - MIN_DIST)) *
            DEG;
        return;
    }
    // Close by the camera looks along the street, far off it looks down as in play; the eye
    // stays above the ground.
    const float f =
        std::clamp((distance - PHOTO_MIN_DIST) / (MAX_DIST - PHOTO_MIN_DIST), 0.0f, 1.0f);
    // The eye is distance * sin(pitch) above the ground, so this is the lowest pitch that keeps it
    // at PHOTO_EYE. At distance 2.5 it is about 13.9 degrees and wins over the curve's 6.
    const float eye = std::asin(std::min(1.0f, PHOTO_EYE / std::max(distance, PHOTO_EYE)));
    pitch = std::max((6.0f + 54.0f * std::sqrt(f)) * DEG, eye);
}

void CameraRig::update(float dt, const RigKeys& keys) {
    if (!active) return;
    glm::vec2 mv{0.0f};
    if (keys.forward) mv.y -= 1.0f;
    if (keys.back) mv.y += 1.0f;
    if (keys.left) mv.x -= 1.0f;
    if (keys.right) mv.x += 1.0f;
    if (keys.turn_left) yaw_goal_ -= TURN_SPEED * dt;
    if (keys.turn_right) yaw_goal_ += TURN_SPEED * dt;
    if (keys.zoom_in) dist_goal_ = clamp_dist(dist_goal_ * (1.0f - dt));
    if (keys.zoom_out) dist_goal_ = clamp_dist(dist_goal_ * (1.0f + dt));

    // Opposite keys cancel to zero, and normalizing a zero vector would put NaN into the goal.
    if (mv != glm::vec2(0.0f)) {
        // Scaled by distance, so the ground passes at a similar pace on screen whether near or
        // far.
        const float speed = distance * PAN_SPEED * dt;
        const glm::vec3 fwd{-std::sin(yaw), 0.0f, -std::cos(yaw)};
        const glm::vec3 right{std::cos(yaw), 0.0f, -std::sin(yaw)};
        const glm::vec3 dir = right * mv.x - fwd * mv.y;
        target_goal_ += glm::normalize(dir) * speed * glm::length(mv);
    }
    clamp_goal();

    // The exponential makes the glide independent of the frame rate and never overshoots, as k
    // stays below 1. At 60 frames a second k is about 0.18.
    const float k = 1.0f - std::exp(-SMOOTH * dt);
    yaw += arc(yaw, yaw_goal_) * k;
    distance += (dist_goal_ - distance) * k;
    position += (target_goal_ - position) * k;
    apply();
    // Shake through the picture offsets, so picking and the rig stay put.
    if (shake_left_ > 0.0f) {
        shake_left_ -= dt;
        const float a = shake_strength();
        cam.h_offset = static_cast<float>(shake_rng_.uniform(-a, a));
        cam.v_offset = static_cast<float>(shake_rng_.uniform(-a, a));
    } else if (cam.h_offset != 0.0f || cam.v_offset != 0.0f) {
        cam.h_offset = cam.v_offset = 0.0f;
    }
}

float CameraRig::shake_strength() const {
    // Full strength until the last second, which fades it out.
    return shake_amp_ * std::clamp(shake_left_, 0.0f, 1.0f);
}

void CameraRig::clamp_goal() {
    // The bounds are flat, so their y components hold the z range.
    target_goal_.x = std::clamp(target_goal_.x, bounds.min.x, bounds.min.x + bounds.size.x);
    target_goal_.z = std::clamp(target_goal_.z, bounds.min.y, bounds.min.y + bounds.size.y);
    target_goal_.y = 0.0f;
}

std::optional<glm::vec3> CameraRig::screen_to_ground(const glm::vec2& px) const {
    if (screen.x <= 0.0f || screen.y <= 0.0f) return std::nullopt;
    glm::vec3 o, d;
    cam.ray(px / screen, screen.x / screen.y, o, d);
    // A level ray never meets the ground, and a negative t below means the ground lies behind the
    // ray, as when the pointer is on the sky.
    if (std::abs(d.y) < 0.0001f) return std::nullopt;
    const float t = -o.y / d.y;
    if (t < 0.0f) return std::nullopt;
    return glm::vec3(o.x + d.x * t, 0.0f, o.z + d.z * t);
}

std::optional<glm::vec2> CameraRig::world_to_screen(const glm::vec3& p) const {
    if (screen.x <= 0.0f || screen.y <= 0.0f) return std::nullopt;
    const glm::vec4 c = cam.projection(screen.x / screen.y) * cam.view() * glm::vec4(p, 1.0f);
    // Dividing by a negative w would mirror a point behind the camera onto the screen.
    if (c.w <= 0.0f) return std::nullopt;
    const glm::vec2 ndc = glm::vec2(c) / c.w;
    return glm::vec2((ndc.x + 1.0f) * 0.5f * screen.x, (1.0f - ndc.y) * 0.5f * screen.y);
}

void CameraRig::drag(const glm::vec2& from_px, const glm::vec2& to_px) {
    const auto a = screen_to_ground(from_px);
    const auto b = screen_to_ground(to_px);
    if (!a || !b) return;
    glm::vec3 d = *a - *b;
    d.y = 0.0f;
    target_goal_ += d;
    // Moving goal and position together keeps the grabbed ground under the pointer without a
    // glide. Only the goal is clamped, so a drag past the edge slides back in update().
    position += d;
    clamp_goal();
    apply();  // the next drag step measures from where the camera now is
}

void CameraRig::shake(float amplitude, float secs) {
    if (calm) return;
    shake_amp_ = amplitude;
    shake_left_ = std::max(secs, 0.0f);
}

void CameraRig::zoom(float factor) {
    dist_goal_ = clamp_dist(dist_goal_ * factor);
}

void CameraRig::zoom_now(float factor) {
    zoom(factor);
    distance = dist_goal_;
}

void CameraRig::rotate_now(float angle) {
    // Both turn by the same angle, so a glide in progress keeps the arc it had left.
    yaw_goal_ += angle;
    yaw += angle;
}

void CameraRig::focus(const glm::vec3& point, float dist) {
    target_goal_ = {point.x, 0.0f, point.z};
    if (dist > 0.0f) dist_goal_ = clamp_dist(dist);
}

void CameraRig::snap() {
    position = target_goal_;
    distance = dist_goal_;
    yaw = yaw_goal_;
    apply();
}

}  // namespace tevra::world
