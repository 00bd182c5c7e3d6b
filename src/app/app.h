#pragma once
// The game program: owns the long-lived parts in start order and runs the frame loop.
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/frame_pacer.h"
#include "app/loading_cover.h"
#include "app/window.h"
#include "cloud/cloud.h"
#include "core/audio.h"
#include "core/clock.h"
#include "core/signal.h"
#include "crash_log/crash_log.h"
#include "director/director.h"
#include "game/game.h"
#include "models/library.h"
#include "platform/sdl_platform.h"
#include "render/renderer.h"
#include "ui/hud.h"
#include "ui/toolkit.h"
#include "world/city.h"

namespace tevra {

// SDL's event and timer parts for the life of the program; video comes and goes with the window.
class SdlRuntime {
  public:
    SdlRuntime();
    ~SdlRuntime();
    SdlRuntime(const SdlRuntime&) = delete;
    SdlRuntime& operator=(const SdlRuntime&) = delete;
};

// What a test or a tool chooses instead of the machine's own: the clock, the sound device,
// the web, the data and asset directories, the window size and the random seeds.
struct AppOptions {
    const Clock* clock = nullptr;       // none: the system clock
    Audio* audio = nullptr;             // none: OpenAL, or silence without a device
    Http* http = nullptr;               // none: the platform's own (live weather and the cloud)
    std::string data_dir;               // "": the user's data directory
    std::string pictures_dir;           // "": the user's pictures folder, for photos
    std::string asset_dir;              // "": found beside the binary
    int width = 1280, height = 720;     // window size in points
    std::optional<std::uint64_t> seed;  // Game's and Director's random sources; entropy when empty
};

class App {
  public:
    static constexpr double MAX_FRAME_SECS = 1.0;   // longer stalls count as one second
    static constexpr double IDLE_TICK_SECS = 0.05;  // 20 Hz headless

    // Starts everything: assets, display, audio, then the singletons in their start order.
    explicit App(AppOptions options = {});
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // Runs until the window closes or a quit signal arrives, saves, and gives the exit status:
    // 1 when the last changes could not be saved.
    int run();
    // One pass of the loop: events, then a frame of the elapsed time. False once closing.
    // The web build calls it from the browser's animation frame instead of run().
    bool step();
    // What run() does after its last pass: saves and sends the last upload. False when the
    // session's changes could not be written (the reason is logged and printed).
    bool finish();
    // The browser hid the page (another tab, closing it): save now, it may not come back.
    void page_hidden();

    // One step of the loop: the rules and the world advance by dt, then the picture is drawn.
    void frame(double dt);
    // Lifecycle and input events; the HUD, then the scene take their share here.
    void handle_event(const SDL_Event& e);
    // Hands every queued SDL event to handle_event.
    void poll_events();

    bool headless() const { return !window_; }
    bool quitting() const { return quit_; }
    Game& game() { return *game_; }
    Director& director() { return *director_; }
    // The city scene; none when headless.
    const world::City* city() const { return city_.get(); }
    world::City* city() { return city_.get(); }
    // The HUD's toolkit; none when headless.
    ui::Toolkit* ui() { return ui_.get(); }
    Cloud& cloud() { return *cloud_; }
    const Audio& audio() const { return *audio_; }
    SDL_Window* window() const { return window_ ? window_->sdl() : nullptr; }
    // The HUD over the city; none when headless or without fonts.
    ui::Hud* hud() { return hud_.get(); }
    // Rebuilds the city scene and its HUD at the start of the next frame (a cloud load, a
    // language change, a new game); the singletons keep running.
    void restart_city() { restart_ = true; }
    const SdlPlatform& platform() const { return platform_; }
    const CrashLog& session_log() const { return *crash_log_; }
    // The figures of the session log's status line, read when it asks.
    RunFacts run_facts() const;

  private:
    void start_session_log();
    void log(const std::string& text);
    std::unique_ptr<Audio> open_audio();
    void handle_window_event(const SDL_WindowEvent& e);
    // Close, pause and loss of focus save at once what changed.
    void close_requested();
    // Leaves without another save attempt (the player chose to, knowing it failed).
    void quit_anyway();
    void paused();
    void resumed();
    void focus_lost();
    void low_memory();
    bool drawing() const { return window_ && !paused_ && !minimised_; }
    void render();
    void lay_out_hud();
    void draw_hud();
    void make_city();
    void make_hud();
    void rebuild_city();
    // Where photos go: the pictures folder's "Tevra", or "" for the data directory.
    const std::string& photo_dir();

    SdlRuntime sdl_;
    AppOptions options_;
    SystemClock system_clock_;
    const Clock& clock_;
    SdlPlatform platform_;
    int safe_check_ = 0;  // frames until the safe area is read again
    // The display opens first so that the session log's header and Game's start know whether
    // the run is headless and on which graphics adapter.
    std::unique_ptr<Window> window_;  // none when headless
    // First of the singletons, so it sees everything else start (and stop).
    std::unique_ptr<CrashLog> crash_log_;
    Connection sdl_log_route_;
    std::unique_ptr<Audio> own_audio_;
    Audio* audio_ = nullptr;
    std::unique_ptr<Game> game_;
    // One web client for the forecast (and the cloud client), polled once per frame.
    std::unique_ptr<Http> own_http_;
    Http* http_ = nullptr;
    std::unique_ptr<Director> director_;
    std::unique_ptr<CredentialStore> secrets_;  // the cloud PIN
    std::unique_ptr<Cloud> cloud_;
    std::unique_ptr<render::Renderer> renderer_;  // none when headless or without shaders
    std::unique_ptr<models::ModelLibrary> models_;
    std::unique_ptr<world::City> city_;  // none when headless
    std::unique_ptr<ui::Toolkit> ui_;    // the HUD's frame; none when headless
    world::HudLink no_hud_;              // what the scene talks to while its HUD is rebuilt
    std::unique_ptr<ui::Hud> hud_;       // dies before the scene and the toolkit
    bool restart_ = false;
    std::optional<std::string> photo_dir_;
    ui::Screen next_screen_ = ui::Screen::None;  // what a rebuilt HUD opens first
    LoadingCover cover_;
    FramePacer pacer_{false, 0};  // set for the window once it is open
    double frame_dt_ = 0.0;
    Uint64 last_step_ = 0;  // performance counter at the start of the last pass
    double step_interval_ = 0.0, step_spent_ = 0.0;  // of the last pass, for the pacer
    int draw_calls_ = 0;                             // of the city's last frame, shadows included
    long long triangles_ = 0;                        // likewise
    // The city scene, renderer and HUD come last and are rebuilt on a language change or a new
    // game.

    bool log_hooked_ = false;  // the session log listens to Game from the end of the first frame
    bool quit_ = false;
    bool paused_ = false;  // sent to the background: the rules run, nothing is drawn
    bool minimised_ = false;
};

}  // namespace tevra
