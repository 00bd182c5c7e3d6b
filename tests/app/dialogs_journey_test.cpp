// The city talks to a player in the real game off-screen: the rent that lifts the player a
// level brings the level-up dialog, a festival that starts meanwhile waits behind it, and the
// day's bills arrive on the clock and are paid one by one and then all together from the
// archive, which redraws in place.
#include <gtest/gtest.h>

#include "core/format.h"
#include "core/tr.h"
#include "data/catalog.h"
#include "data/weather_events.h"
#include "game/staging.h"
#include "player.h"
#include "ui/hud.h"

using namespace tevra;
using namespace tevra::testkit;

TEST(DialogsJourney, ALevelUpThenAnEventThenTheBillsPaidFromTheArchive) {
    Player p;
    ASSERT_TRUE(p.start());
    p.skip_welcome();
    Game& g = p.game();
    Director& d = p.app().director();

    // The first house's rent is the experience that was missing for level 2.
    const int house = first_of(g, "casita");
    ASSERT_NE(house, 0);
    p.wait(catalog::CONTRACTS[0].secs + 1.0, 3.0);
    ASSERT_EQ(g.state_of(*g.get(house)), BuildingState::Ready);
    ASSERT_EQ(g.level(), 1);
    Staging::xp(g) = g.xp_needed() - 1;
    p.tap_building(house);
    ASSERT_EQ(g.level(), 2);
    ASSERT_TRUE(p.hud().dialogs().visible());
    EXPECT_EQ(p.hud().dialogs().title(), strf(tr("¡Nivel %d!"), 2));

    // A festival starts while the level-up is read: it waits for "¡Genial!".
    d.active = true;
    ASSERT_EQ(d.trigger("fiesta").id, "fiesta");
    p.frames(6);
    EXPECT_EQ(p.hud().dialogs().title(), strf(tr("¡Nivel %d!"), 2));
    EXPECT_FALSE(p.control(tr("Entendido")));
    ASSERT_TRUE(p.press_dialog(tr("¡Genial!")));
    ASSERT_TRUE(p.hud().dialogs().visible());
    EXPECT_EQ(p.hud().dialogs().title(), tr(catalog::find_event("fiesta")->name));
    ASSERT_TRUE(p.press_dialog(tr("Entendido")));
    EXPECT_FALSE(p.hud().dialogs().visible());
    EXPECT_EQ(p.hud().top().chips.size(), 1u);  // the festival's chip in the top bar

    // The day's bills come on the game clock; the archive pays one and then the rest.
    Staging::coins(g) = 100'000;
    g.stats_changed.emit();
    p.wait(g.bill_left() + 2.0, 10.0);
    const std::size_t bills = g.pending_bills().size();
    ASSERT_GE(bills, 2u);
    p.wait(0.5);
    EXPECT_EQ(p.hud().top().bills, static_cast<int>(bills));
    ASSERT_TRUE(p.press("##bills"));
    ASSERT_TRUE(p.hud().dialogs().visible());
    EXPECT_EQ(p.hud().dialogs().title(), tr("Archivador"));
    p.frames(12);
    const long long first = g.pending_bills().front().amount;
    long long coins = g.coins();
    ASSERT_TRUE(p.press(tr("Pagar")));
    EXPECT_EQ(g.coins(), coins - first);
    EXPECT_EQ(g.pending_bills().size(), bills - 1);
    EXPECT_TRUE(p.hud().dialogs().visible()) << "the archive stays open";
    EXPECT_EQ(p.hud().top().bills, static_cast<int>(bills - 1));
    p.frames(2);
    EXPECT_TRUE(p.control(strf(tr("Pendientes (%d)"), static_cast<int>(bills - 1))));

    const long long rest = g.pending_total();
    coins = g.coins();
    ASSERT_TRUE(p.press(strf(tr("Pagar todo (%s)"), Game::fmt(rest))));
    EXPECT_EQ(g.coins(), coins - rest);
    EXPECT_TRUE(g.pending_bills().empty());
    p.frames(2);
    EXPECT_FALSE(p.control(tr("Pagar")));
    EXPECT_EQ(p.hud().top().bills, 0);

    // The paid tab lists them all, paid in time.
    ASSERT_TRUE(p.press(tr("Pagadas")));
    p.frames(2);
    EXPECT_EQ(g.paid_bills().size(), bills);
    EXPECT_TRUE(p.control(strf(tr("Pendientes (%d)"), 0)));
    ASSERT_TRUE(p.press_dialog(tr("Cerrar")));
    EXPECT_FALSE(p.hud().dialogs().visible());
}
