// The HUD frame over a new game: what the top bar, the goal panel and the main buttons show,
// the dialog queue, toasts, tap versus drag in a scrolling dialog, and the notifications of
// Game, Director and Cloud.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/tr.h"
#include "data/goals.h"
#include "data/tables.h"
#include "game/staging.h"
#include "hud_fixture.h"
#include "ui/app_links.h"
#include "ui/palette.h"
#include "ui/portrait.h"
#include "ui/screens.h"
#include "ui/shop.h"

namespace tevra::ui {
namespace {

TEST(HudModel, ScreenAndArchiveTabNames) {
    EXPECT_EQ(screen_name(Screen::None), "");
    EXPECT_EQ(screen_name(Screen::Settings), "settings");
    EXPECT_EQ(archive_tab_name(ArchiveTab::Pending), "pending");
    EXPECT_EQ(archive_tab_name(ArchiveTab::Paid), "paid");
}

TEST(HudModel, ShortNumbers) {
    const std::vector<std::pair<long long, std::string>> cases = {
        {0, "0"},
        {999'999, "999.999"},
        {1'000'000, "1.0 M"},
        {1'250'000, "1.2 M"},
        {2'500'000'000LL, "2.5 MM"},
        {13'470, "13.470"},
    };
    for (const auto& [n, text] : cases) EXPECT_EQ(short_number(n), text) << n;
}

TEST(HudModel, SupplyPercentAndColour) {
    struct Case {
        double have, need;
        int percent;
        std::uint32_t color;
    };
    const std::vector<Case> cases = {
        {0.0, 0.0, 100, GREEN},   {50.0, 0.0, 100, GREEN},  {3.0, -1.0, 100, GREEN},
        {20.0, 10.0, 100, GREEN}, {9.96, 10.0, 100, GREEN}, {9.9, 10.0, 99, TEXT},
        {5.0, 10.0, 50, TEXT},    {4.9, 10.0, 49, WARN},    {0.0, 10.0, 0, WARN},
    };
    for (const Case& c : cases) {
        const int p = supply_percent(c.have, c.need);
        EXPECT_EQ(p, c.percent) << c.have << "/" << c.need;
        EXPECT_EQ(supply_color(p), c.color) << c.have << "/" << c.need;
    }
}

TEST(HudModel, PopulationTurnsLightRedAtCapacity) {
    const std::vector<std::tuple<int, int, std::uint32_t>> cases = {
        {120, 120, WARN}, {119, 120, TEXT}, {130, 120, WARN}, {0, 0, WARN}, {8, 120, TEXT}};
    for (const auto& [pop, cap, color] : cases)
        EXPECT_EQ(population_color(pop, cap), color) << pop << "/" << cap;
}

TEST(HudModel, HappinessAndMoodColours) {
    EXPECT_EQ(happiness_color(70), GREEN);
    EXPECT_EQ(happiness_color(69), TEXT);
    EXPECT_EQ(happiness_color(45), TEXT);
    EXPECT_EQ(happiness_color(44), RED);
    EXPECT_EQ(mood_color(Mood::Happy), GREEN);
    EXPECT_EQ(mood_color(Mood::Sad), MUTED);
    EXPECT_EQ(mood_color(Mood::Scared), GOLD);
    EXPECT_EQ(mood_color(Mood::Afraid), RED);
}

class HudTest : public HudFixture {};

TEST_F(HudTest, TopBarShowsTheNewTown) {
    const TopBar& t = hud().top();
    EXPECT_EQ(t.level, 1);
    EXPECT_EQ(t.coins, "2.500");
    EXPECT_EQ(t.lux, "10");
    EXPECT_EQ(t.pop, strf("%s / %s", Game::fmt(game().population()), Game::fmt(game().capacity())));
    EXPECT_EQ(t.xp_caption, strf("0 / %s XP", Game::fmt(game().xp_needed())));
    EXPECT_EQ(t.weather, name_of(town_->director->weather()));
    // A change shows at once through stats_changed.
    Staging::coins(game()) = 1'234'567;
    Staging::lux(game()) = 1500;
    game().stats_changed.emit();
    EXPECT_EQ(hud().top().coins, "1.234.567");
    EXPECT_EQ(hud().top().lux, "1500");  // lux without separators
}

TEST_F(HudTest, MaximumLevelFillsTheBar) {
    for (const auto& [level, maxed] : {std::pair{99, false}, std::pair{100, true}}) {
        Staging::level(game()) = level;
        Staging::xp(game()) = 0;
        hud().refresh_top();
        EXPECT_EQ(hud().top().xp_caption == tr("NIVEL MÁXIMO"), maxed) << level;
        EXPECT_EQ(hud().top().xp_fraction == 1.0f, maxed) << level;
    }
}

TEST_F(HudTest, SkipButtonCountAndState) {
    struct Case {
        int skips;
        long long lux;
        bool debug;
        const char* count;
        bool enabled;
    };
    const std::vector<Case> cases = {
        {0, 10, false, "0", false}, {1, 0, false, "1", false}, {1, 1, false, "1", true},
        {0, 0, true, "∞", true},    {1, 0, true, "∞", true},
    };
    for (const Case& c : cases) {
        Staging::skips(game()) = c.skips;
        Staging::lux(game()) = c.lux;
        game().debug_skips = c.debug;
        hud().refresh_top();
        EXPECT_EQ(hud().skip_button().label, strf(tr("Saltar 24 h (%s)"), c.count));
        EXPECT_EQ(hud().skip_button().enabled, c.enabled) << c.skips << " " << c.lux;
    }
}

TEST_F(HudTest, SkipRefusalsAndItsDialog) {
    struct Case {
        int skips;
        long long lux;
        const char* toast;  // null: the dialog opens
    };
    const std::vector<Case> cases = {{0, 10, "No te quedan saltos de 24 h"},
                                     {1, 0, "No tienes Morenetes suficientes"},
                                     {1, 1, nullptr}};
    for (const Case& c : cases) {
        Staging::skips(game()) = c.skips;
        Staging::lux(game()) = c.lux;
        hud().ask_skip();
        EXPECT_EQ(hud().dialogs().visible(), c.toast == nullptr);
        if (c.toast) {
            EXPECT_EQ(hud().toast_label().text(), tr(c.toast));
        }
    }
    const DialogRequest& d = hud().dialogs().current();
    EXPECT_EQ(d.title, tr("Saltar 24 h"));
    // Four paragraphs, the third with the progress, the fourth with the price; then what the
    // day's bills will take.
    std::size_t breaks = 0;
    for (std::size_t at = d.body.text.find("\n\n"); at != std::string::npos;
         at = d.body.text.find("\n\n", at + 2))
        ++breaks;
    EXPECT_EQ(breaks, 4u);
    EXPECT_NE(d.body.text.find(strf(tr("Cada salto cuesta %d Moreneta."), 1)), std::string::npos);
    ASSERT_EQ(d.buttons.size(), 2u);
    EXPECT_EQ(d.buttons[0].label, "Saltar (1 Moreneta)");
}

TEST_F(HudTest, TwoDialogsInOneFrameShowOneAfterTheOther) {
    hud().dialog("A", "first", {{"Vale", {}, Style::Gold}});
    hud().dialog("B", "second", {{"Vale", {}, Style::Gold}});
    town_->frames(3);
    EXPECT_EQ(hud().dialogs().title(), "A");
    EXPECT_EQ(hud().dialogs().queued(), 1u);
    EXPECT_TRUE(hud().blocking());
    tap_dialog_button(0);
    EXPECT_EQ(hud().dialogs().title(), "B");
    EXPECT_EQ(hud().dialogs().queued(), 0u);
    tap_dialog_button(0);
    EXPECT_FALSE(hud().dialogs().visible());
}

TEST_F(HudTest, ActionOpeningADialogShowsItAfterTheQueued) {
    std::vector<std::string> order;
    hud().dialog("A", "", {{"Vale", [&] { hud().dialog("C", "", {{"Vale"}}); }}});
    hud().dialog("B", "", {{"Vale"}});
    for (int i = 0; i < 3; ++i) {
        order.push_back(hud().dialogs().title());
        tap_dialog_button(0);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_FALSE(hud().dialogs().visible());
}

TEST_F(HudTest, DialogFadesInOverAFractionOfASecond) {
    hud().dialog("A", "", {{"Vale"}});
    // Laid out unseen first, then faded in.
    town_->frames(Dialogs::SETTLE_FRAMES);
    EXPECT_EQ(hud().dialogs().alpha(), 0.0f);
    town_->frame(0.05f);
    EXPECT_GT(hud().dialogs().alpha(), 0.0f);
    EXPECT_LT(hud().dialogs().alpha(), 1.0f);
    town_->frame(0.11f);
    EXPECT_FLOAT_EQ(hud().dialogs().alpha(), 1.0f);
}

TEST_F(HudTest, SecondToastRestartsTheHold) {
    // The second toast comes at various moments of the first one's 2.5 s.
    for (const float first_for : {0.5f, 1.9f, 2.3f}) {
        hud().toast("uno");
        hud().update(first_for);
        hud().toast("dos");
        hud().update(1.99f);
        EXPECT_EQ(hud().toast_label().text(), "dos");
        EXPECT_FLOAT_EQ(hud().toast_label().alpha(), 1.0f) << first_for;
        hud().update(0.26f);
        EXPECT_GT(hud().toast_label().alpha(), 0.0f);
        EXPECT_LT(hud().toast_label().alpha(), 1.0f);
        hud().update(0.26f);
        EXPECT_FALSE(hud().toast_label().visible()) << first_for;
    }
}

// A dialog body with one button, counting its presses and telling where it was drawn, over
// `filler` px of empty room.
DialogBody button_body(int& pressed, ImVec2& at, float filler) {
    return DialogBody([&pressed, &at, filler](Toolkit& ui) {
        if (btn(ui, "Dentro", 300.0f)) ++pressed;
        at = {(ImGui::GetItemRectMin().x + ImGui::GetItemRectMax().x) * 0.5f,
              (ImGui::GetItemRectMin().y + ImGui::GetItemRectMax().y) * 0.5f};
        if (filler > 0.0f) ImGui::Dummy({300.0f, filler});
    });
}

// A dialog body taller than the screen scrolls; a press on a button inside it that travels
// 15 px up or down is a scroll, one that travels 14 px, or sideways, presses the button.
TEST_F(HudTest, DragOnAControlInATallDialogScrollsInsteadOfPressing) {
    const struct {
        float dx, dy;
        int presses;
    } cases[] = {{0.0f, -15.0f, 0}, {0.0f, -14.0f, 1}, {30.0f, 0.0f, 1}, {10.0f, -20.0f, 0}};
    for (const auto& c : cases) {
        int pressed = 0;
        ImVec2 at{};
        hud().dialog("Largo", button_body(pressed, at, 1400.0f), {{"Cerrar"}});
        town_->frames(12);
        EXPECT_GT(hud().dialogs().body_need(), hud().dialogs().body_height());
        EXPECT_FLOAT_EQ(hud().dialogs().body_height(), H - Dialogs::ROOM_MARGIN);
        press(at, c.dx, c.dy);
        EXPECT_EQ(pressed, c.presses) << c.dx << ", " << c.dy;
        hud().close_dialog();
    }
}

// Controls that scroll nothing take no drag check: a press that wanders 30 px and is
// released over the button (a main button, a button of a short dialog) presses it.
TEST_F(HudTest, APressThatWandersOnAControlThatScrollsNothingStillPresses) {
    const bool shown = game().show_timers;
    const Box timers = hud().box_of("timers");
    ASSERT_GT(timers.max.x, timers.min.x);
    press({timers.centre().x - 15.0f, timers.centre().y}, 30.0f, 10.0f);
    EXPECT_NE(game().show_timers, shown);

    int pressed = 0;
    ImVec2 at{};
    hud().dialog("Corto", button_body(pressed, at, 0.0f), {{"Cerrar"}});
    town_->frames(12);
    press({at.x, at.y - 10.0f}, 0.0f, 20.0f);
    EXPECT_EQ(pressed, 1);
}

bool overlap(const Box& a, const Box& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

// A toast stands near the top, right under the second row, beside the goal panel and clear
// of the main buttons, also when it wraps.
TEST_F(HudTest, AToastStandsNearTheTopClearOfThePanels) {
    for (const char* text : {"Han pasado 24 horas",
                             "Cobrado: +12.345 monedas y +120 XP de 14 edificios, y una frase "
                             "larga más para que el texto tenga que partirse en varias líneas"}) {
        hud().toast(text);
        town_->frames(2);
        const Box t = hud().toast_box();
        ASSERT_GT(t.max.x, t.min.x) << text;
        EXPECT_LE(t.min.y, H * 0.25f) << text;
        EXPECT_GE(t.min.y, hud().box_of("weather").max.y) << text;
        for (const char* panel : {"goal", "collect", "timers", "build"})
            EXPECT_FALSE(overlap(t, hud().box_of(panel))) << text << " over " << panel;
    }
}

// Over an open dialog the toast stands where it hides none of the dialog, and waits, still
// whole, while the dialog leaves no room; it shows once the dialog has closed.
TEST_F(HudTest, AToastNeverCoversAnOpenDialog) {
    hud().dialog("Archivador", "Una factura pendiente.", {{"Cerrar"}});
    town_->frames(12);
    hud().toast("Nuevas facturas en el archivador");
    town_->frames(2);
    ASSERT_GT(hud().toast_box().max.x, hud().toast_box().min.x);
    EXPECT_FALSE(overlap(hud().toast_box(), hud().dialogs().panel_box()));
    hud().close_dialog();

    hud().dialog("Largo", DialogBody([](Toolkit&) {
                     ImGui::Dummy({300.0f, 1400.0f});
                 }),
                 {{"Cerrar"}});
    town_->frames(12);
    hud().toast("Nuevas facturas en el archivador");
    town_->frames(2);
    EXPECT_TRUE(hud().toast_waits());
    EXPECT_EQ(hud().toast_box().max.x, hud().toast_box().min.x);
    hud().update(Toast::HOLD + Toast::FADE + 1.0f);
    EXPECT_FLOAT_EQ(hud().toast_label().alpha(), 1.0f);
    hud().close_dialog();
    town_->frames(2);
    EXPECT_FALSE(hud().toast_waits());
    EXPECT_GT(hud().toast_box().max.x, hud().toast_box().min.x);
    hud().update(Toast::HOLD + Toast::FADE + 0.1f);
    EXPECT_FALSE(hud().toast_label().visible());
}

TEST_F(HudTest, ShortDialogBodyFitsItsText) {
    hud().dialog("Corto", "Una línea.", {{"Vale"}});
    town_->frames(3);
    EXPECT_LT(hud().dialogs().body_height(), Dialogs::MIN_BODY);
    EXPECT_FLOAT_EQ(hud().dialogs().body_height(), hud().dialogs().body_need());
}

// Beside short words the advisor's portrait alone sets the body's height: nothing is left
// empty under it.
TEST_F(HudTest, AnAdvisorsShortWordsMakeABodyAsTallAsThePortrait) {
    hud().advisor_say("lidra", "Premio diario", "Día 2 seguido: +150 monedas.", "happy");
    town_->frames(3);
    EXPECT_FLOAT_EQ(hud().dialogs().body_height(), ADVISOR_SIDE);
    EXPECT_FLOAT_EQ(hud().dialogs().body_need(), ADVISOR_SIDE);
}

// With money hoarded the advisors show the wealth line and two pieces of advice, and still
// fit a 1280 x 720 screen without scrolling; a smaller screen scrolls them.
TEST_F(HudTest, TheAdvisorsWithMoneyInHandFitA720PixelScreen) {
    Staging::level(game()) = catalog::WEALTH.level;
    Staging::coins(game()) = 2'500'000;
    game().stats_changed.emit();
    ASSERT_GT(game().wealth_crime(), 0.0);
    ASSERT_GE(town_->director->advice().size(), 2u);
    hud().show_advisors();
    town_->frames(3);
    EXPECT_EQ(hud().dialogs().title(), tr("Asesores"));
    EXPECT_GT(hud().dialogs().body_need(), Dialogs::MIN_BODY);
    EXPECT_LE(hud().dialogs().body_need(), hud().dialogs().body_height());
    ui_.set_ui_scale(1.6f);  // 800 x 450 HUD units
    town_->frames(3);
    EXPECT_GT(hud().dialogs().body_need(), hud().dialogs().body_height());
    ui_.set_ui_scale(0.0f);
}

TEST_F(HudTest, ExhaustedGoalChainStaysHidden) {
    Staging::goal_index(game()) = catalog::GOAL_COUNT;
    game().goal_changed.emit();
    EXPECT_FALSE(hud().goal_shown());
    town_->city->interaction().start_road();
    town_->city->interaction().cancel_mode();
    hud().on_mode_changed();
    town_->frames(2);
    EXPECT_FALSE(hud().goal_shown());
    EXPECT_FALSE(hud().dialogs().visible());  // no announcement of an empty goal
    EXPECT_EQ(hud().box_of("goal").max.x, 0.0f);
}

TEST_F(HudTest, NewGoalIsAnnouncedButNotOnRebuild) {
    EXPECT_FALSE(hud().dialogs().visible());  // no announcement at the first refresh
    Staging::goal_index(game()) = 1;
    game().goal_changed.emit();
    ASSERT_TRUE(hud().dialogs().visible());
    EXPECT_EQ(hud().dialogs().title(), tr("Nuevo objetivo"));
    // The portrait and the words side by side fit in the body.
    town_->frames(3);
    const Box body = hud().dialogs().body_box();
    EXPECT_GE(body.max.x - body.min.x, 120.0f + 440.0f);
    town_->rebuild_hud();
    town_->frames(2);
    EXPECT_FALSE(hud().dialogs().visible());
    EXPECT_EQ(hud().goal().text, Game::goal_text(catalog::goal(1)));
}

TEST_F(HudTest, ClaimButtonOnlyWhenTheGoalIsDone) {
    EXPECT_FALSE(hud().goal().claimable);
    EXPECT_EQ(hud().box_of("claim").max.x, 0.0f);
    EXPECT_EQ(hud().goal().progress,
              strf("%s / %s   +%s", Game::fmt(game().goal_progress(game().current_goal())), "2",
                   Game::fmt(catalog::goal(0).coins)));
}

TEST_F(HudTest, NotificationsOfGameAndDirector) {
    game().level_up.emit(2, {});
    EXPECT_EQ(hud().dialogs().title(), strf(tr("¡Nivel %d!"), 2));
    game().bribe_offer.emit(9999);  // a building that no longer exists: nothing
    EXPECT_EQ(hud().dialogs().queued(), 0u);
    game().toast.emit("hola");
    EXPECT_EQ(hud().toast_label().text(), "hola");
    town_->director->event_ended.emit("fiesta");
    EXPECT_EQ(hud().toast_label().text(), strf(tr("Se acabó: %s"), tr("Fiesta mayor")));
}

TEST_F(HudTest, EventChipsCountDown) {
    town_->director->trigger("fiesta");
    town_->frames(2);
    ASSERT_EQ(hud().top().chips.size(), 1u);
    EXPECT_TRUE(hud().top().chips[0].good);
    const std::string before = hud().top().chips[0].text;
    EXPECT_EQ(before.rfind(tr("Fiesta mayor") + std::string("  "), 0), 0u);
    for (int i = 0; i < 4; ++i) town_->frame(0.3f);
    EXPECT_NE(hud().top().chips[0].text, before);
}

TEST_F(HudTest, KickedClearsTheQueueAndOnlyLeaves) {
    hud().dialog("A", "", {{"Vale"}});
    hud().dialog("B", "", {{"Vale"}});
    town_->cloud->kicked.emit();
    EXPECT_EQ(hud().dialogs().title(), tr("Cuenta abierta en otro dispositivo"));
    EXPECT_EQ(hud().dialogs().queued(), 0u);
    ASSERT_EQ(hud().dialogs().current().buttons.size(), 1u);
    tap_dialog_button(0);
    EXPECT_TRUE(town_->quit);
}

TEST_F(HudTest, ConflictQueuesBehindAVisibleDialog) {
    hud().dialog("A", "", {{"Vale"}});
    town_->cloud->conflict.emit(static_cast<long long>(game().server_time()) - 300);
    EXPECT_EQ(hud().dialogs().title(), "A");
    tap_dialog_button(0);
    EXPECT_EQ(hud().dialogs().title(), tr("Partida en la nube"));
    EXPECT_EQ(hud().dialogs().current().buttons.size(), 2u);
}

TEST_F(HudTest, AutoLoadLogsAndRestartsTheScene) {
    town_->cloud->auto_loaded.emit();
    EXPECT_EQ(town_->restarts, 1);
    ASSERT_FALSE(town_->log.empty());
    EXPECT_EQ(town_->log.back(), tr("Partida actualizada desde la nube"));
}

TEST_F(HudTest, CloudNoticeIsToastedOnceAtStart) {
    town_->cloud->notice = "Partida cargada de la nube";
    town_->rebuild_hud();
    town_->frames(1);
    EXPECT_EQ(hud().toast_label().text(), "Partida cargada de la nube");
    EXPECT_TRUE(hud().toast_label().visible());
    EXPECT_TRUE(town_->cloud->notice.empty());
}

TEST_F(HudTest, MainButtonsHideWhileBuilding) {
    EXPECT_TRUE(hud().main_buttons_shown());
    EXPECT_GT(hud().box_of("build").max.y - hud().box_of("build").min.y, Hud::BUILD_H - 1.0f);
    EXPECT_GE(hud().box_of("timers").max.y - hud().box_of("timers").min.y, BTN_H);
    EXPECT_EQ(hud().box_of("collect").max.x, 0.0f);  // nothing to collect in a new town
}

TEST_F(HudTest, TimersButtonFlipsTheSetting) {
    const bool before = game().show_timers;
    tap("timers");
    EXPECT_NE(game().show_timers, before);
    hud().toggle_timers();
    EXPECT_EQ(game().show_timers, before);
}

// The second row's buttons carry drawn icons; a press on them reaches the button beneath.
TEST_F(HudTest, TopBarButtonsOpenTheirScreens) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"bills", tr("Archivador")}, {"supplies", tr("Luz y agua")},
        {"weather", tr("Asesores")}, {"advisors", tr("Asesores")},
        {"menu", "Tevra"},
    };
    for (const auto& [control, title] : cases) {
        tap(control);
        ASSERT_TRUE(hud().dialogs().visible()) << control;
        EXPECT_EQ(hud().dialogs().title(), title) << control;
        hud().close_dialog();
        town_->frames(2);
    }
    // "Construir" opens the shop panel, not a dialog.
    tap("build");
    EXPECT_TRUE(hud().shop().open());
    EXPECT_FALSE(hud().dialogs().visible());
}

// "Calles" starts painting roads: the main buttons and the goal give way to the mode bar,
// whose "Listo" brings them back.
TEST_F(HudTest, ModeSwapsTheMainButtonsForTheModeBar) {
    ASSERT_TRUE(hud().goal_shown());
    tap("roads");
    EXPECT_EQ(town_->city->interaction().mode(), world::Mode::Road);
    EXPECT_FALSE(hud().main_buttons_shown());
    EXPECT_FALSE(hud().goal_shown());
    EXPECT_EQ(hud().box_of("build").max.x, 0.0f);
    const Toolkit::Control* done = nullptr;
    for (const Toolkit::Control& c : ui_.controls())
        if (c.label == tr("Listo")) done = &c;
    ASSERT_NE(done, nullptr);
    press({(done->min.x + done->max.x) * 0.5f, (done->min.y + done->max.y) * 0.5f});
    EXPECT_EQ(town_->city->interaction().mode(), world::Mode::None);
    EXPECT_TRUE(hud().main_buttons_shown());
    EXPECT_TRUE(hud().goal_shown());
}

TEST_F(HudTest, SafeAreaInsetsInHudUnits) {
    struct Case {
        int w, h, x, sw;
        float left, right;
    };
    const std::vector<Case> cases = {{2560, 1440, 0, 2560, 0.0f, 0.0f},
                                     {2560, 1440, 100, 2360, 50.0f, 50.0f},
                                     {2560, 1440, 0, 2460, 0.0f, 50.0f},
                                     {0, 0, 100, 100, 0.0f, 0.0f}};
    for (const Case& c : cases) {
        hud().apply_safe_area(c.w, c.h, c.x, c.sw);
        EXPECT_FLOAT_EQ(hud().inset_left(), c.left);
        EXPECT_FLOAT_EQ(hud().inset_right(), c.right);
    }
}

TEST_F(HudTest, EscapeAndBackLeaveTheTopDialogByItsWayOut) {
    struct Case {
        const char* name;
        std::function<void()> open;
        SDL_Keycode key;
    };
    const std::vector<Case> cases = {
        {"advisors", [this] { hud().show_advisors(); }, SDLK_ESCAPE},
        {"archive", [this] { hud().show_archive(); }, SDLK_ESCAPE},
        {"settings", [this] { hud().show_settings(); }, SDLK_AC_BACK},
        {"supplies", [this] { hud().show_supplies(); }, SDLK_AC_BACK},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.open();
        town_->frames(4);
        ASSERT_TRUE(hud().dialogs().visible());
        EXPECT_TRUE(key(c.key));
        EXPECT_FALSE(hud().dialogs().visible());
    }
    // With nothing open the key is the city's (it leaves the mode, closes the panels).
    EXPECT_FALSE(key(SDLK_ESCAPE));

    // The way out is the choice that changes nothing, whatever its place; the next queued
    // dialog comes up behind it.
    bool sold = false;
    hud().dialog("Vender", "", {{"Vender", [&] { sold = true; }, Style::Red}, {"Cancelar"}});
    hud().dialog("B", "", {{"Vale"}});
    EXPECT_TRUE(key(SDLK_ESCAPE));
    EXPECT_FALSE(sold);
    EXPECT_EQ(hud().dialogs().title(), "B");
    EXPECT_TRUE(key(SDLK_ESCAPE));
    EXPECT_FALSE(hud().dialogs().visible());
}

TEST_F(HudTest, EscapeLeavesADialogWhoseEveryChoiceChangesSomethingOpen) {
    town_->cloud->conflict.emit(static_cast<long long>(game().server_time()) - 300);
    town_->frames(4);
    ASSERT_EQ(hud().dialogs().title(), tr("Partida en la nube"));
    EXPECT_TRUE(key(SDLK_ESCAPE)) << "swallowed, as every input under a dialog";
    EXPECT_TRUE(key(SDLK_AC_BACK));
    EXPECT_EQ(hud().dialogs().title(), tr("Partida en la nube"));
    EXPECT_EQ(hud().dialogs().leave_index(), -1);

    hud().clear_dialogs();
    town_->cloud->kicked.emit();
    town_->frames(4);
    EXPECT_TRUE(key(SDLK_ESCAPE));
    EXPECT_EQ(hud().dialogs().title(), tr("Cuenta abierta en otro dispositivo"));
    EXPECT_FALSE(town_->quit);
}

TEST_F(HudTest, MasTardeHoldsForTheRunAcrossSceneRestarts) {
    // An unexpected exit's report comes first; Escape is its "Ahora no".
    town_->crash_report = "informe";
    hud().screens().welcome();
    town_->frames(4);
    ASSERT_EQ(hud().dialogs().title(), tr("Cierre inesperado"));
    EXPECT_TRUE(key(SDLK_ESCAPE));
    EXPECT_TRUE(town_->crash_report.empty()) << "dismissed as \"Ahora no\" does";
    ASSERT_EQ(hud().dialogs().title(), tr("Tu cuenta"));
    EXPECT_TRUE(key(SDLK_ESCAPE));  // "Más tarde"
    EXPECT_FALSE(hud().dialogs().visible());
    EXPECT_TRUE(town_->cloud->offer_put_off);

    // A language change, a cloud load or a new game build a new HUD, which runs the welcome
    // sequence again: the offer stays away.
    town_->rebuild_hud();
    hud().screens().welcome();
    town_->frames(4);
    EXPECT_FALSE(hud().dialogs().visible());
    EXPECT_EQ(hud().dialogs().queued(), 0u);
}

// Bills beyond the coins in hand: the dialog gives the amount the skip will bill, with the
// power of a prison the skip finishes and the tax on the day's income, and warns in red.
class SkipBills : public HudFixture {
  protected:
    HudTownOptions options() override {
        HudTownOptions o;
        o.lay_out = [](Game& g, ManualClock&) {
            Staging::place(g, "carcel", 28, 24, 0, false);
            g.stats["income_acc"] = 40'000;
            Staging::skips(g) = 1;
            Staging::lux(g) = 1;
        };
        return o;
    }
    long long pending() { return game().pending_total(); }
};

TEST_F(SkipBills, TheDialogSaysWhatTheDaysBillsWillTakeAndWarnsWhenItIsMore) {
    struct Case {
        long long coins;
        bool warned;
    };
    const long long bills = game().skip_bills();
    ASSERT_GT(bills, 0);
    for (const Case c : {Case{bills, false}, Case{bills - 1, true}}) {
        SCOPED_TRACE(c.coins);
        Staging::coins(game()) = c.coins;
        hud().ask_skip();
        town_->frames(4);
        const DialogRequest& d = hud().dialogs().current();
        EXPECT_NE(d.body.text.find(strf(tr("Con este salto llegarán facturas por %s monedas."),
                                        Game::fmt(bills))),
                  std::string::npos)
            << d.body.text;
        EXPECT_EQ(d.body.alert.empty(), !c.warned) << d.body.alert;
        if (c.warned) {
            EXPECT_EQ(d.body.alert,
                      strf(tr("Es más de lo que tienes (%s monedas): no podrás pagarlas todas."),
                           Game::fmt(c.coins)));
        }
        hud().clear_dialogs();
    }
    // The skip bills exactly that, the prison's power included now that it stands.
    const long long before = pending();
    hud().ask_skip();
    town_->frames(12);
    tap_dialog_button(0);
    EXPECT_EQ(game().skips(), 0);
    EXPECT_EQ(pending() - before, bills);
}

}  // namespace
}  // namespace tevra::ui
