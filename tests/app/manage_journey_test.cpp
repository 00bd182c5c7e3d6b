// A player manages buildings from their panel in the real game off-screen: a new house is
// selected, its works are hurried with Morenetes, a contract is signed from its cards, the
// countdown runs in the panel, the rent is collected from it, the house is upgraded and sold
// through its confirmation; the brush signs a whole block and then finds nothing free; a
// river and a wall are painted and a wall piece taken up again from the action bar.
#include <gtest/gtest.h>

#include "core/format.h"
#include "core/tr.h"
#include "data/catalog.h"
#include "game/staging.h"
#include "player.h"
#include "ui/hud.h"
#include "ui/screens.h"

using namespace tevra;
using namespace tevra::testkit;

namespace {

const ui::InfoView& panel(Player& p) {
    return p.hud().screens().info().view();
}

bool starts(const std::string& s, const std::string& start) {
    return s.rfind(start, 0) == 0;
}

// A councillor may offer a bribe for new works; this player always turns it down.
void refuse_bribes(Player& p) {
    for (int i = 0; i < 3 && p.hud().dialogs().visible(); ++i)
        if (p.hud().dialogs().title() == tr("Soborno")) p.press_dialog(tr("Rechazar"));
}

Tile at(int dx, int dz) {
    return {ORIGIN.x + dx, ORIGIN.z + dz};
}

// A player past the welcome with money, Morenetes and a level that opens every upgrade.
class ManageJourney : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(p.start());
        p.skip_welcome();
        Game& g = p.game();
        Staging::coins(g) = 2'000'000;
        Staging::lux(g) = 100;
        Staging::level(g) = std::max(g.level(), 30);
        g.stats_changed.emit();
        p.frame();
    }
    Player p;
};

}  // namespace

TEST_F(ManageJourney, AHouseFromItsWorksToItsSale) {
    Game& g = p.game();
    world::City& city = p.city();

    // A new cottage, placed with the action bar.
    const std::optional<Tile> spot = cottage_spot(g);
    ASSERT_TRUE(spot);
    city.interaction().start_place("casita");
    p.mouse_move(p.tile_px(*spot));
    p.frames(2);
    ASSERT_TRUE(city.interaction().ghost_valid());
    ASSERT_TRUE(p.press(tr("Colocar")));
    const int house = g.building_at(*spot);
    ASSERT_NE(house, 0);
    refuse_bribes(p);

    // Selected while in works: the panel counts the works down and offers to hurry them.
    p.tap_building(house);
    ASSERT_EQ(city.interaction().selected(), house);
    ASSERT_TRUE(p.hud().screens().info_open());
    EXPECT_EQ(panel(p).state, BuildingState::Building);
    EXPECT_TRUE(starts(panel(p).status, strf(tr("En obras: %s"), "")));
    const long long lux = g.lux(), hurry = g.speed_up_cost(house);
    ASSERT_GT(hurry, 0);
    ASSERT_TRUE(
        p.press(strf(trn("Acelerar (%d Moreneta)", "Acelerar (%d Morenetes)", hurry), hurry)));
    EXPECT_EQ(g.lux(), lux - hurry);
    p.wait(0.5);
    EXPECT_EQ(panel(p).state, BuildingState::Idle);
    EXPECT_EQ(panel(p).status, tr("Sin contrato: elige uno"));

    // "Contratos" opens the cards under the house's name; the shortest one is signed.
    ASSERT_TRUE(p.press(tr("Contratos")));
    ASSERT_TRUE(p.hud().dialogs().visible());
    EXPECT_EQ(p.hud().dialogs().title(), tr("Casita"));
    ASSERT_TRUE(p.press(tr(catalog::CONTRACTS[0].name)));
    EXPECT_FALSE(p.hud().dialogs().visible());
    EXPECT_EQ(g.state_of(*g.get(house)), BuildingState::Working);
    EXPECT_EQ(city.interaction().selected(), house);

    // The countdown runs in the panel on the manual clock, the buttons stay put.
    p.wait(0.5);
    const std::string first = panel(p).status;
    EXPECT_NE(first.find(strf(tr("Al terminar cobrarás %s monedas"), "").substr(0, 10)),
              std::string::npos);
    p.wait(30.0, 2.0);
    EXPECT_NE(panel(p).status, first);
    EXPECT_EQ(panel(p).state, BuildingState::Working);

    // Once ready the panel's "Cobrar" collects the rent.
    p.wait(catalog::CONTRACTS[0].secs, 4.0);
    p.wait(0.5);
    ASSERT_EQ(panel(p).state, BuildingState::Ready);
    const long long income = g.income_of(*g.get(house));
    long long coins = g.coins();
    ASSERT_TRUE(p.press(tr("Cobrar")));
    EXPECT_EQ(g.coins(), coins + income);
    p.wait(0.5);
    EXPECT_EQ(panel(p).state, BuildingState::Idle);

    // Upgraded from the panel: the title counts the upgrade and the new works can be hurried.
    const long long cost = g.upgrade_cost(house);
    coins = g.coins();
    ASSERT_TRUE(p.press(strf(tr("Mejorar (%s)"), Game::fmt(cost))));
    EXPECT_EQ(g.get(house)->up, 1);
    EXPECT_EQ(g.coins(), coins - cost);
    p.wait(0.5);
    EXPECT_EQ(panel(p).title, std::string(tr("Casita")) + "   " + strf(tr("Mejora %d/%d"), 1, 5));
    EXPECT_EQ(panel(p).state, BuildingState::Building);
    ASSERT_TRUE(p.press(
        strf(trn("Acelerar (%d Moreneta)", "Acelerar (%d Morenetes)", g.speed_up_cost(house)),
             g.speed_up_cost(house))));
    p.wait(0.5);
    EXPECT_EQ(panel(p).state, BuildingState::Idle);

    // Sold through its confirmation: "Cancelar" keeps it, "Vender" sells it at its value.
    ASSERT_TRUE(p.press(tr("Vender")));
    ASSERT_EQ(p.hud().dialogs().title(), tr("Vender"));
    ASSERT_TRUE(p.press_dialog(tr("Cancelar")));
    EXPECT_NE(g.get(house), nullptr);
    ASSERT_TRUE(p.press(tr("Vender")));
    const long long value = g.sell_value(house);
    coins = g.coins();
    ASSERT_TRUE(p.press_dialog(tr("Vender")));
    EXPECT_EQ(g.get(house), nullptr);
    EXPECT_EQ(g.coins(), coins + value);
    p.wait(0.5);
    EXPECT_FALSE(p.hud().screens().info_open());
    EXPECT_EQ(city.interaction().selected(), 0);
}

