// The statistics screen over a grown city's history: the last day with the cursor reading a
// point, the last week, and the same in English and Catalan. The player's own settings, the
// HUD at its largest interface size, and photo mode down at street level at dusk.
#include "game/staging.h"
#include "hud_town_shot.h"
#include "ui/photo_mode.h"
#include "ui/screens.h"

namespace tevra::pictures {
namespace {

using Act = std::function<void(ui::HudTown&)>;

// A city some days into the game, with its history behind it.
void grown(Game& g, ManualClock&) {
    Staging::coins(g) = 184'500;
    Staging::lux(g) = 36;
    Staging::level(g) = 7;
    Staging::xp(g) = 5'200;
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

// A player who set everything of their own.
void own_settings(ui::HudTown& t) {
    DevicePrefs& p = t.game->prefs;
    p.ui_size = 120;
    p.music_volume = 70;
    p.effects_volume = 40;
    p.reduce_motion = true;
    p.safe_colours = true;
    t.frames(2);
    t.hud->show_settings();
}

void photo(ui::HudTown& t) {
    ui::PhotoMode& m = t.hud->photo();
    m.enter();
    m.set_hour(19.5);
    m.set_weather(WeatherId::Clouds);
    world::CameraRig& rig = t.city->rig;
    rig.focus({72.0f, 0.0f, 70.0f}, 9.0f);
    rig.snap();
    rig.rotate_now(-0.35f);
    t.frames(4);
}

// P pressed on the first view: the town stays beside the photo panel.
void photo_town(ui::HudTown& t) {
    t.frames(30);
    t.hud->photo().enter();
    t.frames(90);
}

}  // namespace

void add_player_situations(Situations& out) {
    out.add(
        shot_of("settings_access", "the settings each player sets on their device", own_settings));
    out.add(shot_of("settings_access_en", "the player's settings in English", own_settings, "en"));
    out.add(shot_of("hud_scale_160", "the HUD at the largest interface size", [](ui::HudTown& t) {
        t.game->prefs.ui_size = 160;
        t.frames(3);
    }));
    out.add(shot_of("photo_mode", "photo mode at street level, at dusk under clouds", photo));
    out.add(shot_of("photo_mode_town", "photo mode opened on the first view", photo_town));
}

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
