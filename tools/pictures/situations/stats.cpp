// The statistics screen over a grown city's history: the last day with the cursor reading a
// point, the last week, and the same in English and Catalan.
#include "hud_town_shot.h"
#include "ui/screens.h"

namespace tevra::pictures {
namespace {

using Act = std::function<void(ui::HudTown&)>;

// A city some days into the game, with its history behind it.
void grown(Game& g, ManualClock&) {
    g.coins = 184'500;
    g.lux = 36;
    g.level = 7;
    g.xp = 5'200;
}

Situation shot_of(std::string name, std::string about, Act act, std::string locale = "es") {
    return {std::move(name), std::move(about),
            [act = std::move(act), locale = std::move(locale)](Shot& shot) {
                return shoot_town_hud(shot,
                                      ui::HudTownOptions{.lay_out = grown,
                                                         .locale = locale,
                                                         .renderer = nullptr,
                                                         .welcome = false,
                                                         .debug_build = false},
                                      act);
            }};
}

void open_stats(ui::HudTown& t, ui::StatsScreen::Range range, double cursor_ago) {
    ui::sample_history(*t.game, 12);
    ui::StatsScreen& s = t.hud->screens().stats();
    s.show();
    s.set_range(range);
    if (cursor_ago >= 0.0) s.set_cursor(t.game->now() - cursor_ago);
}

void day(ui::HudTown& t) {
    open_stats(t, ui::StatsScreen::Range::Day, 7.25 * 3600.0);
}

}  // namespace

void add_stats_situations(Situations& out) {
    out.add(shot_of("stats_coins", "the statistics of the last day, the cursor on a point", day));
    out.add(shot_of("stats_coins_en", "the statistics in English", day, "en"));
    out.add(shot_of("stats_coins_ca", "the statistics in Catalan", day, "ca"));
    out.add(shot_of("stats_week", "the statistics of the last week",
                    [](ui::HudTown& t) { open_stats(t, ui::StatsScreen::Range::Week, -1.0); }));
    out.add(shot_of("stats_all", "the statistics of the whole game", [](ui::HudTown& t) {
        open_stats(t, ui::StatsScreen::Range::All, 5.0 * 86400.0);
    }));
}

}  // namespace tevra::pictures
