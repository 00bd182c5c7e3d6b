#include "crowded_city.h"
#include "game/staging.h"
#include "town_fixture.h"
#include "world/river_flow.h"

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
    Staging::coins(*game) = 1'000'000;
    const Tile t = free_tile();
    const Tile c = chunk_of(t);
    ASSERT_GE(t.x, 0);
    const auto before = counts(*city.roads);
    ASSERT_TRUE(game->place_road(t));
    EXPECT_EQ(rebuilt(*city.roads, before), (ChunkSet{{c.x, c.z}}));
}

TEST_F(LayersTest, RoadOnAChunksFirstColumnAlsoRebuildsTheWestNeighbour) {
    Staging::coins(*game) = 1'000'000;
    std::optional<Tile> t;
    for (const Tile ch : game->unlocked())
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
    Staging::coins(*game) = 1'000'000;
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
    Staging::coins(*game) = 1'000'000'000;
    Staging::level(*game) = 100;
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
    Staging::coins(*game) = 1'000'000;
    Staging::level(*game) = 99;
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
    Staging::coins(*game) = 1'000'000;
    Staging::level(*game) = 99;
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

// River water is one flat sheet across its tiles: no upright faces between neighbouring
// see-through tiles to show as lines.
TEST_F(LayersTest, RiverWaterIsOneFlatSheet) {
    Staging::coins(*game) = 1'000'000;
    Staging::level(*game) = 99;
    std::vector<Tile> river;
    for (int x = 24; x <= 30; ++x) river.push_back({x, 46});
    for (const Tile t : river) ASSERT_TRUE(game->place_water(t));
    const render::Node* part = city.rivers->part(2, 3);
    ASSERT_NE(part, nullptr);
    int water_triangles = 0;
    const render::Node* mesh = part->find("Mesh", false);
    ASSERT_NE(mesh, nullptr);
    {
        for (const auto& s : mesh->mesh->surfaces) {
            if (s.material != models.kit().water_mat()) continue;
            water_triangles += static_cast<int>(s.data.triangle_count());
            for (size_t i = 0; i < s.data.positions.size(); ++i) {
                EXPECT_NEAR(s.data.positions[i].y, 0.04f, 1e-5);
                EXPECT_NEAR(s.data.normals[i].y, 1.0f, 1e-5);
            }
        }
    }
    EXPECT_EQ(water_triangles, 2 * static_cast<int>(river.size()));
}

// Which way the water runs, tile by tile: from a river's end nearest the island's middle
// outwards, along the river and round its bends, never head-on into itself.
TEST(RiverFlow, RunsAlongEachRiverFromItsInnerEnd) {
    struct Case {
        const char* name;
        std::vector<Tile> water;
        Tile probe;
        glm::vec2 expect;  // flow at the probe, direction times speed
    };
    std::vector<Tile> east_arm, bend, lake;
    for (int x = 40; x <= 46; ++x) east_arm.push_back({x, 36});
    for (int z = 30; z <= 34; ++z) bend.push_back({20, z});
    for (int x = 20; x <= 26; ++x) bend.push_back({x, 35});
    for (int x = 50; x <= 52; ++x)
        for (int z = 50; z <= 52; ++z) lake.push_back({x, z});
    const float d = std::sqrt(0.5f);
    const Case cases[] = {
        {"east of the middle it runs east", east_arm, {43, 36}, {1.0f, 0.0f}},
        {"the arm nearest the middle runs away from it", bend, {23, 35}, {-1.0f, 0.0f}},
        {"round the corner", bend, {20, 35}, {-d, -d}},
        {"and on up the far arm", bend, {20, 32}, {0.0f, -1.0f}},
        {"a lake's middle drifts slowly", lake, {51, 51}, {0.3f * d, 0.3f * d}},
        {"dry land is still", east_arm, {43, 37}, {0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        const TileSet water(c.water.begin(), c.water.end());
        const render::Image map = river_flow_map(water);
        ASSERT_EQ(map.width, MAP) << c.name;
        const glm::vec2 f = flow_at(map, c.probe);
        EXPECT_NEAR(f.x, c.expect.x, 0.02f) << c.name;
        EXPECT_NEAR(f.y, c.expect.y, 0.02f) << c.name;
        EXPECT_EQ(map.at(c.probe.x, c.probe.z)[2], water.count(c.probe) ? 255 : 0) << c.name;
        // Neighbours along a river never run against each other.
        for (const Tile t : c.water)
            for (const Tile n : {Tile{t.x + 1, t.z}, Tile{t.x, t.z + 1}})
                if (water.count(n)) {
                    EXPECT_GE(glm::dot(flow_at(map, t), flow_at(map, n)), -1e-3f)
                        << c.name << " at " << t.x << "," << t.z;
                }
    }
}

}  // namespace
}  // namespace tevra::world
