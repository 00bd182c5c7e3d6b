#pragma once
// The settings behind "Menú": language, sound, day and night, graphics quality, full screen,
// the cloud account, the debug panel in debug builds, a copy of the session log, a short help
// and a new game. Its controls act in place, without closing it.
#include <string>

namespace tevra::ui {

class Hud;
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

    explicit SettingsScreen(Hud& hud) : hud_(hud) {}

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
    Hud& hud_;
};

}  // namespace tevra::ui
