#include "crowded_city.h"
#include "town_fixture.h"

namespace tevra::world {
namespace {

using LayersTest = TownTest;

TEST_F(LayersTest, StartTownHasRoadsInItsChunks) {
    ASSERT_FALSE(game->roads.empty());
    for (const Tile t : game->roads) {
        const Tile c = chunk_of(t);
        EXPECT_NE(city.roads->part(c.x, c.z), nullptr);
    }
    EXPECT_EQ(city.roads->part(5, 5), nullptr);
}

TEST_F(LayersTest, RoadInsideAChunkRebuildsOnlyThatChunk) {
    game->coins = 1'000'000;
    const Tile t = free_tile();
    const Tile c = chunk_of(t);
    ASSERT_GE(t.x, 0);
    const auto before = counts(*city.roads);
    ASSERT_TRUE(game->place_road(t));
    EXPECT_EQ(rebuilt(*city.roads, before), (ChunkSet{{c.x, c.z}}));
}

TEST_F(LayersTest, RoadOnAChunksFirstColumnAlsoRebuildsTheWestNeighbour) {
    game->coins = 1'000'000;
    std::optional<Tile> t;
    for (const Tile ch : game->unlocked)
        for (int z = ch.z * CHUNK + 2; z < (ch.z + 1) * CHUNK - 2 && !t; ++z) {
            const Tile cand{ch.x * CHUNK, z};
            if (ch.x > 0 && game->can_road(cand) && game->is_free({cand.x, z - 1}) &&
                game->is_free({cand.x, z + 1}))
                t = cand;
        }
    ASSERT_TRUE(t);
    const auto before = counts(*city.roads);
    const auto water_before = counts(*city.rivers);
    ASSERT_TRUE(game->place_road(*t));
    const Tile c = chunk_of(*t);
    EXPECT_EQ(rebuilt(*city.roads, before), (ChunkSet{{c.x, c.z}, {c.x - 1, c.z}}));
    EXPECT_TRUE(rebuilt(*city.rivers, water_before).empty());
}

TEST_F(LayersTest, CuttingTheNetworkRecoloursTheCutOffRoadsChunks) {
    game->coins = 1'000'000;
    // A new road beside the network, then one more beyond it: cutting the first leaves the
    // second loose.
    const Tile a = free_tile();
    ASSERT_TRUE(game->place_road(a));
    ASSERT_FALSE(game->linked_roads().count(a));
    // The drawn colours match the game after every change.
    const auto check = [&] {
        for (const Tile t : game->roads) {
            const Tile ch = chunk_of(t);
            const render::Node* part = city.roads->part(ch.x, ch.z);
            ASSERT_NE(part, nullptr);
        }
        const auto before = counts(*city.roads);
        city.roads->refresh_links();
        EXPECT_TRUE(rebuilt(*city.roads, before).empty());
    };
    check();
    // Removing a linked road tile whose loss cuts others off rebuilds their chunks too.
    for (const Tile r :
         std::vector<Tile>(game->linked_roads().begin(), game->linked_roads().end())) {
        const size_t linked = game->linked_roads().size();
        const auto before = counts(*city.roads);
        if (!game->remove_road(r)) continue;
        ChunkSet expect;
        for (const Tile t : game->roads)
            if (!game->linked_roads().count(t)) expect.insert({chunk_of(t).x, chunk_of(t).z});
        expect.erase({chunk_of(a).x, chunk_of(a).z});
        for (const Tile d : {Tile{0, 0}, Tile{1, 0}, Tile{-1, 0}, Tile{0, 1}, Tile{0, -1}})
            expect.insert({chunk_of({r.x + d.x, r.z + d.z}).x, chunk_of({r.x + d.x, r.z + d.z}).z});
        const ChunkSet got = rebuilt(*city.roads, before);
        for (const auto& k : expect) EXPECT_TRUE(got.count(k)) << k.first << "," << k.second;
        check();
        ASSERT_TRUE(game->place_road(r));
        check();
        if (game->linked_roads().size() + 1 < linked) break;
    }
}

TEST_F(LayersTest, CuttingAStreetRebuildsItsNeighbourhoodAndTheRecolouredChunksOnly) {
    game->coins = 1'000'000'000;
    game->level = 100;
    buy_all_land(*game);
    // A long street east from the network, across several chunks.
    Tile e{-1, -1};
    for (const Tile t : game->linked_roads())
        if (t.x > e.x) e = t;
    int laid = 0;
    while (e.x + laid + 1 < MAP && game->place_road({e.x + laid + 1, e.z})) ++laid;
    ASSERT_GE(laid, 20);
    const Tile cut{e.x + 2, e.z};
    for (const bool removing : {true, false}) {
        const TileSet linked_before = game->linked_roads();
        const auto before = counts(*city.roads);
        ASSERT_TRUE(removing ? game->remove_road(cut) : game->place_road(cut));
        ChunkSet expect;
        for (const Tile d : {Tile{0, 0}, Tile{1, 0}, Tile{-1, 0}, Tile{0, 1}, Tile{0, -1}})
            expect.insert(
                {chunk_of({cut.x + d.x, cut.z + d.z}).x, chunk_of({cut.x + d.x, cut.z + d.z}).z});
        for (const Tile t : game->roads)
            if (linked_before.count(t) != game->linked_roads().count(t))
                expect.insert({chunk_of(t).x, chunk_of(t).z});
        EXPECT_GT(expect.size(), 2u);
        EXPECT_EQ(rebuilt(*city.roads, before), expect) << (removing ? "cut" : "joined");
    }
}

TEST_F(LayersTest, WaterChangesKeepBothLayersInStep) {
    game->coins = 1'000'000;
    game->level = 99;
    const Tile t = free_tile();
    const Tile c = chunk_of(t);
    ASSERT_TRUE(game->can_water(t));
    const auto roads_before = counts(*city.roads);
    ASSERT_TRUE(game->place_water(t));
    EXPECT_NE(city.rivers->part(c.x, c.z), nullptr);
    EXPECT_EQ(rebuilt(*city.roads, roads_before), (ChunkSet{{c.x, c.z}}));
    ASSERT_TRUE(game->remove_water(t));
    // The chunk's other rivers (if any) stay; this tile's pieces are gone.
    if (game->water.empty()) {
        EXPECT_EQ(city.rivers->part(c.x, c.z), nullptr);
    }
}

TEST_F(LayersTest, LoneRiverTileHasBanksOnEverySide) {
    render::Node parent;
    city.rivers->tile(parent, {3, 3}, true);
    // Water slab, four banks, four sand strips, four posts.
    EXPECT_EQ(parent.children().size(), 13u);
}

// A bridge's deck covers its tile: the river draws only its water there, and gets its banks
// back when the road is lifted.
TEST_F(LayersTest, ABridgeTileKeepsOnlyItsWaterUnderTheDeck) {
    game->coins = 1'000'000;
    game->level = 99;
    const Tile t = free_tile();
    const Tile c = chunk_of(t);
    ASSERT_TRUE(game->place_water(t));
    const auto pieces = [&] {
        render::Node parent;
        city.rivers->tile(parent, t);
        return parent.children().size();
    };
    EXPECT_EQ(pieces(), 13u);
    const auto before = counts(*city.rivers);
    ASSERT_TRUE(game->place_road(t));
    EXPECT_EQ(rebuilt(*city.rivers, before), (ChunkSet{{c.x, c.z}}));
    EXPECT_EQ(pieces(), 1u);
    ASSERT_TRUE(game->remove_road(t));
    EXPECT_EQ(pieces(), 13u);
    // Shown by itself (the shop's picture), a river tile always has its banks.
    render::Node alone;
    ASSERT_TRUE(game->place_road(t));
    city.rivers->tile(alone, t, true);
    EXPECT_EQ(alone.children().size(), 13u);
}

}  // namespace
}  // namespace tevra::world
