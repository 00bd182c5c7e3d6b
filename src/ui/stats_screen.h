#pragma once
// "Estadísticas": the city's history, one plot per figure over the last day, the last week or
// the whole game, with one reading cursor shared by every plot.
#include <array>
#include <string>

#include "game/game.h"
#include "game/history.h"
#include "ui/screen_host.h"

namespace tevra::ui {

class Toolkit;

class StatsScreen {
  public:
    enum class Range { Day, Week, All };
    static constexpr float PLOT_W = 430.0f, PLOT_H = 190.0f, GAP = 14.0f;

    StatsScreen(const Game& game, ScreenHost& host) : game_(game), host_(host) {}

    void show();
    Range range() const { return range_; }
    void set_range(Range r);
    // The start of the range shown, for a game time `now`.
    double range_from(double now) const;
    // The time the reading cursor stands at (negative: none).
    double cursor() const { return cursor_; }
    void set_cursor(double t) { cursor_ = t; }

  private:
    void body(Toolkit& ui);
    const Game& game_;
    ScreenHost& host_;
    Range range_ = Range::Day;
    double cursor_ = -1.0;
};

}  // namespace tevra::ui
