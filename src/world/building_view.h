#pragma once
// The 3D presence of one building: its model (by upgrade level, or by wall shape for walls), a
// construction site while it is built, the signs that tell the player what it needs (coin, "!",
// a coloured tag, a countdown), the picking box taps hit, the area brush's glow, the Desokupa
// crew, smoke after a disaster, and the pop and dust animations. It decides everything from
// Game's state and never changes it.
#include <functional>
#include <optional>
#include <string>

#include "data/catalog.h"
#include "game/game.h"
#include "models/library.h"
#include "render/material.h"
#include "render/node.h"
#include "world/signs.h"

namespace tevra {
class Director;
}

namespace tevra::world {

// What every view reads: the rules, the models, the director's events and the scene's log.
// Also the meshes and materials all views share.
struct ViewContext {
    ViewContext(const Game& game, models::ModelLibrary& models);
    const Game& game;
    models::ModelLibrary& models;
    const Director* director = nullptr;
    std::function<void(const std::string&)> log;
    unsigned seeds = 1;  // particle seeds, one per emitter made
    // The camera's pitch (radians), kept by the scene: signs stack by how they look from it.
    float pitch = 0.8378f;  // the start camera's 48 degrees

    render::MeshPtr coin, smoke_ball, dust_ball;
    render::MaterialPtr smoke, dust, glow;
};

class BuildingView final : public render::Node {
  public:
    explicit BuildingView(ViewContext& ctx);

    int uid = 0;
    std::string id;
    render::Node* model = nullptr;
    render::Node* site = nullptr;
    float height = 2.0f;      // model height, at least 1.0
    bool show_timer = false;  // the building is selected: its countdown shows anyway

    // The signs (always there, hidden until needed) and the pieces made on first use.
    render::Node* coin = nullptr;
    render::Node* alert = nullptr;
    render::Node* tag = nullptr;
    render::Node* timer = nullptr;
    render::Node* smoke = nullptr;
    render::Node* crew = nullptr;
    render::Node* banner = nullptr;  // the firm's name held up over the crew
    render::Node* glow = nullptr;

    void setup(const Building& b);
    // Position on the footprint and the yaw of the model and its companions.
    void place(const Building& b);
    void refresh(bool force = false);
    void highlight(bool on);
    // Squash and stretch of the model; with dust, a puff as well.
    void pop(bool dust = false);
    // A dust burst over the footprint.
    void puff();
    // Puts the shown signs at their heights, stacked apart for the camera's pitch.
    void place_signs();

    // Nothing until the first refresh has read the building.
    std::optional<BuildingState> state() const { return _state; }
    int up_shown() const { return _up; }
    int mask_shown() const { return _mask; }
    bool popping() const { return pop_t_ >= 0.0f; }

  private:
    ViewContext& ctx_;
    int _up = -1;
    int _mask = -1;
    std::optional<BuildingState> _state;
    bool _safe = false;  // signs last decided in safe colours
    float _t = 0.0f;
    float yaw_ = 0.0f;
    float pop_t_ = -1.0f;
    float placed_pitch_ = -1.0f;  // the camera pitch the signs were stacked for
    bool struck_ = false;
    SignKind alert_kind_ = SignKind::Attention, tag_kind_ = SignKind::Trouble;

    const catalog::Item& item() const;
    glm::vec2 footprint() const;  // unrotated catalogue size in world units
    void make_signs();
    // Rank, size and fading of each sign for the state shown and the selection.
    void fit_signs(float top);
    void make_smoke();
    void make_banner(float z);
    void build_model(const Building& b);
    void decide(const Building& b, BuildingState st, const SignFacts& facts, bool force);
    void make_site();
    void remove_site();
    void set_struck(bool on);
    void show_crew(bool on);
    void show_countdown(const Building& b);
    void grow_core(const Building& b);
    void animate(float dt);
    void animate_pop(float dt);
};

}  // namespace tevra::world