TEST_F(ManageJourney, TheBrushSignsABlockThenFindsNothingFree) {
    Game& g = p.game();
    world::City& city = p.city();
    const int first = g.building_at(at(20, 23));
    ASSERT_NE(first, 0);
    // The first house has its first contract running: it is let out once that is collected.
    p.wait(catalog::CONTRACTS[0].secs + 1.0, 4.0);
    p.tap_building(first);
    ASSERT_EQ(g.state_of(*g.get(first)), BuildingState::Idle);

    // "Firmar en zona" offers the cards; the chosen one arms the brush with its bar.
    ASSERT_TRUE(p.press(tr("Firmar en zona")));
    ASSERT_EQ(p.hud().dialogs().title(), tr("Firmar en zona"));
    ASSERT_TRUE(p.press(tr(catalog::CONTRACTS[1].name)));
    ASSERT_EQ(city.interaction().mode(), world::Mode::Contract);
    EXPECT_TRUE(starts(p.hud().screens().bar().view().label,
                       strf(tr("Contrato de %s: toca las casas y negocios para firmarlo en el "
                               "cuadrado."),
                            tr(catalog::CONTRACTS[1].name))
                           .substr(0, 12)));
    const int contracts = static_cast<int>(g.stat("contracts"));
    p.tap_building(first);
    EXPECT_EQ(g.state_of(*g.get(first)), BuildingState::Working);
    EXPECT_EQ(g.get(first)->contract, 1);
    EXPECT_GT(static_cast<int>(g.stat("contracts")), contracts);
    // One signing reads in the singular.
    EXPECT_NE(p.hud().toast_label().text().find("1 contrato firmado"), std::string::npos)
        << p.hud().toast_label().text();

    // The same block again: everything in it is signed already.
    p.tap_building(first);
    EXPECT_EQ(p.hud().toast_label().text(), tr("Aquí no hay nada libre para firmar"));
    EXPECT_EQ(city.interaction().mode(), world::Mode::Contract);  // the brush stays armed

    // "Cambiar" brings the cards back; "Listo" ends the brush.
    ASSERT_TRUE(p.press(tr("Cambiar")));
    ASSERT_EQ(p.hud().dialogs().title(), tr("Firmar en zona"));
    ASSERT_TRUE(p.press(tr(catalog::CONTRACTS[0].name)));
    EXPECT_EQ(city.interaction().area_contract(), 0);
    ASSERT_TRUE(p.press(tr("Listo")));
    EXPECT_EQ(city.interaction().mode(), world::Mode::None);
}

