/*
 * Turns the state of Game and Director into the plain values the HUD draws: texts, colours,
 * fractions and flags. Both sources are taken as const, so reading changes nothing in them. The
 * top bar is filled in place by several functions, each writing its own fields, so one part can be
 * refreshed without the rest; the goal and the skip button are returned as fresh values. Small
 * threshold functions pick the colours.
 */
#include "ui/hud_model.h"

#include <algorithm>
#include <cmath>

#include "core/format.h"
#include "core/tr.h"
#include "data/weather_events.h"
#include "ui/palette.h"

namespace tevra::ui {

// 2,340,000 gives "2.3 M"; amounts under a million go through Game::fmt instead.
std::string short_number(long long n) {
    // snprintf's "%.1f" always writes a point, the short form's decimal mark.
    if (n >= 1'000'000'000LL) return strf("%.1f MM", static_cast<double>(n) / 1e9);
    if (n >= 1'000'000LL) return strf("%.1f M", static_cast<double>(n) / 1e6);
    return Game::fmt(n);
}

// A need of 0 counts as fully met, which also avoids the division. 45 of 60 gives 75; a surplus
// stops at 100.
int supply_percent(double have, double need) {
    if (need <= 0.0) return 100;
    return static_cast<int>(std::min<long long>(100, round_i(have / need * 100.0)));
}

std::uint32_t supply_color(int percent) {
    if (percent >= 100) return GREEN;
    return percent >= 50 ? TEXT : WARN;
}

std::uint32_t population_color(int population, int capacity) {
    return population >= capacity ? WARN : TEXT;
}

std::uint32_t happiness_color(int happiness) {
    if (happiness >= 70) return GREEN;
    return happiness >= 45 ? TEXT : RED;
}

std::uint32_t mood_color(Mood mood) {
    switch (mood) {
        case Mood::Happy:
            return GREEN;
        case Mood::Sad:
            return MUTED;
        case Mood::Scared:
            return GOLD;
        case Mood::Afraid:
            break;
    }
    return RED;
}

void read_level_and_money(TopBar& t, const Game& g) {
    t.level = g.level();
    if (g.max_level()) {
        t.xp_fraction = 1.0f;
        t.xp_caption = tr("NIVEL MÁXIMO");
    } else {
        // The floor of 1 keeps the division valid; 150 of 600 XP fills 0.25 of the bar.
        const long long need = std::max(1LL, g.xp_needed());
        t.xp_fraction =
            static_cast<float>(std::clamp(static_cast<double>(g.xp()) / need, 0.0, 1.0));
        t.xp_caption = strf(tr("%s / %s XP"), Game::fmt(g.xp()), Game::fmt(g.xp_needed()));
    }
    t.coins = Game::fmt(g.coins());
    t.lux = std::to_string(g.lux());
    const int pop = g.population(), cap = g.capacity();
    t.pop = strf("%s / %s", Game::fmt(pop), Game::fmt(cap));
    t.pop_color = population_color(pop, cap);
    t.worth = short_number(g.net_worth());
    t.bills = static_cast<int>(g.pending_bills().size());
    // Overdue bills outrank pending ones: red if any is late, gold if some merely wait, muted with
    // none.
    t.bills_color = g.overdue_count() > 0 ? RED : t.bills > 0 ? GOLD : MUTED;
}

void read_supplies(TopBar& t, const Game& g) {
    const Supply s = g.supply();
    t.power = supply_percent(s.power, s.power_need);
    t.water = supply_percent(s.water, s.water_need);
}

void read_weather(TopBar& t, const Director& d) {
    t.weather = name_of(d.weather());
    t.weather_name = tr(catalog::weather_row(d.weather()).name);
    t.weather_real = d.is_real();
    // The chips are rebuilt with empty texts, which read_chip_times fills in right after.
    t.chips.clear();
    for (const auto& [id, until] : d.events) {
        const catalog::Event* e = catalog::find_event(id);
        if (!e || e->secs <= 0) continue;  // only timed events get a chip
        t.chips.push_back({id, "", e->good});
    }
    read_chip_times(t, d);
    read_mood(t, d);
}

void read_mood(TopBar& t, const Director& d) {
    t.mood = name_of(d.mood());
    t.mood_word = Director::mood_name(d.mood());
    t.mood_color = mood_color(d.mood());
    t.happiness = d.happiness();
    t.happiness_color = happiness_color(t.happiness);
}

// Rewrites only the texts, so the countdowns can move on without rebuilding the list. An id the
// catalog does not know is shown as it is.
void read_chip_times(TopBar& t, const Director& d) {
    for (EventChip& c : t.chips) {
        const catalog::Event* e = catalog::find_event(c.id);
        c.text = strf("%s  %s", e ? tr(e->name) : c.id, Game::fmt_dur(d.event_left(c.id)));
    }
}

GoalPanel read_goal(const Game& g) {
    GoalPanel p;
    const catalog::Goal goal = g.current_goal();
    p.index = g.goal_index();
    if (goal.empty()) return p;
    p.visible = true;
    p.text = Game::goal_text(goal);
    // Progress is capped at the target: 130 of 100 reads as 100 / 100, with a full bar.
    p.progress = strf("%s / %s   %s", Game::fmt(std::min(g.goal_progress(goal), goal.n)),
                      Game::fmt(goal.n), "+" + Game::fmt(goal.coins));
    p.fraction = goal.n > 0 ? static_cast<float>(std::min(g.goal_progress(goal), goal.n)) /
                                  static_cast<float>(goal.n)
                            : 1.0f;
    p.claimable = g.goal_done();
    return p;
}

SkipButton read_skip(const Game& g) {
    SkipButton b;
    b.label =
        strf(tr("Saltar 24 h (%s)"), g.debug_skips ? std::string("∞") : std::to_string(g.skips()));
    // Debug skips lift both conditions; otherwise it takes a skip left and at least SKIP_LUX lux.
    b.enabled = g.debug_skips || (g.skips() > 0 && g.lux() >= catalog::SKIP_LUX);
    return b;
}

}  // namespace tevra::ui
