// The city model: the starting town, the grid queries and building records on the map.
#include "data/catalog.h"
#include "game/staging.h"
#include "support/game_fixture.h"

namespace tevra::testing {
namespace {

using Grid = GameTest;

// Exercises the city model by making a fresh game, changing it through Staging or its public
// containers, and reading the result back through queries on tiles, roads, water and building
// records. A new game has the town hall as building 1, a house as 2 and two trees as 3 and 4, and
// later tests rely on those numbers. Its 23 roads are a row of 16 along z = 34 and a column of 7
// down x = 35, which many coordinates here are chosen around. Where a test edits the roads or
// buildings directly, Staging::edited runs before the linked network is read again.
TEST_F(Grid, StartingTown) {
    auto g = make();
    EXPECT_EQ(g->unlocked(), (TileSet{{2, 2}, {3, 2}, {2, 3}, {3, 3}}));
    EXPECT_EQ(g->buildings.uids(), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(g->roads.size(), 23u);
    EXPECT_TRUE(g->water.empty());
    EXPECT_EQ(g->next_uid(), 5);
    EXPECT_EQ(g->coins(), 2500);
    EXPECT_EQ(g->lux(), 10);
    EXPECT_TRUE(g->is_dirty());

    const Building& hall = *g->get(1);
    EXPECT_EQ(hall.id, "ayuntamiento");
    EXPECT_EQ(g->building_at({34, 30}), 1);
    EXPECT_EQ(g->building_at({37, 33}), 1);
    EXPECT_EQ(g->building_at({38, 33}), 0);
    EXPECT_EQ(hall.built_at, clock.unix_now());

    const Building& house = *g->get(2);
    EXPECT_EQ(house.id, "casita");
    EXPECT_EQ(std::pair(house.x, house.z), std::pair(32, 35));
    EXPECT_EQ(house.rot, 2);  // front to the street north of it
    EXPECT_EQ(house.contract, 0);
    EXPECT_DOUBLE_EQ(house.ready_at, clock.unix_now() + 180.0);
    EXPECT_TRUE(g->has_road(house));
    EXPECT_TRUE(g->works(house));
    EXPECT_EQ(g->linked_roads().size(), 23u);

    EXPECT_EQ(g->get(3)->id, "arbol");
    EXPECT_EQ(g->building_at({31, 32}), 3);
    EXPECT_EQ(g->building_at({39, 32}), 4);
    EXPECT_DOUBLE_EQ(g->stat("start_at"), clock.unix_now());
    EXPECT_DOUBLE_EQ(g->stat("level_at"), clock.unix_now());
}

TEST_F(Grid, UnlockedTiles) {
    auto g = make();
    // A chunk is 12 tiles wide, so the starting chunks 2 and 3 cover tiles 24 to 47 on both axes:
    // 47 is still inside and 48 is the first tile out. 72 is past the sixth and last chunk.
    const struct {
        Tile t;
        bool unlocked;
    } cases[] = {{{-1, 30}, false}, {{72, 30}, false}, {{30, 72}, false}, {{24, 24}, true},
                 {{47, 47}, true},  {{48, 30}, false}, {{23, 30}, false}, {{30, -1}, false}};
    for (const auto& c : cases)
        EXPECT_EQ(g->is_unlocked_tile(c.t), c.unlocked) << c.t.x << "," << c.t.z;
    // Tile (48, 30) lies in chunk (4, 2), since 48 / 12 = 4 and 30 / 12 = 2, so adding that chunk
    // opens it at once.
    Staging::unlocked(*g).insert({4, 2});
    EXPECT_TRUE(g->is_unlocked_tile({48, 30}));
    // Coordinates off the map are valid questions: they count as neither free nor placeable, and 0
    // stands for no building.
    EXPECT_FALSE(g->is_free({-5, -5}));
    EXPECT_FALSE(g->can_place("arbol", 80, 30, 0));
    EXPECT_EQ(g->building_at({-1, -1}), 0);
}

TEST_F(Grid, FootprintOrderAndRoadTile) {
    auto g = make();
    EXPECT_EQ(g->tiles_of("escuela", 10, 20, 0).size(), 9u);
    // The vectors are compared in order, so the listing has to start at (x, z). An odd rotation
    // swaps width and depth, turning 2 x 1 into 1 x 2.
    EXPECT_EQ(g->tiles_of("caseta_seguridad", 5, 6, 0), (std::vector<Tile>{{5, 6}, {6, 6}}));
    EXPECT_EQ(g->tiles_of("caseta_seguridad", 5, 6, 1), (std::vector<Tile>{{5, 6}, {5, 7}}));
    // The road tile is one end of the booth's two tiles: the far one for rotations 0 and 1, and
    // (x, z) itself for 2 and 3.
    const struct {
        int rot;
        Tile road;
    } cases[] = {{0, {6, 6}}, {1, {5, 7}}, {2, {5, 6}}, {3, {5, 6}}};
    for (const auto& c : cases) EXPECT_EQ(g->road_tile_of("caseta_seguridad", 5, 6, c.rot), c.road);
}

TEST_F(Grid, BoothOnExistingRoad) {
    auto g = make();
    // Rotation 0: the east tile is the road tile and may lie on a road; the west may not.
    EXPECT_TRUE(g->can_place("caseta_seguridad", 27, 34, 0));
    // The street ends at x = 43, so here the west tile falls on its last road while the road tile
    // would be (44, 34), off the street.
    EXPECT_FALSE(g->can_place("caseta_seguridad", 43, 34, 0));
    // Rotation 2: the west tile (x, z) is the road tile.
    EXPECT_TRUE(g->can_place("caseta_seguridad", 43, 34, 2));
    EXPECT_FALSE(g->can_place("caseta_seguridad", 27, 34, 2));

    // The booth's road tile (28, 34) was a road before it came. Placing and removing the booth
    // therefore leave the road set as it was, and listeners must hear nothing either time.
    int sent = 0;
    auto c = g->roads_changed.connect([&](std::vector<Tile>) { ++sent; });
    const int uid = Staging::place(*g, "caseta_seguridad", 27, 34, 0, true);
    const Building b = *g->get(uid);
    EXPECT_TRUE(b.had_road);
    EXPECT_TRUE(b.v2);
    EXPECT_EQ(sent, 0);
    Staging::remove(*g, uid);
    // had_road is what tells removal to leave this tile alone; without it the town's street would
    // lose its west end.
    EXPECT_TRUE(g->roads.count({28, 34}));
    EXPECT_EQ(sent, 0);
}

TEST_F(Grid, BoothBringsItsOwnRoad) {
    auto g = make();
    // Keeping each list apart checks both how often the signal fires and which tiles it names.
    std::vector<std::vector<Tile>> sent;
    auto c = g->roads_changed.connect([&](std::vector<Tile> t) { sent.push_back(t); });
    const int uid = Staging::place(*g, "caseta_seguridad", 26, 28, 0, false);
    // No road lay at (27, 28), so the booth adds one, taking the count from 23 to 24. Removal
    // takes that tile away again and announces it a second time.
    EXPECT_FALSE(g->get(uid)->had_road);
    EXPECT_EQ(sent, (std::vector<std::vector<Tile>>{{{27, 28}}}));
    EXPECT_EQ(g->roads.size(), 24u);
    Staging::remove(*g, uid);
    EXPECT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent.back(), (std::vector<Tile>{{27, 28}}));
    EXPECT_FALSE(g->roads.count({27, 28}));
    EXPECT_EQ(g->building_at({26, 28}), 0);
}

TEST_F(Grid, PlaceOverOwnTilesWithIgnoreUid) {
    auto g = make();
    EXPECT_FALSE(g->can_place("casita", 32, 35, 0));
    // The last argument names a building whose own tiles count as free, which lets a house be
    // tested for a move. At (33, 36) the new footprint overlaps the old one only at that tile, so
    // ignoring building 2 is enough and ignoring the tree, 3, is not.
    EXPECT_TRUE(g->can_place("casita", 32, 35, 0, 2));
    EXPECT_TRUE(g->can_place("casita", 33, 36, 0, 2));
    EXPECT_FALSE(g->can_place("casita", 33, 36, 0, 3));
    EXPECT_FALSE(g->can_place("casita", 34, 35, 0, 2));  // (35, 35) is a road
    // An id the catalogue doesn't have is refused, not treated as an error.
    EXPECT_FALSE(g->can_place("no_such_item", 26, 26, 0));
}

TEST_F(Grid, ShoreNeedsASideNotACorner) {
    auto g = make();
    EXPECT_FALSE(g->can_place("alquiler_motos", 26, 26, 0));
    // The item covers (26, 26) to (27, 27). Water is put straight into the set, and can_place sees
    // it without a call to Staging::edited.
    g->water.insert({28, 28});  // diagonal to the corner (27, 27)
    EXPECT_FALSE(g->can_place("alquiler_motos", 26, 26, 0));
    g->water.insert({28, 27});  // beside the east side
    EXPECT_TRUE(g->can_place("alquiler_motos", 26, 26, 0));
    EXPECT_FALSE(g->can_place("alquiler_motos", 27, 26, 0));  // would stand on the river
}

// The entry a record keeps always names its own id, however the id came to it.
TEST_F(Grid, RecordsKeepTheEntryOfTheirOwnId) {
    auto g = make();
    const Building& stored = *g->get(2);
    // Addresses are compared, so item() has to return the catalogue's own entry and not an equal
    // copy. This read also comes before the copies below are made.
    ASSERT_EQ(&stored.item(), &catalog::item("casita"));

    Building copy = stored;  // of a record already read
    // The id is written directly, without set_id, so item() itself has to notice that it no longer
    // matches the entry read earlier.
    copy.id = "chalet";
    EXPECT_EQ(&copy.item(), &catalog::item("chalet"));

    Building renamed = stored;
    // Reading the entry first matters: set_id is then tested on a record that has already looked
    // up casita.
    renamed.item();
    renamed.set_id("chalet");
    EXPECT_EQ(&renamed.item(), &catalog::item("chalet"));
    // An unknown id yields an empty entry, not the chalet left from the previous id.
    renamed.set_id("no_such_item");
    EXPECT_TRUE(renamed.item().empty());

    Building assigned = stored;
    assigned.item();
    assigned = copy;
    EXPECT_EQ(&assigned.item(), &catalog::item("chalet"));

    // Not part of the record: copies compare equal, and the save never holds it.
    EXPECT_EQ(Building(stored), stored);
    // The house is the second saved building, and its record has exactly ten parts; an entry saved
    // along with it would change that count.
    EXPECT_EQ(g->save_data()["buildings"][1].size(), 10u);
}

TEST_F(Grid, ResidentsGrowWithUpgrades) {
    auto g = make();
    Building b = *g->get(2);
    // The figures fit a fifth of the base 8 added per upgrade and rounded: 8 x 1.2 = 9.6 gives 10,
    // 8 x 1.6 = 12.8 gives 13, and five upgrades double it to 16.
    const std::pair<int, int> cases[] = {{0, 8}, {1, 10}, {3, 13}, {5, 16}};
    for (const auto& [up, residents] : cases) {
        b.up = up;
        EXPECT_EQ(g->residents_of(b), residents) << "up " << up;
    }
    EXPECT_EQ(g->residents_of(*g->get(1)), 0);
}

TEST_F(Grid, CapacityNeedsALinkedRoad) {
    auto g = make();
    const int town = g->capacity();  // the town hall's own
    const int school = Staging::place(*g, "escuela", 40, 36, 0, true);
    g->get(school)->up = 2;
    // Upgrades don't matter yet: a school with no linked road adds nothing to the city.
    EXPECT_EQ(g->capacity_of(*g->get(school)), 0);
    EXPECT_EQ(g->capacity(), town);
    g->roads.insert({42, 39});  // touches the school but is not linked
    Staging::edited(*g);
    EXPECT_TRUE(g->touches_road(*g->get(school)));
    EXPECT_EQ(g->capacity_of(*g->get(school)), 0);
    // The school covers (40, 36) to (42, 38), so this tile touches its north side and the street
    // at (40, 34), which links it.
    g->roads.insert({40, 35});  // joins the row at z = 34
    Staging::edited(*g);
    EXPECT_EQ(g->capacity_of(*g->get(school)), 150);
    EXPECT_EQ(g->capacity(), town + 150);
}

TEST_F(Grid, NetworkFromTheHallRing) {
    auto g = make();
    // Erasing from the set directly bypasses remove_road. Losing (35, 35) also cuts off the six
    // column tiles south of it: 23 - 1 - 6 = 16.
    g->roads.erase({35, 35});
    Staging::edited(*g);
    EXPECT_EQ(g->linked_roads().size(), 16u);
    g->roads.insert({33, 29});  // corner of the hall's ring: not a seed
    Staging::edited(*g);
    EXPECT_FALSE(g->linked_roads().count({33, 29}));
    g->buildings.erase(1);  // no hall: every road counts
    Staging::edited(*g);
    EXPECT_EQ(g->linked_roads().size(), g->roads.size());
}

TEST_F(Grid, PopulationCountsUnbuiltHouses) {
    auto g = make();
    EXPECT_EQ(g->population(), 8);
    const int uid = Staging::place(*g, "casita", 26, 26, 0, false);
    // A last argument of false leaves the house under construction, with built_at still ahead of
    // the clock, yet its 8 residents already count: 8 + 8 = 16.
    EXPECT_GT(g->get(uid)->built_at, g->now());
    EXPECT_EQ(g->population(), 16);
    EXPECT_EQ(g->count_of("casita"), 2);
    EXPECT_EQ(g->count_of("arbol"), 2);
}

TEST_F(Grid, AddStampsTimes) {
    auto g = make();
    const double t = g->now();
    const int uid = Staging::place(*g, "escuela", 40, 40, 0, false);
    const Building& b = *g->get(uid);
    EXPECT_EQ(uid, 5);
    EXPECT_EQ(g->next_uid(), 6);
    EXPECT_DOUBLE_EQ(b.built_at, t + catalog::item("escuela").build);
    // A school has no contract, shown as -1, and nothing to wait for, so ready_at stays 0.
    EXPECT_EQ(b.ready_at, 0.0);
    EXPECT_EQ(b.contract, -1);
    for (const auto& it : catalog::ITEMS()) {
        if (it.cat != Category::Landmark) continue;
        // The landmark goes to the map's corner, outside the starting land, so the whole map is
        // unlocked first. One landmark is enough for the check.
        Staging::unlocked(*g).clear();
        for (int x = 0; x < CHUNKS; ++x)
            for (int z = 0; z < CHUNKS; ++z) Staging::unlocked(*g).insert({x, z});
        const int lm = Staging::place(*g, it.id, 0, 0, 0, false);
        // A landmark's first cycle starts when building ends, so both durations are added to the
        // time of placing.
        EXPECT_DOUBLE_EQ(g->get(lm)->ready_at, t + it.build + it.cycle);
        break;
    }
}

TEST_F(Grid, StatsAndAfterChange) {
    auto g = make();
    Staging::count(*g, "collects");
    Staging::count(*g, "collects", 4);
    EXPECT_EQ(g->stat("collects"), 5);
    // One stats table holds numbers and text. Asking for a text entry as a number gives 0 instead
    // of failing, and stat_text returns the text.
    g->stats["daily_date"] = "2024-01-01";
    EXPECT_EQ(g->stat("daily_date"), 0);
    EXPECT_EQ(g->stat_text("daily_date"), "2024-01-01");
    std::vector<std::string> order;
    auto a = g->stats_changed.connect([&] { order.push_back("stats"); });
    auto b = g->goal_changed.connect([&] { order.push_back("goal"); });
    const auto v = g->version();
    Staging::changed(*g);
    // One change raises the version by exactly one, and stats listeners run before goal listeners.
    EXPECT_EQ(g->version(), v + 1);
    EXPECT_EQ(order, (std::vector<std::string>{"stats", "goal"}));
}

TEST_F(Grid, NewGameKeepsSettings) {
    auto g = make();
    g->sound_on = false;
    g->daynight = false;
    g->show_timers = true;
    g->locale = "ca";
    Staging::coins(*g) = 1;
    Staging::skips(*g) = 1;
    Staging::place(*g, "escuela", 40, 40, 0, true);
    g->new_game();
    EXPECT_FALSE(g->sound_on);
    EXPECT_FALSE(g->daynight);
    EXPECT_TRUE(g->show_timers);
    EXPECT_EQ(g->locale, "ca");
    EXPECT_EQ(g->coins(), 2500);
    EXPECT_EQ(g->skips(), 0);
    EXPECT_EQ(g->buildings.size(), 4u);
    // The lookup by tile has to be reset along with the building list, or the old school would
    // still answer here.
    EXPECT_EQ(g->building_at({40, 40}), 0);
}

}  // namespace
}  // namespace tevra::testing
