// A player's first minutes with the HUD, in the real game off-screen: the coins in the top
// bar follow a collect-all, the first goal is claimed from the goal panel, the skip dialog
// opens and is cancelled, two dialogs queue and close in order, and a cloud load rebuilds
// the scene and its HUD.
#include <gtest/gtest.h>

#include "core/format.h"
#include "core/tr.h"
#include "game/staging.h"
#include "player.h"

using namespace tevra;
using namespace tevra::testkit;

namespace {

// The clock moves on in steps of `step` seconds, one frame each, until `done` or `limit`.
template <typename F>
bool wait_until(Player& p, F done, double limit, double step = 15.0) {
    for (double t = 0.0; t < limit && !done(); t += step) p.wait(step, step);
    return done();
}

// A first run greets the player: the architect's and the economist's tutorial, the daily
// reward and the offer of a cloud account, each closed with its own button.
void walk_welcome(Player& p) {
    const std::vector<std::pair<std::string, std::string>> steps = {
        {tr("¡Bienvenido!"), tr("Entendido")},  {tr("Alquileres"), tr("Entendido")},
        {tr("Construir"), tr("Entendido")},     {tr("Asesores"), tr("Entendido")},
        {tr("Premio diario"), tr("Entendido")}, {tr("Tu cuenta"), tr("Más tarde")}};
    for (const auto& [title, button] : steps) {
        ASSERT_TRUE(p.hud().dialogs().visible()) << title;
        EXPECT_EQ(p.hud().dialogs().title(), title);
        p.frames(6);
        ASSERT_TRUE(p.press(button)) << title;
    }
    EXPECT_FALSE(p.hud().dialogs().visible());
}

}  // namespace

TEST(HudJourney, CollectClaimSkipAndQueue) {
    Player p;
    ASSERT_TRUE(p.start());
    ASSERT_NE(p.app().hud(), nullptr);
    Game& g = p.game();
    walk_welcome(p);
    EXPECT_GT(g.coins(), START_COINS);  // the first daily reward
    EXPECT_EQ(g.stats.value("tutorial", false), true);

    // The top bar shows the coins; a collect-all raises them and says so.
    EXPECT_EQ(p.hud().top().coins, Game::fmt(g.coins()));
    const int cottage = first_of(g, "casita");
    ASSERT_NE(cottage, 0);
    if (g.state_of(*g.get(cottage)) == BuildingState::Idle) {
        ASSERT_TRUE(g.start_contract(cottage, 0));
    }
    ASSERT_TRUE(wait_until(
        p, [&] { return !g.collectable().empty(); }, 4000.0));
    p.wait(0.5);
    const std::string collect =
        strf(tr("Cobrar todo (%d)"), static_cast<int>(g.collectable().size()));
    const long long before = g.coins();
    const std::string shown_before = p.hud().top().coins;
    EXPECT_EQ(shown_before, Game::fmt(before));
    ASSERT_TRUE(p.press(collect)) << collect;
    EXPECT_GT(g.coins(), before);
    EXPECT_EQ(p.hud().top().coins, Game::fmt(g.coins()));
    EXPECT_NE(p.hud().top().coins, shown_before);
    EXPECT_NE(p.hud().toast_label().text().find(Game::fmt(g.coins() - before)), std::string::npos);
    p.frame();
    EXPECT_FALSE(p.control_px(collect));  // nothing left to collect: the button went

    // A second cottage finishes the first goal; the goal panel claims it and the architect
    // announces the next one.
    const std::optional<Tile> spot = cottage_spot(g);
    ASSERT_TRUE(spot);
    ASSERT_NE(g.buy("casita", spot->x, spot->z, 0), 0);
    ASSERT_TRUE(wait_until(
        p, [&] { return g.goal_done(); }, 600.0));
    p.wait(0.5);
    EXPECT_TRUE(p.hud().goal().claimable);
    const long long coins = g.coins();
    ASSERT_TRUE(p.press(tr("¡Cobrar!")));
    EXPECT_EQ(g.goal_index(), 1);
    EXPECT_EQ(g.coins(), coins + catalog::goal(0).coins);
    ASSERT_TRUE(p.hud().dialogs().visible());
    EXPECT_EQ(p.hud().dialogs().title(), tr("Nuevo objetivo"));
    p.frames(6);
    ASSERT_TRUE(p.press(tr("Entendido")));
    EXPECT_FALSE(p.hud().dialogs().visible());
    EXPECT_EQ(p.hud().goal().text, Game::goal_text(catalog::goal(1)));

    // The skip dialog opens and cancels without skipping.
    Staging::skips(g) = 1;
    Staging::lux(g) = 10;
    g.stats_changed.emit();
    p.frame();
    ASSERT_TRUE(p.press(strf(tr("Saltar 24 h (%s)"), "1")));
    ASSERT_TRUE(p.hud().dialogs().visible());
    EXPECT_EQ(p.hud().dialogs().title(), tr("Saltar 24 h"));
    p.frames(6);
    // The dialog blocks the city: a tap on the town hall selects nothing.
    p.tap_building(g.building_at({ORIGIN.x + 22, ORIGIN.z + 18}));
    EXPECT_EQ(p.city().interaction().selected(), 0);
    ASSERT_TRUE(p.press(tr("Cancelar")));
    EXPECT_FALSE(p.hud().dialogs().visible());
    EXPECT_EQ(g.skips(), 1);
    EXPECT_EQ(g.lux(), 10);

    // Two dialogs asked for in one frame come up one after the other.
    p.hud().dialog("Primero", "uno", {{"Vale, uno"}});
    p.hud().dialog("Segundo", "dos", {{"Vale, dos"}});
    p.frames(6);
    EXPECT_FALSE(p.control_px("Vale, dos"));
    ASSERT_TRUE(p.press("Vale, uno"));
    EXPECT_EQ(p.hud().dialogs().title(), "Segundo");
    p.frames(6);
    ASSERT_TRUE(p.press("Vale, dos"));
    EXPECT_FALSE(p.hud().dialogs().visible());
    EXPECT_GT(p.plays("click"), 4);
}

TEST(HudJourney, CloudLoadRebuildsTheSceneAndItsHud) {
    Player p;
    ASSERT_TRUE(p.start());
    walk_welcome(p);
    p.hud().dialog("Viejo", "", {{"Vale"}});
    p.app().cloud().id = "123456789";  // a cloud load only happens on a linked device
    p.app().cloud().notice = tr("Partida actualizada desde la nube");
    p.app().cloud().auto_loaded.emit();
    p.frame();
    // A new scene warms up behind the cover; its new HUD has no dialog and shows the notice.
    EXPECT_TRUE(p.city().covered());
    ASSERT_TRUE(p.start());
    EXPECT_FALSE(p.hud().dialogs().visible());
    EXPECT_EQ(p.hud().toast_label().text(), tr("Partida actualizada desde la nube"));
    EXPECT_TRUE(p.app().cloud().notice.empty());
    EXPECT_EQ(p.hud().top().coins, Game::fmt(p.game().coins()));
}
