/*
 * Feeds hand-made SDL events into the city's interaction object and records what that object
 * reports back to its HUD. The gestures are built in layers: click, drag and touch use motion,
 * button and finger, and these end in send, which calls handle_event directly without passing
 * through SDL's event queue. button and motion share the last mouse position, from which the next
 * relative motion is worked out. The recorder is attached before a test body runs and is replaced
 * by a plain HudLink after it.
 */
#pragma once
// The city scene fed with SDL events as the HUD passes them on, and a HUD that records what
// the scene tells it.
#include <SDL.h>

#include <optional>
#include <vector>

#include "town_fixture.h"
#include "world/markers.h"

namespace tevra::world {

// Calls with an argument are kept in call order, so a test can check both how often they came and
// with what; for calls without one a counter is enough.
struct RecordingHud final : HudLink {
    int modes = 0, info_calls = 0, refreshes = 0, closes = 0, shops = 0, timers = 0;
    std::vector<bool> ghost_moves;
    std::vector<int> shown;
    std::vector<Tile> chunks;
    std::vector<AreaSigning> signed_areas;
    std::vector<std::string> toasts;
    void on_mode_changed() override { ++modes; }
    void on_ghost_moved(bool ok) override { ghost_moves.push_back(ok); }
    void show_info(int uid) override { shown.push_back(uid); }
    void refresh_info() override { ++refreshes; }
    void close_panels() override { ++closes; }
    void toggle_shop() override { ++shops; }
    void toggle_timers() override { ++timers; }
    void ask_chunk(Tile c) override { chunks.push_back(c); }
    void on_area_signed(const AreaSigning& r) override { signed_areas.push_back(r); }
    void toast(const std::string& t) override { toasts.push_back(t); }
};

class InteractionTest : public TownTest {
  protected:
    RecordingHud hud;
    void SetUp() override { city.interaction().hud = &hud; }
    void TearDown() override { city.interaction().hud = &no_hud; }

    // A world point on the screen.
    glm::vec2 px(glm::vec3 p) const { return city.rig.world_to_screen(p).value_or(glm::vec2(-1)); }
    // Half a tile is added to reach the tile's centre; its corner would lie on the border with the
    // neighbours.
    glm::vec2 tile_px(Tile t) const { return px({(t.x + 0.5f) * TILE, 0.0f, (t.z + 0.5f) * TILE}); }
    // Aims at half the view's height, at the body of the building rather than the ground before
    // it. An unknown uid gives (-1, -1), as px does for a point without a screen position.
    glm::vec2 building_px(int uid) const {
        const BuildingView* v = city.views().view(uid);
        return v ? px(v->position + glm::vec3(0, v->height * 0.5f, 0)) : glm::vec2(-1.0f);
    }

    void send(const SDL_Event& e) { city.interaction().handle_event(e); }
    void button(glm::vec2 at, bool down, int b = SDL_BUTTON_LEFT, bool touch = false) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = static_cast<Uint8>(b);
        e.button.which = touch ? SDL_TOUCH_MOUSEID : 0;
        e.button.x = static_cast<int>(at.x);
        e.button.y = static_cast<int>(at.y);
        send(e);
        mouse_ = at;
    }
    // Relative motion is cut to whole pixels while mouse_ keeps the fraction: from 100.0 to 102.5
    // sends xrel 2.
    void motion(glm::vec2 at, bool touch = false) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.which = touch ? SDL_TOUCH_MOUSEID : 0;
        e.motion.x = static_cast<int>(at.x);
        e.motion.y = static_cast<int>(at.y);
        e.motion.xrel = static_cast<int>(at.x - mouse_.x);
        e.motion.yrel = static_cast<int>(at.y - mouse_.y);
        send(e);
        mouse_ = at;
    }
    void click(glm::vec2 at) {
        motion(at);
        button(at, true);
        button(at, false);
    }
    // A left (or other) button pressed at `from`, moved in steps to `to`, released there.
    void drag(glm::vec2 from, glm::vec2 to, int b = SDL_BUTTON_LEFT, int steps = 6) {
        button(from, true, b);
        // The press has set mouse_ to `from`, so 60 px in six steps arrive as 10 px each.
        for (int i = 1; i <= steps; ++i) motion(from + (to - from) * (float(i) / float(steps)));
        button(to, false, b);
    }
    // A finger event with SDL's mouse copy first when it is the emulated finger.
    void finger(Uint32 type, SDL_FingerID id, glm::vec2 at, bool emulated) {
        if (emulated) {
            if (type == SDL_FINGERMOTION) motion(at, true);
            if (type == SDL_FINGERDOWN) {
                motion(at, true);
                button(at, true, SDL_BUTTON_LEFT, true);
            }
            if (type == SDL_FINGERUP) button(at, false, SDL_BUTTON_LEFT, true);
        }
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = id;
        // SDL gives finger positions as fractions of the window, so x 640 on a 1280 px wide screen
        // becomes 0.5.
        e.tfinger.x = at.x / city.rig.screen.x;
        e.tfinger.y = at.y / city.rig.screen.y;
        send(e);
    }
    void touch(glm::vec2 at) {
        finger(SDL_FINGERDOWN, 0, at, true);
        finger(SDL_FINGERUP, 0, at, true);
    }
    void key(SDL_Keycode k) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = k;
        send(e);
    }

    int hall() const { return game->building_at({ORIGIN.x + 22, ORIGIN.z + 18}); }
    int first_house() const { return game->building_at({ORIGIN.x + 20, ORIGIN.z + 23}); }

    HudLink no_hud;
    glm::vec2 mouse_{0.0f};
};

}  // namespace tevra::world
