// A player buys from the shop in the real game off-screen: "Construir" opens it, tabs switch
// by a tap while a drag only scrolls, a dragged card buys nothing and stays silent, the casita
// card starts placement and the house is placed, the next land chunk is bought from the land
// tab, and the model viewer opens, turns and closes.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/format.h"
#include "core/tr.h"
#include "game/staging.h"
#include "player.h"
#include "ui/model_viewer.h"
#include "ui/shop.h"
#include "ui/thumbnails.h"

using namespace tevra;
using namespace tevra::testkit;

TEST(ShopJourney, BrowseBuyAHousePlaceItBuyLandAndViewAModel) {
    Player p;
    ASSERT_TRUE(p.start());
    p.skip_welcome();
    Game& g = p.game();
    Staging::coins(g) = 5'000'000;
    g.stats_changed.emit();
    p.frame();

    // "Construir" opens the shop on the houses.
    ASSERT_TRUE(p.press(tr("Construir")));
    ASSERT_TRUE(p.hud().shop().open());
    EXPECT_EQ(p.hud().shop().tab(), "house");
    p.frame();
    // The pictures are on their way, two frames an item.
    ASSERT_NE(p.hud().thumbs(), nullptr);
    EXPECT_GT(p.hud().thumbs()->count(), 0u);

    // A tap on a tab switches; a drag across the tabs scrolls and switches nothing, silently.
    ASSERT_TRUE(p.press(tr("Negocios")));
    EXPECT_EQ(p.hud().shop().tab(), "business");
    p.frame();
    const std::optional<glm::vec2> ocio = p.control_px(tr("Ocio"));
    ASSERT_TRUE(ocio);
    p.clear_sounds();
    p.drag(*ocio, *ocio - glm::vec2(160.0f, 0.0f));
    p.frames(2);
    EXPECT_EQ(p.hud().shop().tab(), "business");
    EXPECT_EQ(p.plays("click"), 0);
    p.drag(*ocio - glm::vec2(160.0f, 0.0f), *ocio);  // and back
    p.frames(2);

    // Back to the houses; a drag on the casita card scrolls the row and buys nothing.
    ASSERT_TRUE(p.press(tr("Casas")));
    p.frames(2);
    const std::optional<glm::vec2> card = p.control_px(tr("Casita"));
    ASSERT_TRUE(card) << testing::PrintToString(p.labels());
    p.clear_sounds();
    p.drag(*card, *card + glm::vec2(15.0f, 0.0f), SDL_BUTTON_LEFT, 3);
    p.frames(2);
    EXPECT_EQ(p.city().interaction().mode(), world::Mode::None);
    EXPECT_TRUE(p.hud().shop().open());
    EXPECT_TRUE(p.sounds().empty());

    // A tap on the card closes the shop and starts placing a casita, which is then placed.
    const int houses = g.count_of("casita");
    ASSERT_TRUE(p.press(tr("Casita")));
    EXPECT_FALSE(p.hud().shop().open());
    ASSERT_EQ(p.city().interaction().mode(), world::Mode::Place);
    EXPECT_EQ(p.city().interaction().ghost_id(), "casita");
    const std::optional<Tile> spot = cottage_spot(g);
    ASSERT_TRUE(spot);
    p.frames(2);  // the closed shop has left the screen
    p.mouse_move(p.tile_px(*spot));
    p.frames(2);
    ASSERT_TRUE(p.city().interaction().ghost_valid())
        << spot->x << "," << spot->z << " ghost " << p.city().interaction().ghost_tile().x << ","
        << p.city().interaction().ghost_tile().z << " px " << p.tile_px(*spot).x << ","
        << p.tile_px(*spot).y;
    ASSERT_TRUE(p.press(tr("Colocar")));
    EXPECT_EQ(g.count_of("casita"), houses + 1);
    EXPECT_EQ(p.city().interaction().mode(), world::Mode::None);

    // A bribe may be on offer for the new house; it is turned down.
    for (int i = 0; i < 3 && p.hud().dialogs().visible(); ++i) {
        p.hud().close_dialog();
        p.frames(2);
    }

    // The land tab buys the next chunk through its dialog, at Game's price.
    Staging::level(g) = std::max(g.level(), g.chunk_level());
    Staging::coins(g) = g.chunk_cost() + 1000;
    g.stats_changed.emit();
    p.frame();
    ASSERT_TRUE(p.press(tr("Construir")));
    p.frame();
    // The land tab lies past the right edge: the tab row is dragged along to reach it.
    const std::optional<glm::vec2> tab = p.control_px(tr("Ocio"));
    ASSERT_TRUE(tab);
    p.drag(*tab, *tab - glm::vec2(400.0f, 0.0f));
    p.frames(2);
    ASSERT_TRUE(p.press(tr("Terrenos")));
    p.frame();
    ASSERT_FALSE(p.hud().shop().cards().empty());
    const ui::ShopCard land = p.hud().shop().cards().front();
    EXPECT_EQ(land.price.front().text, Game::fmt(g.chunk_cost()));
    const long long cost = g.chunk_cost();
    ASSERT_TRUE(p.press(land.name));
    EXPECT_FALSE(p.hud().shop().open());
    ASSERT_TRUE(p.hud().dialogs().visible());
    EXPECT_EQ(p.hud().dialogs().title(), tr("Terreno en venta"));
    p.frames(12);
    ASSERT_TRUE(p.press(tr("Comprar")));
    EXPECT_TRUE(g.unlocked().count(land.chunk));
    EXPECT_EQ(g.coins(), 1000);
    EXPECT_GT(cost, 0);

    // The magnifier opens the viewer; a drag turns the model; "Cerrar" closes it.
    ASSERT_TRUE(p.press(tr("Construir")));
    p.frame();
    EXPECT_EQ(p.hud().shop().tab(), "land");  // remembered
    const std::optional<glm::vec2> back = p.control_px(tr("Tevra"));
    ASSERT_TRUE(back);
    p.drag(*back, *back + glm::vec2(400.0f, 0.0f));
    p.frames(2);
    ASSERT_TRUE(p.press(tr("Casas")));
    p.frame();
    ASSERT_TRUE(p.press(tr("Ampliar")));
    p.frame();
    ui::ModelViewer* v = p.hud().viewer();
    ASSERT_NE(v, nullptr);
    EXPECT_TRUE(p.hud().blocking());
    const float yaw = v->yaw();
    const glm::vec2 mid = p.screen_size() * 0.5f;
    p.drag(mid, mid + glm::vec2(120.0f, 0.0f));
    EXPECT_LT(p.hud().viewer()->yaw(), yaw - 0.5f);
    ASSERT_TRUE(p.press(tr("Cerrar")));
    p.frames(2);
    EXPECT_EQ(p.hud().viewer(), nullptr);
    EXPECT_FALSE(p.hud().blocking());
}
