#pragma once
// The full-screen model viewer: one item in a little world of its own on a green disc, turned
// by dragging (mouse or one finger) and the arrow keys, zoomed by the wheel, a pinch, the
// buttons or the +/- keys, and spinning by itself after a moment without a touch.
#include <SDL.h>

#include <map>
#include <string>

#include "game/game.h"
#include "models/library.h"
#include "render/renderer.h"
#include "render/stage.h"
#include "ui/toolkit.h"

namespace tevra::ui {

class ModelViewer {
  public:
    static constexpr float FOV = 35.0f;
    static constexpr float PITCH_MIN = -0.1f, PITCH_MAX = 1.35f;
    static constexpr float SPIN = 0.4f;        // radians per second
    static constexpr float SPIN_AFTER = 1.5f;  // seconds without a manual move

    ModelViewer(models::ModelLibrary& models, const std::string& id, int up, std::string title);
    ~ModelViewer();
    ModelViewer(const ModelViewer&) = delete;
    ModelViewer& operator=(const ModelViewer&) = delete;

    void update(float dt);
    // Draws the world with `r` (none: no picture, the head row still works) and lays out the
    // viewer over everything. Leaves the framebuffer binding to the caller.
    void draw(Toolkit& ui, render::Renderer* r);
    // Touches, for the pinch (the toolkit turns the first finger into the pointer).
    void watch(const SDL_Event& e, ImVec2 window_points);
    bool closed() const { return closed_; }
    // Closes as "Cerrar" does; the HUD lets it go at its next update.
    void close() { closed_ = true; }

    // The orbit, in radians and world units.
    void zoom(float f);
    void turn(float dx_px, float dy_px);
    float yaw() const { return yaw_; }
    float pitch() const { return pitch_; }
    float dist() const { return dist_; }
    float min_dist() const { return min_dist_; }
    float max_dist() const { return max_dist_; }
    float idle() const { return idle_; }
    bool auto_spin() const { return auto_; }
    void set_auto_spin(bool on) { auto_ = on; }
    const std::string& title() const { return title_; }
    render::Stage& stage() { return stage_; }

  private:
    void apply();
    void pinch(int finger, ImVec2 at);
    // The opening distance for a picture this wide against its height, of which the head row
    // covers `head_share` at the top: the model and its disc fit the area below it.
    void frame(float head_share, float aspect);

    render::Stage stage_;
    std::string title_;
    glm::vec3 centre_{0.0f};
    float yaw_ = 0.6f, pitch_ = 0.45f;
    float dist_ = 10.0f, min_dist_ = 1.0f, max_dist_ = 30.0f;
    float frame_radius_ = 1.0f;  // of the sphere around the centre holding the model and disc
    float disc_radius_ = 1.0f;
    float head_share_ = 0.0f;     // of the picture's height under the head row
    glm::vec2 framed_for_{0.0f};  // head share and aspect of the last framing
    bool zoomed_ = false;         // the player's own distance is kept on a resize
    bool auto_ = true;
    float idle_ = 0.0f;
    bool closed_ = false;
    std::map<SDL_FingerID, ImVec2> touches_;
    ImVec2 drag_at_{0.0f, 0.0f};  // the pointer at the last frame of a drag on the 3D area
    render::RenderTarget target_;
    glm::ivec2 target_size_{0};
};

}  // namespace tevra::ui
