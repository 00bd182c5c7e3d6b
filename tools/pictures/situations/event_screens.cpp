// The city talking: the level-up, every event's dialog, the bribe and fund offers, the welcome
// sequence (also in English and Catalan), the daily reward, the bills archive, the supplies,
// the advisors with the indicators and the crash report.
#include "core/tr.h"
#include "data/catalog.h"
#include "data/weather_events.h"
#include "game/staging.h"
#include "hud_town_shot.h"

namespace tevra::pictures {
namespace {

using Act = std::function<void(ui::HudTown&)>;

// Wraps an action into a registry entry. The action, the flag and the locale are kept by value in
// the closure, because it runs long after this call has returned. The action may be empty, as it
// is for the welcome pictures.
Situation shot_of(std::string name, std::string about, Act act, bool welcome = false,
                  std::string locale = "es") {
    return {std::move(name), std::move(about),
            [act = std::move(act), welcome, locale = std::move(locale)](Shot& shot) {
                return shoot_town_hud(shot, locale, act, welcome);
            }};
}

// Falls back to the first building when there is no casita. The town must hold at least one
// building, since begin() is dereferenced without a test.
int first_house(const Game& g) {
    for (const Building& b : g.buildings)
        if (b.id == "casita") return b.uid;
    return g.buildings.begin()->uid;
}

// A few days of bills: some pending (one overdue), some paid, one of them late.
void lay_bills(Game& g) {
    // All times are counted back from the game's own clock, so the bills have the same ages
    // whenever the picture is taken.
    const double now = g.now();
    Staging::bills(g).clear();
    long long id = 500;
    // The four days begin 5, 4, 3 and 2 billing periods ago, and start_at is moved to the first of
    // them so that no bill is older than the game.
    const double start = now - 5 * BILL_SECS;
    g.stats["start_at"] = start;
    const std::vector<std::tuple<std::string, long long, double, bool>> rows = {
        {"luz", 120, 0.0, false},         {"agua", 80, 0.0, false},
        {"mantenimiento", 45, 0.0, true}, {"servicios", 60, 0.0, false},
        {"impuestos", 310, 0.0, false},
    };
    for (int day = 0; day < 4; ++day)
        for (const auto& [kind, amount, paid, late] : rows) {
            const double at = start + day * BILL_SECS;
            // Days 0 and 1 are paid, days 2 and 3 are not, which leaves ten bills for each tab. A
            // paid mantenimiento bill is settled 60 seconds past its due time, the others 600
            // seconds after issue. A payment time of 0.0 goes with an unpaid bill. The luz bill
            // grows from 120 to 150 over the four days.
            const bool settled = day < 2;
            Staging::bills(g).push_back({id++, kind, amount + day * 10, at, at + BILL_DUE,
                                         settled ? at + (late ? BILL_DUE + 60.0 : 600.0) : 0.0,
                                         settled && late});
        }
}

// The bills and coins are put in place before the archive opens, so it opens on them.
void open_archive(ui::HudTown& t, bool paid) {
    lay_bills(*t.game);
    Staging::coins(*t.game) = 2000;
    t.hud->show_archive();
    t.frames(12);  // past the fade-in
    if (paid) {
        // Switch tabs the way a player does: press the tab.
        const ui::Box b = t.hud->box_of("archive_paid");
        SDL_Event e{};
        // Move, press and release each get frames of their own, so the HUD sees the pointer over
        // the tab before the button goes down and sees it held before it comes up.
        for (Uint32 type : {SDL_MOUSEMOTION, SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            e.type = type;
            e.button.button = SDL_BUTTON_LEFT;
            // SDL_Event is a union and this one object serves all three event types, so the
            // position is set through both the motion and the button view.
            e.button.x = e.motion.x = static_cast<int>(b.centre().x);
            e.button.y = e.motion.y = static_cast<int>(b.centre().y);
            t.toolkit().process_event(e);
            t.frames(2);
        }
    }
}

}  // namespace

// Only registers. The lambdas run when a picture is shot, so they take what they need by value or
// from the HudTown they are given.
void add_event_screen_situations(Situations& out) {
    out.add(shot_of("dialog_level_up", "the level-up dialog with its unlocks", [](ui::HudTown& t) {
        // The last point of experience for level 5, as a collect would bring it.
        Game& g = *t.game;
        // The level is set first, then the experience to one point short of what xp_needed asks at
        // that level. The single point added next makes the game itself raise the level.
        Staging::level(g) = 4;
        Staging::xp(g) = g.xp_needed() - 1;
        g.add_xp(1);
        g.stats_changed.emit();
    }));
    for (const catalog::Event& e : catalog::EVENTS) {
        // Copied into a string that each closure then owns, as the loop variable is gone by the
        // time the picture is shot.
        const std::string id(e.id);
        out.add(shot_of("dialog_event_" + id, "the dialog of the " + id + " event",
                        [id](ui::HudTown& t) {
                            t.director->active = true;
                            // The director is asked to start the event properly. An empty id in
                            // the answer means it did not start, and the signal is then sent by
                            // hand with the catalogue's text, so the dialog does not depend on the
                            // town meeting the event's conditions.
                            if (t.director->trigger(id, first_house(*t.game)).id.empty())
                                t.director->event_started.emit(
                                    id, {.id = id, .text = tr(catalog::find_event(id)->text)});
                        }));
    }
    // Sends the signal directly with a fixed house and price, so neither chance nor the state of
    // the town alters the offer.
    out.add(shot_of("dialog_fund", "the vulture fund's offer for a house", [](ui::HudTown& t) {
        t.director->event_started.emit("fondo", {.id = "fondo",
                                                 .text = tr(catalog::find_event("fondo")->text),
                                                 .target = first_house(*t.game),
                                                 .offer = true,
                                                 .price = 18500});
    }));
    out.add(shot_of("dialog_bribe", "a councillor's bribe offer", [](ui::HudTown& t) {
        // A uid of 0 means the house was not bought, and the offer then goes to a house that
        // already stands.
        const int uid = t.game->buy("casita", ORIGIN.x + 14, ORIGIN.z + 22, 0);
        t.game->bribe_offer.emit(uid ? uid : first_house(*t.game));
    }));
    out.add(shot_of("welcome", "the first dialog of a new player's welcome", {}, true));
    out.add(shot_of("welcome_en", "the welcome in English", {}, true, "en"));
    out.add(shot_of("welcome_ca", "the welcome in Catalan", {}, true, "ca"));
    out.add(shot_of(
        "daily_reward", "the daily reward on the seventh day in a row",
        [](ui::HudTown& t) {
            // Six days in a row, the last one today. The date is read before the clock moves on by
            // 86,400 seconds, one day, which makes the next start the seventh. The HUD is then
            // rebuilt to meet the new day.
            t.game->stats["daily_streak"] = 6;
            t.game->stats["daily_date"] = t.game->today();
            t.clock.advance(86'400.0);
            t.rebuild_hud();
            t.frames(2);
        },
        true));
    out.add(shot_of("archive_pending", "the bills archive, pending tab",
                    [](ui::HudTown& t) { open_archive(t, false); }));
    out.add(shot_of("archive_paid", "the bills archive, paid tab",
                    [](ui::HudTown& t) { open_archive(t, true); }));
    out.add(shot_of("supplies", "the power and water balance",
                    [](ui::HudTown& t) { t.hud->show_supplies(); }));
    out.add(shot_of("advisors", "the economist's advice with the city's indicators",
                    [](ui::HudTown& t) { t.hud->show_advisors(); }));
    // A housing bubble before the first café opens: the advice says what opens it.
    for (const char* l : {"es", "en", "ca"}) {
        // Spanish keeps the plain name and the other languages add their code, giving
        // advisors_bubble, advisors_bubble_en and advisors_bubble_ca.
        const std::string code = l;
        out.add(shot_of(
            code == "es" ? "advisors_bubble" : "advisors_bubble_" + code,
            "the advice to open businesses, with what opens the next one (" + code + ")",
            [](ui::HudTown& t) {
                t.director->bubble = 0.7;
                t.hud->show_advisors();
            },
            false, code));
        // The day skip that bills more than the coins in hand, warned in red.
        out.add(shot_of(
            code == "es" ? "skip_bills" : "skip_bills_" + code,
            "the skip dialog warning that its bills exceed the coins (" + code + ")",
            [](ui::HudTown& t) {
                // The coins are written straight into the game, so the top bar is refreshed by
                // hand before the dialog opens.
                Staging::skips(*t.game) = 1;
                t.game->stats["income_acc"] = 30'000;
                Staging::coins(*t.game) = 800;
                t.hud->refresh_top();
                t.hud->ask_skip();
            },
            false, code));
    }
    out.add(shot_of("indicators", "the city's indicators with money in hand", [](ui::HudTown& t) {
        // Hoarded coins breed crime only from the level the wealth rules start at.
        Staging::level(*t.game) = catalog::WEALTH.level;
        Staging::coins(*t.game) = 2'500'000;
        // Tells the listeners about the coins set behind the game's back, and two frames pass
        // before the advisors open.
        t.game->stats_changed.emit();
        t.frames(2);
        t.hud->show_advisors();
    }));
    out.add(shot_of(
        "crash_report", "the crash report offered after a killed run",
        [](ui::HudTown& t) {
            // The report is set before the HUD is rebuilt, so the new HUD finds it as it starts,
            // just as the daily reward is met by a fresh one.
            t.crash_report = "Tevra crash report";
            t.rebuild_hud();
            t.frames(2);
        },
        true));
}

}  // namespace tevra::pictures
