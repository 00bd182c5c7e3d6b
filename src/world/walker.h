#pragma once
// Walk mode's figure: a small body with its own eye camera that strolls the road tiles in
// first person, sliding along their edges. Keys walk and turn; on touch screens a stick on
// the left half walks and a drag on the right half looks; a held mouse button looks around
// with the pointer grabbed.
#include <SDL.h>

#include <functional>
#include <glm/glm.hpp>

#include "game/game.h"
#include "models/models.h"
#include "render/camera.h"
#include "world/camera_rig.h"

namespace tevra::world {

class Walker {
  public:
    static constexpr float SPEED = 2.4f;    // world units per second
    static constexpr float TURN = 2.2f;     // key turning, rad per second
    static constexpr float SCALE = 1.5f;    // body and eye height
    static constexpr float EYE = 0.52f;     // eye height before scaling
    static constexpr float STICK = 90.0f;   // stick radius, pixels
    static constexpr float LOOK = 0.006f;   // rad per pixel of look drag
    static constexpr float MARGIN = 0.25f;  // how far inside the roads the walker keeps
    static constexpr float MIN_PITCH = -1.25f, MAX_PITCH = 0.6f;

    // The body hangs under `parent` until the walker goes.
    Walker(const Game& game, models::ModelKit& kit, render::Node& parent);
    ~Walker();
    Walker(const Walker&) = delete;
    Walker& operator=(const Walker&) = delete;

    render::Camera cam;  // the eye
    float yaw = 0.0f;    // 0 faces north (-z)
    float pitch = -0.15f;
    glm::vec2 move_input{0.0f};  // the stick: x right, y forward, length at most 1
    bool walking = false;
    glm::vec3 position{0.0f};           // the feet
    glm::vec2 screen{1280.0f, 720.0f};  // window size in pixels, for the halves and the stick
    // True while a HUD text field has the keyboard: keys then type instead of walking.
    std::function<bool()> text_focus;

    // Stands on the road tile nearest to `near`, facing along the road; false without roads.
    bool start(const glm::vec3& near);
    // One input event (Escape never comes here).
    void handle(const SDL_Event& e);
    // One frame with the keys held (W/S/A/D walk, Q/E and the side arrows turn).
    void update(float dt, const RigKeys& keys);
    RigKeys read_keys() const { return held_keys(KeyMode::Walk, text_focus); }
    // Whether the tile under a world point is a road.
    bool on_road(const glm::vec3& p) const;
    // Turns the view by a pixel motion: right turns right, up looks up.
    void look(glm::vec2 rel);
    // Whether a touch screen is there (the stick is drawn and the hint speaks of it).
    static bool touch();

    glm::vec3 forward() const;
    glm::vec3 right() const;
    // The stick: its base (the finger's origin while held, else the bottom-left corner) and
    // its knob.
    bool stick_held() const { return stick_finger_ != NO_FINGER; }
    glm::vec2 stick_base() const;
    glm::vec2 knob() const { return stick_held() ? knob_ : stick_base(); }
    bool looking_by_finger() const { return look_finger_ != NO_FINGER; }
    bool mouse_look() const { return mouse_look_; }
    float phase() const { return phase_; }
    const render::Node& body() const { return *body_; }
    const render::Node& arms() const { return *arms_; }

  private:
    static constexpr SDL_FingerID NO_FINGER = -1;
    const Game& game_;
    render::Node* body_ = nullptr;  // under the scene: torso and legs
    render::Node* arms_ = nullptr;  // under the scene, following the eye
    render::Node* legs_[2] = {nullptr, nullptr};
    render::Node* arm_[2] = {nullptr, nullptr};
    float phase_ = 0.0f;
    SDL_FingerID stick_finger_ = NO_FINGER, look_finger_ = NO_FINGER;
    glm::vec2 origin_{0.0f}, knob_{0.0f}, look_at_{0.0f};
    bool mouse_look_ = false;

    void build(models::ModelKit& kit);
    void on_finger(const SDL_TouchFingerEvent& f, Uint32 type);
    void set_mouse_look(bool on);
    float step(glm::vec3 s);
    void place_camera();
    void animate();
};

}  // namespace tevra::world
