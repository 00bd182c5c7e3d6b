// A new player's first minutes, played through the real game with mouse, touch and keys: the
// first house pays, a house is bought, moved and turned, a street is painted and taken up
// again, and a contract is signed with the brush. Later screens extend this same journey.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "core/tr.h"
#include "data/catalog.h"
#include "player.h"
#include "world/markers.h"

using namespace tevra;
using namespace tevra::testkit;

namespace {

Tile at(int dx, int dz) {
    return {ORIGIN.x + dx, ORIGIN.z + dz};
}

nlohmann::json saved(const Player& p) {
    std::ifstream in(p.save_path());
    return nlohmann::json::parse(in, nullptr, false);
}

bool saved_at(const Player& p, const std::string& id, Tile t) {
    const nlohmann::json j = saved(p);
    if (!j.contains("buildings")) return false;
    for (const auto& b : j["buildings"])
        if (b.value("id", "") == id && b.value("x", -1) == t.x && b.value("z", -1) == t.z)
            return true;
    return false;
}

}  // namespace

TEST(Journey, FirstMinutes) {
    Player p;
    ASSERT_TRUE(p.start());
    p.skip_welcome();
    Game& g = p.game();
    world::City& city = p.city();
    const int house = g.building_at(at(20, 23));
    const int hall = g.building_at(at(22, 18));
    ASSERT_NE(house, 0);

    // The first house's rent comes in after its first contract; a tap collects it.
    p.wait(catalog::CONTRACTS[0].secs + 1.0, 1.0);
    ASSERT_EQ(g.state_of(*g.get(house)), BuildingState::Ready);
    const long long income = g.income_of(*g.get(house));
    long long coins = g.coins();
    p.clear_sounds();
    p.tap_building(house);
    EXPECT_EQ(g.coins(), coins + income);
    EXPECT_EQ(p.plays("coin"), 1);
    EXPECT_EQ(city.interaction().selected(), 0) << "collecting selects nothing";

    // The town hall is selected with its marker; closing its panel clears the selection.
    p.tap_building(hall);
    EXPECT_EQ(city.interaction().selected(), hall);
    EXPECT_TRUE(city.interaction().markers().selection().visible);
    ASSERT_TRUE(p.press("X"));
    EXPECT_EQ(city.interaction().selected(), 0);
    EXPECT_FALSE(city.interaction().markers().selection().visible);
    p.frames(30);  // the view glides on after it moved the hall clear of the panel

    // A house beside the side street: a finger puts the ghost down, the place button buys.
    city.interaction().start_place("casita");
    const Tile spot = at(24, 25);
    p.tap_tile(spot, true);
    EXPECT_EQ(city.interaction().ghost_tile(), spot);
    ASSERT_TRUE(city.interaction().ghost_valid());
    coins = g.coins();
    ASSERT_TRUE(p.press("Colocar"));
    EXPECT_EQ(city.interaction().mode(), world::Mode::None);
    EXPECT_EQ(g.coins(), coins - g.price_of("casita"));
    const int bought = g.building_at(spot);
    ASSERT_NE(bought, 0);
    p.wait(6.0);  // saved within 5 s of a change
    EXPECT_TRUE(saved_at(p, "casita", spot));

    // Moved two tiles south by dragging its ghost, turned, placed.
    city.interaction().start_move(bought);
    const Tile moved = at(24, 27);
    p.drag(p.tile_px(spot), p.tile_px(moved));
    EXPECT_EQ(city.interaction().ghost_tile(), moved);
    ASSERT_TRUE(p.press("Girar"));
    EXPECT_EQ(city.interaction().ghost_rot(), 1);
    ASSERT_TRUE(p.press("Colocar"));
    EXPECT_EQ(city.interaction().mode(), world::Mode::None);
    EXPECT_EQ(g.building_at(moved), bought);
    EXPECT_EQ(g.get(bought)->rot, 1);
    EXPECT_EQ(city.interaction().selected(), bought);
    ASSERT_TRUE(p.press("X"));

    // A street stroke south of the side street, then taken up again for a refund.
    ASSERT_TRUE(p.press("Calles"));
    EXPECT_EQ(city.interaction().mode(), world::Mode::Road);
    coins = g.coins();
    const Tile from = at(23, 30), to = at(23, 33);
    p.drag(p.tile_px(from), p.tile_px(to));
    for (int z = from.z; z <= to.z; ++z) EXPECT_TRUE(g.roads.count({from.x, z})) << z;
    const long long painted = g.coins();
    EXPECT_LT(painted, coins);
    city.interaction().road_erase = true;
    p.drag(p.tile_px(to), p.tile_px(from));
    for (int z = from.z; z <= to.z; ++z) EXPECT_FALSE(g.roads.count({from.x, z})) << z;
    EXPECT_GT(g.coins(), painted);
    ASSERT_TRUE(p.press("Listo"));
    EXPECT_EQ(city.interaction().mode(), world::Mode::None);

    // Once built, the new house is signed with the brush, with the first one beside it.
    p.wait(catalog::item("casita").build + 1.0, 0.5);
    ASSERT_EQ(g.state_of(*g.get(bought)), BuildingState::Idle);
    ASSERT_TRUE(p.press("Firmar en zona"));
    ASSERT_TRUE(p.press(tr(catalog::CONTRACTS[0].name)));
    EXPECT_EQ(city.interaction().mode(), world::Mode::Contract);
    p.tap_tile(moved);
    EXPECT_EQ(g.state_of(*g.get(bought)), BuildingState::Working);
    EXPECT_EQ(city.interaction().area_center(), moved);
    p.key(SDLK_ESCAPE);
    EXPECT_EQ(city.interaction().mode(), world::Mode::None);
}
