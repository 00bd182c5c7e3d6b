#pragma once
// Photo mode ("Foto" in the settings, the key P): the HUD steps aside for a small panel, the
// camera may go down to street level, the picture's time of day and weather are chosen apart
// from the game's own (its clock, weather and rules go on untouched), and "Guardar" writes the
// view as a PNG in the player's pictures folder (a download in the browser).
#include <optional>
#include <string>

#include "game/game.h"
#include "ui/app_links.h"
#include "ui/screen_host.h"
#include "world/city.h"

namespace tevra::ui {

class Toolkit;

class PhotoMode {
  public:
    // Times of day offered, in hours of the game day's clock.
    static constexpr double HOURS[] = {7.0, 12.0, 19.5, 23.0};

    PhotoMode(Game& game, world::City& city, Toolkit& ui, ScreenHost& host, const AppLinks& app)
        : game_(game), city_(city), ui_(ui), host_(host), app_(app) {}
    ~PhotoMode();
    PhotoMode(const PhotoMode&) = delete;
    PhotoMode& operator=(const PhotoMode&) = delete;

    bool on() const { return on_; }
    void enter();
    void leave();
    void toggle() { on_ ? leave() : enter(); }
    // The time of day (hours, none: the game's) and weather (none: the game's) shown.
    void set_hour(std::optional<double> hour);
    void set_weather(std::optional<WeatherId> id);
    std::optional<double> hour() const { return hour_; }
    const std::optional<WeatherId>& weather() const { return weather_; }
    // Writes the picture now; the file's path ("" when it could not be written).
    std::string save();
    const std::string& last_file() const { return last_file_; }
    int last_width() const { return last_w_; }
    int last_height() const { return last_h_; }

    void draw(Toolkit& ui);

  private:
    void apply_look();
    Game& game_;
    world::City& city_;
    Toolkit& ui_;
    ScreenHost& host_;
    const AppLinks& app_;
    bool on_ = false;
    std::optional<double> hour_;
    std::optional<WeatherId> weather_;
    std::string last_file_;
    int last_w_ = 0, last_h_ = 0;
};

// Day phase of the weather effects (0.25 at noon) for an hour of the day.
double phase_of_hour(double hour);

}  // namespace tevra::ui
