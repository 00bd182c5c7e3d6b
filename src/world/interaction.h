#pragma once
// The player's hands on the city scene: the interaction modes (placing and moving with a
// ghost, painting roads, rivers and walls, signing contracts with the brush, walking), the
// selection, and the pointer, touch and key input the HUD left over (input.cpp). Every change
// goes through Game and every camera move through the rig; the HUD hears of each mode change,
// ghost move and selection through HudLink.
#include <SDL.h>

#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <string>

#include "core/signal.h"
#include "game/game.h"
#include "models/library.h"
#include "render/node.h"
#include "world/camera_rig.h"
#include "world/hud_link.h"
#include "world/input.h"
#include "world/walker.h"

namespace tevra::world {

class BuildingViews;
class Ghost;
class Markers;

// What the modes ask of the scene that owns them.
struct InteractionHooks {
    std::function<void(const std::string&)> log;
    // Collects one building with its sound and floating texts; false when nothing was paid.
    std::function<bool(int)> collect;
    // A rising, fading text at a world point, drawn over everything.
    std::function<void(const glm::vec3&, const std::string&, const glm::vec4&, float)> float_text;
    // The tile grids of the unlocked chunks, shown while placing, moving and painting.
    std::function<void(bool)> show_grids;
    // The Home key: the camera glides back over the town.
    std::function<void()> fly_home;
    // A building was just selected (0: none), to be shown clear of the HUD's panels.
    std::function<void(int)> selected;
    // Walk mode ended: the cars, pedestrians and boats it hid near the eye show again.
    std::function<void()> walk_ended;
};

class Interaction {
  public:
    Interaction(Game& game, models::ModelLibrary& models, render::Scene& scene, CameraRig& rig,
                BuildingViews& views, InteractionHooks hooks);
    ~Interaction();
    Interaction(const Interaction&) = delete;
    Interaction& operator=(const Interaction&) = delete;

    // Pointer, touch and key input the HUD left over: walk mode first, then fingers
    // (two-finger gestures), mouse buttons and motion (taps, drags, painting, the ghost) and
    // the scene's keys, each ending in an operation of Game or a move of the rig.
    void handle_event(const SDL_Event& e);

    Mode mode() const { return mode_; }
    void start_place(const std::string& id);
    void start_move(int uid);
    void start_road(catalog::Paint paint = catalog::Paint::Road);
    void start_area_contract(int idx);
    void apply_area_contract();
    // False (with a toast) when there is no road to walk on.
    bool start_walk();
    void cancel_mode();
    void rotate_ghost();
    // Buys or moves the building the ghost stands for.
    bool confirm_ghost();
    bool ghost_valid() const;

    // The selected building's uid, 0 for none.
    int selected() const { return selected_; }
    void select(int uid);
    // The selected building changed in the game: its marker and its info panel follow.
    void selection_changed();
    // The tile under a screen point; may lie off the map.
    std::optional<Tile> screen_tile(const glm::vec2& px) const;
    // The building under a screen point, 0 for none.
    int pick_building(const glm::vec2& px) const;

    catalog::Paint paint = catalog::Paint::Road;  // what ROAD mode paints
    bool road_erase = false;  // ROAD mode erases instead (the HUD's erase button)
    bool photo = false;       // photo mode: taps only steer the camera
    // The HUD the modes report to; a do-nothing default until one is attached.
    HudLink* hud = &no_hud_;

    // What the ghost stands for: item, top-left tile, rotation 0-3, the building moved.
    const std::string& ghost_id() const { return ghost_id_; }
    Tile ghost_tile() const { return {ghost_x_, ghost_z_}; }
    int ghost_rot() const { return ghost_rot_; }
    int move_uid() const { return move_uid_; }
    const Ghost* ghost() const { return ghost_.get(); }
    // The contract the brush signs and the brush's centre tile.
    int area_contract() const { return area_contract_; }
    Tile area_center() const { return area_center_; }
    const Markers& markers() const { return *markers_; }
    const PointerInput& input() const { return input_; }
    // The walk-mode figure, there only while walking.
    Walker* walker() { return walker_.get(); }
    const Walker* walker() const { return walker_.get(); }

  private:
    HudLink no_hud_;
    Game& game_;
    models::ModelLibrary& models_;
    render::Scene& scene_;
    CameraRig& rig_;
    BuildingViews& views_;
    InteractionHooks hooks_;

    Mode mode_ = Mode::None;
    int selected_ = 0;
    std::unique_ptr<Markers> markers_;
    std::unique_ptr<Ghost> ghost_;  // PLACE and MOVE only
    std::string ghost_id_;
    int ghost_x_ = 0, ghost_z_ = 0, ghost_rot_ = 0;
    int move_uid_ = 0;
    int area_contract_ = 0;
    Tile area_center_{0, 0};
    PointerInput input_;
    std::unique_ptr<Walker> walker_;  // WALK only

    void log(const std::string& s) const;
    void set_mode(Mode m);
    void make_ghost(const std::string& id);
    void centre_ghost(Tile t);
    void update_ghost();
    void centre_brush(Tile t);
    void highlight_area(bool on);
    void place_selection_marker();
    Tile middle_tile(Tile fallback) const;
    Tile place_start() const;
    void road_at(Tile t);
    void paint_line(Tile from, Tile to);
    void tap(glm::vec2 px, bool touch);
    void tap_building(int uid);
    void stop_walk();
    void on_key(const SDL_KeyboardEvent& k);
    void on_finger(const SDL_TouchFingerEvent& f, Uint32 type);
    void on_button(const SDL_MouseButtonEvent& b, bool down);
    void on_left(glm::vec2 px, bool down, bool touch);
    void on_motion(const SDL_MouseMotionEvent& m);
    void on_drag(glm::vec2 px);
};

}  // namespace tevra::world
