#pragma once
// The player harness: the real game off-screen (SDL_VIDEODRIVER=offscreen) on a manual clock,
// in a fresh data directory, with the outside internet answered "offline" and every sound
// recorded. It plays through real SDL events at real screen positions (pushed onto SDL's
// queue and handed to App::handle_event), so the HUD's hit-testing and consuming and the
// scene's tap-versus-drag rules all run. Every event is followed by one frame, as a player's
// hand never moves faster than the screen.
//
//   Player p;                      // a new game
//   ASSERT_TRUE(p.start());        // frames until the loading cover has gone
//   p.wait(60);                    // the clock and the frames move on a minute
//   p.tap_building(uid);           // a mouse click on its picking box
//   p.press("Construir");          // a HUD button by its visible label
//   p.picture("/tmp/step.png");
#include <SDL.h>

#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/app.h"
#include "core/audio.h"
#include "core/clock.h"
#include "core/http.h"
#include "game/tile.h"
#include "render/texture_image.h"

namespace tevra::testkit {

// Every effect counts as loaded; plays are remembered by name.
class RecordingSpeaker final : public Audio {
  public:
    std::vector<std::string> plays;

    bool load_effect(const std::string&, const std::string&) override { return true; }
    bool has_effect(const std::string&) const override { return true; }
    bool player_busy(int) const override { return false; }
    void play_on(int, const std::string& name, float) override { plays.push_back(name); }
    bool load_music(const std::string&, float) override { return true; }
    bool has_music() const override { return true; }
    bool music_playing() const override { return music_; }
    void start_music() override { music_ = true; }
    void stop_music() override { music_ = false; }

  private:
    bool music_ = false;
};

// The outside internet, switched off: every request fails at once.
class OfflineHttp final : public Http {
  public:
    int requests = 0;
    void request(const HttpRequest&, Callback done) override;
    void poll() override {}
    int in_flight() const override { return 0; }
};

// The outside internet switched off, except for one origin (a cloud server on loopback),
// which is reached over real HTTP.
class LoopbackHttp final : public Http {
  public:
    explicit LoopbackHttp(std::string origin);
    ~LoopbackHttp() override;
    void request(const HttpRequest& req, Callback done) override;
    void poll() override;
    int in_flight() const override;

  private:
    std::string origin_;
    OfflineHttp offline_;
    std::unique_ptr<Http> real_;
};

struct PlayerOptions {
    int width = 1280, height = 720;
    // A cloud endpoint on loopback ("http://127.0.0.1:PORT/cloud.php"), named in the data
    // directory's device.cfg before the game starts and reached for real; empty keeps the
    // whole internet offline.
    std::string cloud_url = "";
    // Morning of a game day, so pictures are taken in daylight.
    double start_time = 1'699'999'210.0;
    std::uint64_t seed = 7;
    // A data directory kept after the player ends, so a later player starts the same game
    // again; empty: a fresh one, removed at the end.
    std::string data_dir = "";
};

class Player {
  public:
    static constexpr double FRAME = 1.0 / 60.0;
    static constexpr int PRESS_WAIT_FRAMES = 30;

    explicit Player(PlayerOptions o = {});
    ~Player();
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    App& app() { return *app_; }
    Game& game() { return app_->game(); }
    world::City& city() { return *app_->city(); }
    ui::Hud& hud() { return *app_->hud(); }
    ManualClock& clock() { return clock_; }
    const std::string& data_dir() const { return dir_; }
    std::string save_path() const { return dir_ + "/tevra.json"; }

    // ---- Time ---------------------------------------------------------------------------
    // Frames (the clock moves with them) until the loading cover goes; false if it never does.
    bool start(int max_frames = 600);
    // Closes a new game's welcome dialogs (tutorial, daily reward, cloud account) unread,
    // for journeys about something else.
    void skip_welcome();
    void frame(double dt = FRAME);
    void frames(int n, double dt = FRAME);
    // The clock and the frame loop move on by secs, one frame per step.
    void wait(double secs, double step = 0.25);
    // Frames (a little real time between them, for a server on another thread) until `done`
    // holds or `real_secs` of real time have passed; false on timeout.
    bool wait_for(const std::function<bool()>& done, double real_secs = 10.0);