TEST_F(ManageJourney, ARiverAndAWallPaintedFromTheActionBar) {
    Game& g = p.game();
    world::City& city = p.city();
    const ui::ActionBar& bar = p.hud().screens().bar();
    // Open ground south of the side street.
    const Tile from = at(27, 30), to = at(27, 33);
    for (int z = from.z; z <= to.z; ++z) ASSERT_TRUE(g.can_water({from.x, z})) << z;

    // A river from the shop's water tab, painted by a drag and ended with "Listo".
    ASSERT_TRUE(p.press(tr("Construir")));
    ASSERT_TRUE(p.press(tr("Agua")));
    ASSERT_TRUE(p.press(tr("Río")));
    ASSERT_EQ(city.interaction().mode(), world::Mode::Road);
    EXPECT_EQ(city.interaction().paint, catalog::Paint::River);
    EXPECT_TRUE(
        starts(bar.view().label, std::string(tr("Ríos: arrastra por el suelo (%s cada casilla). "
                                                "Con una calle encima es un puente."))
                                     .substr(0, 10)));
    long long coins = g.coins();
    p.frames(2);
    p.drag(p.tile_px(from), p.tile_px(to));
    for (int z = from.z; z <= to.z; ++z) EXPECT_TRUE(g.water.count({from.x, z})) << z;
    EXPECT_LT(g.coins(), coins);
    ASSERT_TRUE(p.press(tr("Listo")));
    EXPECT_EQ(city.interaction().mode(), world::Mode::None);

    // A wall beside it from the road tab; "Borrar: no" turns into "Borrar: sí" and a drag
    // over the last piece takes it up for its price back.
    ASSERT_TRUE(p.press(tr("Construir")));
    const std::optional<glm::vec2> tab = p.control_px(tr("Ocio"));
    ASSERT_TRUE(tab);
    p.drag(*tab, *tab - glm::vec2(400.0f, 0.0f));  // the road tab lies past the right edge
    p.frames(2);
    ASSERT_TRUE(p.press(tr("Carreteras"))) << testing::PrintToString(p.labels());
    ASSERT_TRUE(p.press(tr("Muro")));
    ASSERT_EQ(city.interaction().mode(), world::Mode::Road);
    EXPECT_EQ(city.interaction().paint, catalog::Paint::Wall);
    EXPECT_TRUE(
        starts(bar.view().label, std::string(tr("Muros: arrastra por el suelo (%s cada tramo). Con "
                                                "Borrar los quitas y te devuelven lo que "
                                                "costaron."))
                                     .substr(0, 10)));
    const Tile w0 = at(29, 30), w1 = at(29, 32);
    const auto wall = [&g](Tile t) {
        const Building* b = g.get(g.building_at(t));
        return b && b->id == "muro";
    };
    p.frames(2);
    p.drag(p.tile_px(w0), p.tile_px(w1));
    for (int z = w0.z; z <= w1.z; ++z) EXPECT_TRUE(wall({w0.x, z})) << z;
    ASSERT_TRUE(p.press(tr("Borrar: no")));
    EXPECT_TRUE(city.interaction().road_erase);
    coins = g.coins();
    p.click(p.tile_px(w1));
    EXPECT_FALSE(wall(w1));
    EXPECT_TRUE(wall(w0));
    EXPECT_GT(g.coins(), coins);
    ASSERT_TRUE(p.press(tr("Borrar: sí")));
    EXPECT_FALSE(city.interaction().road_erase);
    ASSERT_TRUE(p.press(tr("Listo")));
    EXPECT_EQ(city.interaction().mode(), world::Mode::None);
}
