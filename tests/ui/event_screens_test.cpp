// The city talking to the player: one dialog per event, level-ups queued in order, the welcome
// sequence once per save, the daily reward once per UTC day, the crash report only after a
// crash, the bills archive paying in place, and the indicator colours.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/format.h"
#include "core/tr.h"
#include "data/weather_events.h"
#include "game/staging.h"
#include "hud_fixture.h"
#include "ui/palette.h"
#include "ui/screens.h"
#include "world/building_views.h"

namespace tevra::ui {
namespace {

TEST(IndicatorBars, ColourAtTheEdges) {
    struct Case {
        double value;
        bool good_high;
        std::uint32_t color;
    };
    // The cases sit on and just beside each threshold. Where high is bad, red starts at 0.6 and
    // gold at 0.35; where high is good, green starts at 0.6 and gold at 0.4. The lower bound
    // belongs to the upper colour, so 0.35 is gold and 0.349 green.
    const std::vector<Case> cases = {
        {0.6, false, RED},  {0.35, false, GOLD}, {0.349, false, GREEN}, {0.59, false, GOLD},
        {0.6, true, GREEN}, {0.4, true, GOLD},   {0.399, true, RED},    {0.0, true, RED},
        {1.0, false, RED},  {0.0, false, GREEN},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Screens::bar_color(c.value, c.good_high), c.color)
            << c.value << (c.good_high ? " good high" : " bad high");
}

class EventScreens : public HudFixture {
  protected:
    // The titles of the visible dialog and then of every queued one, closing each in turn.
    std::vector<std::string> drain() {
        // Each title is read before its dialog is closed, because closing brings up the next one
        // in the queue. Nothing is left open afterwards, so tests also call this just to clear the
        // screen.
        std::vector<std::string> titles;
        while (hud().dialogs().visible()) {
            titles.push_back(hud().dialogs().title());
            hud().close_dialog();
        }
        return titles;
    }
    // Goes through town_ because hud() is not a const member.
    std::vector<std::string> button_labels() const {
        std::vector<std::string> out;
        for (const DialogButton& b : town_->hud->dialogs().current().buttons)
            out.push_back(b.label);
        return out;
    }
};

TEST_F(EventScreens, EveryEventHasItsDialog) {
    for (const catalog::Event& e : catalog::EVENTS) {
        SCOPED_TRACE(std::string(e.id));
        EventInfo info{
            .id = std::string(e.id), .text = tr(e.text), .extra = "Se han llevado 300 monedas."};
        // Only this event is staged as an offer, so its dialog must have two buttons, the first
        // with the price; the others get a single acknowledgement.
        if (e.id == "fondo") {
            info.offer = true;
            info.price = 12000;
        }
        // Emits the signal directly instead of triggering the event, so the dialog depends only on
        // the id and the info given here.
        town_->director->event_started.emit(std::string(e.id), info);
        ASSERT_TRUE(hud().dialogs().visible());
        EXPECT_EQ(hud().dialogs().title(), tr(e.name));
        if (e.id == "fondo")
            EXPECT_EQ(button_labels(),
                      (std::vector<std::string>{strf(tr("Vender (%s)"), Game::fmt(12000)),
                                                tr("No vender")}));
        else
            EXPECT_EQ(button_labels(), std::vector<std::string>{tr("Entendido")});
        hud().close_dialog();
        EXPECT_FALSE(hud().dialogs().visible());
    }
}

TEST_F(EventScreens, FundOfferTurnsToItsBuildingAndRefusalLeavesItUnsold) {
    const int uid = game().buildings.begin()->uid;
    town_->director->event_started.emit(
        "fondo", {.id = "fondo", .text = "x", .target = uid, .offer = true, .price = 5000});
    const world::BuildingView* v = town_->city->views().view(uid);
    ASSERT_NE(v, nullptr);
    // The goal is where the camera is heading, so the check need not wait for the movement to
    // finish. Height is left out; only the position on the ground is compared.
    const glm::vec3 goal = town_->city->rig.target_goal();
    EXPECT_NEAR(goal.x, v->position.x, 1e-3);
    EXPECT_NEAR(goal.z, v->position.z, 1e-3);
    const long long coins = game().coins();
    tap_dialog_button(1);  // "No vender"
    EXPECT_FALSE(hud().dialogs().visible());
    EXPECT_NE(game().get(uid), nullptr);
    EXPECT_EQ(game().coins(), coins);
}

TEST_F(EventScreens, NotificationsOfOneFrameQueueInOrder) {
    // No frame runs between these four signals, so the first dialog is still open when the others
    // arrive and they have to queue behind it.
    game().level_up.emit(2, {});
    game().level_up.emit(3, {"casita"});
    game().level_up.emit(4, {});
    town_->director->event_started.emit("boom", {.id = "boom", .text = "x"});
    town_->frames(2);
    EXPECT_EQ(drain(), (std::vector<std::string>{
                           strf(tr("¡Nivel %d!"), 2), strf(tr("¡Nivel %d!"), 3),
                           strf(tr("¡Nivel %d!"), 4), tr(catalog::find_event("boom")->name)}));
}

TEST_F(EventScreens, BribeForAGoneBuildingShowsNothing) {
    game().bribe_offer.emit(999'999);
    EXPECT_FALSE(hud().dialogs().visible());
    // The same signal with a real building does open the dialog, which proves that the silence
    // above came from the unknown uid and not from an unconnected signal.
    game().bribe_offer.emit(game().buildings.begin()->uid);
    EXPECT_EQ(hud().dialogs().title(), tr("Soborno"));
}

class Welcome : public EventScreens {
  protected:
    HudTownOptions options() override { return {.lay_out = {}, .locale = "", .welcome = true}; }
};

// The cases share one town and run in order, each building on the state left by the one before:
// the daily reward taken in the first keeps it away until the clock has moved a whole day.
TEST_F(Welcome, FirstStartThenRebuildThenNextDay) {
    struct Case {
        const char* what;
        double advance;      // seconds the clock moves before the HUD is rebuilt
        std::string report;  // crash report of the previous run
        std::vector<std::string> titles;
    };
    // The account offer is expected after every rebuild because drain() closes it without pressing
    // \"Más tarde\", the choice that puts it off.
    const std::string account = tr("Tu cuenta"), daily = tr("Premio diario");
    const std::vector<Case> cases = {
        {"first start",
         0.0,
         "",
         {tr("¡Bienvenido!"), tr("Alquileres"), tr("Construir"), tr("Asesores"), daily, account}},
        {"same day, rebuilt", 60.0, "", {account}},
        {"after a crash", 60.0, "informe", {tr("Cierre inesperado"), account}},
        {"crash dismissed", 60.0, "", {account}},
        {"next day", 86'400.0, "", {daily, account}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The fixture has already built the first HUD and run its frames, so the first case only
        // drains. The std::string makes this compare the text and not two pointers.
        if (c.what != std::string("first start")) {
            town_->clock.advance(c.advance);
            town_->crash_report = c.report;
            town_->rebuild_hud();
            town_->frames(2);
        }
        EXPECT_EQ(drain(), c.titles);
    }
    EXPECT_EQ(game().stats.value("tutorial", false), true);
    // Two rewards, on the first day and the next; the three rebuilds a minute apart added nothing
    // to the streak.
    EXPECT_EQ(game().stat("daily_streak"), 2.0);
}

TEST_F(Welcome, CopiedCrashReportLandsOnTheClipboard) {
    // The welcome dialogs from the fixture's set-up must go first, or the crash report would not
    // be the one on top.
    drain();
    town_->crash_report = "crash: sample report";
    town_->rebuild_hud();
    town_->frames(2);
    ASSERT_EQ(hud().dialogs().title(), tr("Cierre inesperado"));
    tap_dialog_button(0);  // "Copiar informe"
    EXPECT_EQ(ui_.clipboard(), "crash: sample report");
    // Copying also uses up the report, so a later HUD has none to ask about.
    EXPECT_TRUE(town_->crash_report.empty());
    EXPECT_EQ(hud().toast_label().text(), tr("Informe copiado"));
}

TEST_F(Welcome, SeventhDayInARowGivesMorenetes) {
    drain();
    // Each pair is the streak before the claim and the lux it should add. The new streak is streak
    // % 7 + 1: 6 becomes 7 and pays 3, 7 wraps round to 1 and pays none, 5 becomes 6 and pays
    // none.
    const std::vector<std::pair<int, long long>> cases = {{6, 3}, {7, 0}, {5, 0}};
    for (const auto& [streak, lux] : cases) {
        SCOPED_TRACE(streak);
        game().stats["daily_streak"] = streak;
        // Dating the last claim today and then moving the clock one day makes the next claim a
        // consecutive one.
        game().stats["daily_date"] = game().today();
        town_->clock.advance(86'400.0);
        const long long before = game().lux();
        town_->rebuild_hud();
        town_->frames(2);
        ASSERT_EQ(hud().dialogs().title(), tr("Premio diario"));
        EXPECT_EQ(game().stat("daily_streak"), streak % 7 + 1.0);
        // Checked while the dialog is still open: the reward is credited when it is shown, not
        // when it is closed.
        EXPECT_EQ(game().lux() - before, lux);
        drain();
    }
}

class Archive : public EventScreens {
  protected:
    // `due_in` counts seconds from now, so a negative value makes a bill already overdue. `paid`
    // is the moment of payment, and 0 leaves the bill pending.
    void add_bill(long long id, const std::string& kind, long long amount, double due_in,
                  double paid = 0.0, bool late = false) {
        const double now = game().now();
        Staging::bills(game()).push_back({id, kind, amount, now - 60.0, now + due_in, paid, late});
    }
};

TEST_F(Archive, PayOneThenAllWhenTheCoinsCoverOnlySome) {
    // The town's own bills would upset the counts and totals below.
    Staging::bills(game()).clear();
    add_bill(901, "luz", 400, 1800.0);
    add_bill(902, "agua", 700, -10.0);
    add_bill(903, "impuestos", 100, 600.0, game().now() - 30.0, true);
    Staging::coins(game()) = 900;
    hud().show_archive();
    town_->frames(12);
    // 1.100 pending, 900 in hand: "Pagar todo" is there but refuses.
    tap("pay_all");
    EXPECT_EQ(game().pending_bills().size(), 2u);
    EXPECT_EQ(game().coins(), 900);
    tap("pay_902");
    EXPECT_TRUE(hud().dialogs().visible());  // paid in place, the archive stays open
    // 900 coins less the 700 of bill 902 leave 200, and only bill 901 for 400 is still pending.
    EXPECT_EQ(game().pending_bills().size(), 1u);
    EXPECT_EQ(game().coins(), 200);
    EXPECT_EQ(hud().box_of("pay_902").max.x, 0.0f);  // its row went
    // Now the coins cover what is left, so the same button goes through: 1000 less 400 leaves 600.
    Staging::coins(game()) = 1000;
    town_->frames(6);  // the dialog refits around the shorter list
    tap("pay_all");
    EXPECT_TRUE(game().pending_bills().empty());
    EXPECT_EQ(game().coins(), 600);
    town_->frames(6);
    tap("archive_paid");
    EXPECT_EQ(town_->hud->dialogs().title(), tr("Archivador"));
    // Bills 901 and 902 paid here, and 903, which was staged as paid.
    EXPECT_EQ(game().paid_bills().size(), 3u);
    EXPECT_EQ(hud().box_of("pay_all").max.x, 0.0f);
}

TEST_F(Archive, RowsTellWhatIsDueOverduePaidAndPaidLate) {
    Staging::bills(game()).clear();
    const double now = game().now();
    add_bill(911, "luz", 400, 1800.0);
    add_bill(912, "agua", 700, -10.0);
    // Paid 30 s ago and due 10 s ago, so the payment time alone would look punctual; the row must
    // take its surcharge status from the late flag.
    add_bill(913, "impuestos", 100, -10.0, now - 30.0, true);
    add_bill(914, "servicios", 50, 600.0, now - 30.0, false);
    Staging::coins(game()) = 500;
    struct Case {
        long long id;
        std::string icon, status;
        std::uint32_t color;
        bool payable;
    };
    const std::vector<Case> pending = {
        {911, "power", strf(tr("vence en %s"), Game::fmt_dur(1800.0)), MUTED, true},
        {912, "water", tr("vencida"), RED, false},  // 700 due, 500 in hand
    };
    // Neither is payable although 500 coins would cover both amounts, since they are already paid.
    const std::vector<Case> paid = {
        {913, "coin", tr("con recargo"), RED, false},
        {914, "cap", tr("pagada"), GREEN, false},
    };
    // The flag picks the list of bills and also tells bill_rows() which tab it is filling: true
    // for pending, false for paid.
    for (const auto& [tab, cases] : {std::pair{true, pending}, std::pair{false, paid}}) {
        const std::vector<BillRow> rows =
            bill_rows(game(), tab ? game().pending_bills() : game().paid_bills(), tab);
        ASSERT_EQ(rows.size(), cases.size());
        for (const Case& c : cases) {
            // Rows are found by id, so their order is not tested; the size check above catches any
            // extra row.
            const auto r = std::find_if(rows.begin(), rows.end(),
                                        [&](const BillRow& row) { return row.id == c.id; });
            ASSERT_NE(r, rows.end()) << c.id;
            EXPECT_EQ(r->icon, c.icon) << c.id;
            EXPECT_EQ(r->status, c.status) << c.id;
            EXPECT_EQ(r->status_color, c.color) << c.id;
            EXPECT_EQ(r->payable, c.payable) << c.id;
        }
    }
}

// The start town buys its power and water from the grid; a solar park and a rain tank by its
// street cover both in the sun, and the economist is pleased.
TEST_F(EventScreens, SuppliesGoGreenWithNoHourlyBill) {
    const SuppliesView grid = read_supplies(game());
    EXPECT_EQ(grid.mood, "ok");
    EXPECT_EQ(grid.bill_color, TEXT);
    // Plenty of coins and a high level, so that neither should stand in the way of the purchases.
    Staging::coins(game()) = 10'000'000;
    Staging::level(game()) = 99;
    for (const char* id : {"parque_solar", "deposito_agua"}) {
        int uid = 0;
        for (const Tile r : game().linked_roads()) {
            // Tries corners from five tiles before the road tile to one after it on both axes. A
            // non-zero uid ends both loops, and resetting it to 0 lets the search go on from the
            // next spot.
            for (int dz = -5; dz <= 1 && !uid; ++dz)
                for (int dx = -5; dx <= 1 && !uid; ++dx)
                    if (game().can_place(id, r.x + dx, r.z + dz, 0)) {
                        uid = game().buy(id, r.x + dx, r.z + dz, 0);
                        if (uid && !game().has_road(*game().get(uid))) {
                            game().sell(uid);  // producers work only on a linked street
                            uid = 0;
                        }
                    }
            // The inner loops stop by themselves once uid is set; this ends the walk over the road
            // tiles, so only one of each building is kept.
            if (uid) break;
        }
        ASSERT_NE(uid, 0) << id;
    }
    town_->director->set_weather(WeatherId::Sun);
    town_->clock.advance(20'000.0);
    town_->frames(2);
    // Asserted first, because the happy mood and the green figure below are those of a town that
    // buys nothing from the grid.
    ASSERT_EQ(game().bill_per_hour(), 0);
    const SuppliesView v = read_supplies(game());
    EXPECT_EQ(v.mood, "happy");
    EXPECT_EQ(v.bill_color, GREEN);
    EXPECT_EQ(v.power_share, 1.0);
    EXPECT_EQ(v.water_share, 1.0);
    hud().clear_dialogs();  // a councillor may have offered a bribe for the works
    hud().show_supplies();
    EXPECT_EQ(hud().dialogs().title(), tr("Luz y agua"));
}

}  // namespace
}  // namespace tevra::ui