    // ---- Mouse (window points) ----------------------------------------------------------
    void mouse_move(glm::vec2 at);
    void mouse_down(glm::vec2 at, int button = SDL_BUTTON_LEFT);
    void mouse_up(glm::vec2 at, int button = SDL_BUTTON_LEFT);
    void click(glm::vec2 at, int button = SDL_BUTTON_LEFT);
    // Press at `from`, move in `steps` equal steps to `to`, release there.
    void drag(glm::vec2 from, glm::vec2 to, int button = SDL_BUTTON_LEFT, int steps = 8);
    void wheel(int notches);  // positive: away from the player (zoom in)

    // ---- Touch (window points; SDL's emulated mouse copies of the first finger too) ------
    void finger_down(int finger, glm::vec2 at);
    void finger_move(int finger, glm::vec2 at);
    void finger_up(int finger, glm::vec2 at);
    void touch(glm::vec2 at);  // a one-finger tap
    void touch_drag(glm::vec2 from, glm::vec2 to, int steps = 8);
    // Two fingers `from_gap` apart around `centre` move to `to_gap` apart, then lift.
    void pinch(glm::vec2 centre, float from_gap, float to_gap, int steps = 8);

    // ---- Keys -----------------------------------------------------------------------------
    void key(SDL_Keycode k);
    void key_down(SDL_Keycode k, bool repeat = false);
    void key_up(SDL_Keycode k);

    // ---- Where things are on the screen ---------------------------------------------------
    glm::vec2 screen_size() const;
    // A world point on the screen; none behind the camera.
    std::optional<glm::vec2> screen_of(glm::vec3 world) const;
    glm::vec2 tile_px(Tile t) const;
    // The middle of the building's picking box (its footprint's tile when it has no view).
    glm::vec2 building_px(int uid) const;
    void tap_tile(Tile t, bool by_touch = false);
    void tap_building(int uid, bool by_touch = false);

    // ---- The HUD --------------------------------------------------------------------------
    // A control drawn in the last frame whose visible label is `label`; null when none.
    const ui::Toolkit::Control* control(const std::string& label) const;
    // Centre of that control in window points.
    std::optional<glm::vec2> control_px(const std::string& label) const;
    // Clicks (or touches) the control, waiting up to half a second for it to show; false when
    // it never does.
    bool press(const std::string& label, bool by_touch = false);
    // Clicks the button of the visible dialog that reads `label` (a panel under the dialog
    // may show a button of the same name), once the dialog has faded in; false when none.
    bool press_dialog(const std::string& label);
    std::vector<std::string> labels() const;

    // ---- Sounds and pictures --------------------------------------------------------------
    int plays(const std::string& sound) const;
    void clear_sounds() { speaker_.plays.clear(); }
    const std::vector<std::string>& sounds() const { return speaker_.plays; }
    // The last frame as the player saw it.
    render::Image screenshot() const;
    bool picture(const std::string& png_path) const;

  private:
    void make_current() const;
    void send(SDL_Event e);
    SDL_Event mouse_button(glm::vec2 at, int button, bool down, bool emulated) const;
    SDL_Event mouse_motion(glm::vec2 at, glm::vec2 rel, bool emulated) const;
    SDL_Event finger(Uint32 type, int finger, glm::vec2 at, glm::vec2 rel) const;

    std::string dir_;
    bool own_dir_ = true;
    ManualClock clock_;
    RecordingSpeaker speaker_;
    OfflineHttp http_;
    std::unique_ptr<LoopbackHttp> loopback_;
    std::unique_ptr<App> app_;
    glm::vec2 mouse_{0.0f};
    std::vector<std::pair<int, glm::vec2>> fingers_;  // fingers down, in the order they landed
    int emulated_finger_ = -1;                        // the finger SDL copies as a mouse
    std::uint32_t window_id_ = 0;
    SDL_GLContext gl_ = nullptr;  // the game's context, current whenever this player acts
};

// The uid of the first building of item `id` (0 when there is none).
int first_of(const Game& g, const std::string& id);

// A free spot for a cottage beside a street that reaches the town hall.
std::optional<Tile> cottage_spot(const Game& g);

}  // namespace tevra::testkit
