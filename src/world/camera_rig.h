#pragma once
// The player's orbit camera: circles a ground point at a yaw, pitch and distance and glides
// toward goal values every frame; drags and immediate turns move it at once.
#include <SDL.h>

#include <functional>
#include <glm/glm.hpp>
#include <optional>

#include "core/random.h"
#include "render/camera.h"
#include "world/key_map.h"

namespace tevra::world {

// Ground rectangle in x-z the rig's point must stay in.
struct Bounds {
    glm::vec2 min{0.0f}, size{96.0f};
};

class CameraRig {
  public:
    static constexpr float MIN_DIST = 14.0f;
    static constexpr float MAX_DIST = 110.0f;
    // Photo mode: down to street level, the eye never lower than PHOTO_EYE over the ground.
    static constexpr float PHOTO_MIN_DIST = 2.5f, PHOTO_EYE = 0.6f;

    CameraRig();

    float yaw;
    float pitch;
    float distance;
    Bounds bounds;
    glm::vec3 position{0.0f};
    render::Camera cam;
    bool active = true;  // off in walk mode: the scene moves the rig itself
    bool calm = false;   // the player asked for less motion: the picture never shakes

    // Photo mode lets the camera down to street level; leaving it returns to the play limits.
    void set_photo(bool on);
    bool photo() const { return photo_; }
    float min_dist() const { return photo_ ? PHOTO_MIN_DIST : MIN_DIST; }
    // True while a HUD text field has the keyboard: keys then type instead of steering.
    std::function<bool()> text_focus;

    // One frame: keys, goals clamped, smoothing, camera placement.
    void update(float dt, const RigKeys& keys);
    // Reads the held keys from SDL (nothing while a text field has focus).
    RigKeys read_keys() const { return held_keys(KeyMode::Camera, text_focus); }

    // Screen point in pixels of a picture of `screen` size -> ground point (y = 0).
    std::optional<glm::vec3> screen_to_ground(const glm::vec2& px) const;
    // Where a world point shows on the screen, in pixels; none behind the camera.
    std::optional<glm::vec2> world_to_screen(const glm::vec3& p) const;
    void drag(const glm::vec2& from_px, const glm::vec2& to_px);
    void zoom(float factor);
    void zoom_now(float factor);
    void rotate_now(float angle);
    void focus(const glm::vec3& point, float dist = -1.0f);
    void snap();
    // Shakes the picture (not the rig) with this amplitude in world units for secs seconds,
    // replacing any shake in progress; the last second fades it out.
    void shake(float amplitude, float secs);
    float shake_amplitude() const { return shake_amp_; }
    // How far the picture may be thrown this frame (0 once the shake is over).
    float shake_strength() const;
    // Places the camera from yaw, pitch and distance, then recomputes the pitch.
    void apply();

    // Size in pixels of the picture the camera fills (for screen_to_ground).
    glm::vec2 screen{1280.0f, 720.0f};

    float yaw_goal() const { return yaw_goal_; }
    float dist_goal() const { return dist_goal_; }
    glm::vec3 target_goal() const { return target_goal_; }

  private:
    float yaw_goal_, dist_goal_;
    glm::vec3 target_goal_{0.0f};
    float shake_amp_ = 0.0f, shake_left_ = 0.0f;
    bool photo_ = false;
    float clamp_dist(float d) const;
    Random shake_rng_{17};  // a fresh throw of the picture every frame

    void clamp_goal();
};

}  // namespace tevra::world
