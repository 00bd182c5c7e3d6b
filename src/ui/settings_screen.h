#pragma once
// The settings behind "Menú": language, sound, day and night, graphics quality, full screen,
// the cloud account, the debug panel in debug builds, a copy of the session log, a short help
// and a new game. Its controls act in place, without closing it.
#include <functional>
#include <string>

#include "cloud/cloud.h"
#include "game/game.h"
#include "ui/app_links.h"
#include "ui/screen_host.h"
#include "world/city.h"

namespace tevra::ui {

class Toolkit;

class SettingsScreen {
  public:
    // Languages offered, in order, with their own names (never translated).
    struct Language {
        const char* code;
        const char* name;
    };
    static constexpr Language LANGUAGES[3] = {
        {"es", "Español"}, {"en", "English"}, {"ca", "Català"}};

    // The screens its buttons open: the cloud screen, the debug panel, photo mode.
    struct Opens {
        std::function<void()> cloud, debug, photo;
    };
    SettingsScreen(Game& game, Cloud& cloud, world::City& city, Toolkit& ui, ScreenHost& host,
                   const AppLinks& app, Opens opens)
        : game_(game),
          cloud_(cloud),
          city_(city),
          ui_(ui),
          host_(host),
          app_(app),
          opens_(std::move(opens)) {}

    void show();
    // Switches the game's language, saves, and rebuilds the scene with the settings open.
    void set_language(const std::string& code);
    void flip_sound();
    void flip_daynight();
    // The next graphics quality (low, medium, high, low...), kept with the device settings.
    void step_quality();
    // The interface size in percent, kept with the device settings.
    void set_ui_size(int percent);
    // "Nueva partida": asks, then starts a new town.
    void ask_new_game();

    // The label of the quality button for a quality (0 low, 1 medium, 2 high).
    static std::string quality_name(int quality);

  private:
    void body(Toolkit& ui);
    // Interface size, volumes, less motion and safe colours (settings_player.cpp).
    void player_rows(Toolkit& ui, float half_w, float full_w);
    Game& game_;
    Cloud& cloud_;
    world::City& city_;
    Toolkit& ui_;
    ScreenHost& host_;
    const AppLinks& app_;
    Opens opens_;
};

}  // namespace tevra::ui
