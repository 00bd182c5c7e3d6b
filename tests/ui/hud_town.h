#pragma once
// A new game in a throwaway data directory with its director, an offline cloud client, the
// city scene and the HUD over it: what the HUD tests and the HUD pictures stand on.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cloud/cloud.h"
#include "core/audio.h"
#include "core/clock.h"
#include "director/director.h"
#include "game/game.h"
#include "models/library.h"
#include "platform/secret_store.h"
#include "render/renderer.h"
#include "ui/hud.h"
#include "ui/toolkit.h"
#include "world/city.h"

namespace tevra::ui {

// The outside internet is unreachable: every request fails at once.
class OfflineHttp final : public Http {
  public:
    void request(const HttpRequest&, Callback done) override {
        HttpResponse r;
        r.result = 7;
        r.error = "offline";
        done(r);
    }
    void poll() override {}
    int in_flight() const override { return 0; }
};

struct HudTownOptions {
    // Changes the new game through its operations before the scene is built on it.
    std::function<void(Game&, ManualClock&)> lay_out;
    std::string locale;  // "" keeps the current translation
    // Draws the shop's pictures and the model viewer; none leaves them out, as headless.
    render::Renderer* renderer = nullptr;
    // Keep the welcome sequence of each new HUD (tutorial, daily reward, cloud welcome);
    // otherwise it is cleared away after the HUD's first frame.
    bool welcome = false;
    // A debug build: the settings offer the debug panel.
    bool debug_build = false;
    // Not a desktop (a phone or a browser), and whether its window may go full screen.
    bool mobile = false;
    bool fullscreen = true;
    // The save file found in the data directory at start; none starts a new game.
    std::string save_text = {};
    // The credentials file found at start.
    std::string credentials_text = {};
    // The account this device is linked to at start ("" for none).
    std::string cloud_id = {};
};

class HudTown {
  public:
    HudTown(Toolkit& ui, HudTownOptions o = {});
    Toolkit& toolkit() { return ui_; }
    ~HudTown();
    HudTown(const HudTown&) = delete;
    HudTown& operator=(const HudTown&) = delete;

    // One frame of the HUD over the scene (drawn into `target` when given, else just laid
    // out and drawn into the current framebuffer); dt advances the clock too.
    void frame(float dt = 1.0f / 60.0f, render::Renderer* r = nullptr,
               const render::Output* target = nullptr);
    void frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) frame(dt);
    }
    // A fresh HUD on the same scene, as a scene restart builds one.
    void rebuild_hud();
    // One save attempt as on a full disk (files may hold a few bytes); its result.
    bool save_on_a_full_disk();

    std::filesystem::path dir;
    ManualClock clock{1'699'999'210.0};  // morning of a game day: pictures in daylight
    SilentAudio audio;
    OfflineHttp http;
    std::unique_ptr<Game> game;
    std::unique_ptr<Director> director;
    std::unique_ptr<FileSecretStore> secrets;
    std::unique_ptr<Cloud> cloud;
    models::ModelLibrary models;
    std::unique_ptr<world::City> city;
    std::unique_ptr<Hud> hud;
    std::vector<std::string> log;
    // The previous run's crash report the HUD is offered ("" for none).
    std::string crash_report;
    int restarts = 0;                   // restarts the HUD asked for
    Screen next_screen = Screen::None;  // what the next HUD opens first
    bool quit = false;
    bool quit_unsaved = false;  // left without saving, the player having agreed

  private:
    Toolkit& ui_;
    render::Renderer* renderer_;
    world::HudLink no_hud_;
    bool welcome_ = false;
    bool mobile_ = false, fullscreen_ = true;
    bool fresh_ = true;  // the HUD has not drawn its first frame yet
};

// `days` of a growing city's history ending at `now` on the game's figures of now, a point
// every quarter of an hour thinned as the game thins them: the statistics screen's pictures
// and benchmark.
void sample_history(Game& g, int days);

}  // namespace tevra::ui
