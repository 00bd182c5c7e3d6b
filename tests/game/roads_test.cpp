// Painting roads and rivers, buying land, the town-hall network and the "touches" tests.
#include <gtest/gtest.h>

#include "game/game.h"
#include "game/staging.h"
#include "rules_fixture.h"

namespace tevra::testing {
namespace {

using Roads = RulesTest;
using Land = RulesTest;

// Plays the map-editing rules through the public calls and checks four things after each: the map,
// the coins, the signals in order, and the sounds and messages. Roads count as linked when they
// connect side by side to the town hall's edge, and buildings that need a road work only beside a
// linked one. The fixture gathers events, toasts and sounds, so a refused action can be shown to
// have left no trace. Some tests set roads directly and then call Staging::edited, and candidate
// gives a building record to test without putting it on the map.
const std::vector<std::string> kAnnounced{"stats", "goal"};

TEST_F(Roads, StartingTownIsAllLinked) {
    EXPECT_EQ(g().roads.size(), 23u);
    EXPECT_EQ(g().linked_roads(), g().roads);
    EXPECT_TRUE(g().has_road(*g().get(2)));  // the first house, north side on the row
}

TEST_F(Roads, ErasingATileCutsTheRoadBeyondIt) {
    const Building cut_off = candidate("casita", 36, 38);  // touches only (35, 38..39)
    EXPECT_TRUE(g().works(cut_off));
    const long long coins = g().coins();
    // Read inside the listener, because a network refreshed only after the signal would still show
    // 23 here.
    std::size_t linked_during = 0;
    auto c = g().roads_changed.connect(
        [&](const std::vector<Tile>&) { linked_during = g().linked_roads().size(); });

    ASSERT_TRUE(g().remove_road({35, 35}));
    // Erasing refunds the 20 coins a road costs, so erasing and repainting below ends at the
    // starting sum.
    EXPECT_EQ(g().coins(), coins + 20);
    EXPECT_EQ(changed_tiles, (std::vector<Tile>{{35, 35}}));
    EXPECT_EQ(events, (std::vector<std::string>{"roads", "stats", "goal"}));
    EXPECT_EQ(linked_during, 16u);  // listeners already see the new network
    EXPECT_EQ(sounds(), (std::vector<std::string>{"pop"}));
    EXPECT_TRUE(g().is_dirty());

    const TileSet& linked = g().linked_roads();
    EXPECT_EQ(linked.size(), 16u);
    // These six tiles stay on the map but lose their link: 23 - 1 erased - 6 cut off = 16.
    for (int z = 36; z <= 41; ++z) {
        EXPECT_TRUE(g().roads.contains({35, z}));
        EXPECT_FALSE(linked.contains({35, z})) << z;
    }
    // touches_road asks for any road beside the building, has_road for a linked one, and only the
    // latter makes the house work.
    EXPECT_TRUE(g().touches_road(cut_off));
    EXPECT_FALSE(g().has_road(cut_off));
    EXPECT_FALSE(g().works(cut_off));

    ASSERT_TRUE(g().place_road({35, 35}));  // and painting it back rejoins them
    EXPECT_EQ(g().coins(), coins);
    EXPECT_EQ(g().linked_roads().size(), 23u);
    EXPECT_TRUE(g().works(cut_off));
}

TEST_F(Roads, CornersAndDiagonalsDoNotLink) {
    // Hall at (34, 30), 4 x 4: its ring corners are (33, 29), (38, 29), (33, 34), (38, 34).
    g().roads = {{33, 29}, {33, 34}, {38, 32}, {39, 31}, {39, 33}};
    Staging::edited(g());
    EXPECT_EQ(g().linked_roads(), (TileSet{{38, 32}}));  // the two beside it only diagonally
}

TEST_F(Roads, WithoutATownHallEveryRoadIsLinked) {
    Staging::remove(g(), 1);
    // This road is far from the rest, on land still locked, and counts all the same: with no hall
    // there is nothing to link to.
    g().roads.insert({10, 10});
    EXPECT_EQ(g().linked_roads(), g().roads);
}

TEST_F(Roads, BridgeKeepsItsRiverUntilTheRoadGoes) {
    // Level 4 is the lowest that allows rivers; RefusedPaintingChangesNothing shows the refusal
    // below it.
    Staging::level(g()) = 4;
    const Tile t{30, 40};
    const long long coins = g().coins();
    ASSERT_TRUE(g().place_water(t));
    EXPECT_EQ(g().coins(), coins - 150);
    EXPECT_EQ(changed_tiles, (std::vector<Tile>{t}));
    EXPECT_EQ(events, (std::vector<std::string>{"water", "stats", "goal"}));
    EXPECT_TRUE(g().can_road(t));
    ASSERT_TRUE(g().place_road(t));
    EXPECT_TRUE(g().water.contains(t));
    EXPECT_TRUE(g().roads.contains(t));
    // While the road stands the river can be neither painted again nor removed, so the bridge has
    // to be taken apart in reverse order: road first, then water.
    EXPECT_FALSE(g().can_water(t));
    EXPECT_FALSE(g().remove_water(t));
    ASSERT_TRUE(g().remove_road(t));
    ASSERT_TRUE(g().remove_water(t));
    EXPECT_EQ(g().coins(), coins);  // both refunded in full
    EXPECT_FALSE(g().water.contains(t));
}

TEST_F(Roads, RefusedPaintingChangesNothing) {
    Staging::level(g()) = 1;
    // Taken before the array below, because building that array is what makes the calls.
    const auto roads = g().roads;
    const long long coins = g().coins();
    const std::uint64_t version = g().version();
    struct Refusal {
        const char* what;
        bool done;
    };
    const Refusal silent[] = {
        {"road on a road", g().place_road({30, 34})},
        {"road under a building", g().place_road({32, 35})},
        {"road on locked land", g().place_road({10, 10})},
        {"road off the map", g().place_road({-1, 30})},
        {"erase where no road is", g().remove_road({30, 40})},
        {"river below level 4", g().place_water({30, 40})},
        {"erase where no river is", g().remove_water({30, 40})},
    };
    for (const Refusal& r : silent) EXPECT_FALSE(r.done) << r.what;
    EXPECT_FALSE(g().can_water({30, 40}));
    // These refusals are silent, unlike a lack of money, which shows a message and plays a sound.
    EXPECT_TRUE(toasts.empty());
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(sounds().empty());
    EXPECT_EQ(g().roads, roads);
    EXPECT_EQ(g().coins(), coins);
    // An unchanged version shows that the refused calls didn't count as changes to the city.
    EXPECT_EQ(g().version(), version);
}

TEST_F(Roads, PaintingWithoutMoneySaysSo) {
    Staging::level(g()) = 4;
    // One coin short in both cases: a road costs 20 and a river tile 150.
    Staging::coins(g()) = 19;
    EXPECT_FALSE(g().place_road({30, 40}));
    Staging::coins(g()) = 149;
    EXPECT_FALSE(g().place_water({30, 40}));
    EXPECT_EQ(toasts, (std::vector<std::string>{"No tienes monedas suficientes",
                                                "No tienes monedas suficientes"}));
    EXPECT_EQ(sounds(), (std::vector<std::string>{"error", "error"}));
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(g().coins(), 149);
    EXPECT_FALSE(g().roads.contains({30, 40}));
    EXPECT_FALSE(g().water.contains({30, 40}));
}

TEST_F(Roads, BoothsOwnRoadTileNeitherLinksNorErases) {
    Staging::level(g()) = 4;
    const int uid = Staging::place(g(), "caseta_seguridad", 28, 40, 0, true);
    const Building& booth = *g().get(uid);
    const Tile own{29, 40};
    ASSERT_TRUE(g().roads.contains(own));
    // The booth's second tile is in the road set, but it is part of its own footprint and cannot
    // serve as the road beside it. It can't be erased while the booth stands on it either.
    EXPECT_FALSE(g().touches_road(booth));
    EXPECT_FALSE(g().has_road(booth));
    EXPECT_FALSE(g().remove_road(own));
    EXPECT_TRUE(g().roads.contains(own));
}

TEST_F(Roads, ShoreItemNeedsWaterOnASideNotAtACorner) {
    Staging::level(g()) = 5;
    const Building motos = candidate("alquiler_motos", 36, 38);  // linked via (35, 38..39)
    ASSERT_TRUE(g().has_road(motos));
    // The footprint is (36, 38) to (37, 39), so this water meets it only at a corner. The road is
    // linked already, which leaves the missing water as the reason it doesn't work.
    ASSERT_TRUE(g().place_water({38, 40}));  // diagonal to the footprint's corner
    EXPECT_FALSE(g().has_water(motos));
    EXPECT_FALSE(g().works(motos));
    EXPECT_FALSE(g().can_place("alquiler_motos", 36, 38, 0));
    ASSERT_TRUE(g().place_water({38, 39}));  // beside its east side
    EXPECT_TRUE(g().has_water(motos));
    EXPECT_TRUE(g().works(motos));
    EXPECT_TRUE(g().can_place("alquiler_motos", 36, 38, 0));
}

TEST_F(Roads, CandidatesAreTestedWhereTheyWouldStand) {
    EXPECT_TRUE(g().works(candidate("casita", 36, 38)));
    EXPECT_FALSE(g().works(candidate("casita", 26, 40)));
    EXPECT_TRUE(g().works(candidate("arbol", 26, 40)));         // needs no road
    EXPECT_TRUE(g().works(candidate("ayuntamiento", 26, 40)));  // nor does the hall
    // A 3 x 2 footprint reaches the road at x = 35; turned to 2 x 3 it does not.
    EXPECT_TRUE(g().has_road(candidate("adosados", 32, 37, 0)));
    EXPECT_FALSE(g().has_road(candidate("adosados", 32, 37, 1)));
}

// One purchase: nth counts from 1, and price and level are what it asks for before it is made. In
// the table the level is three times nth, as in 11 and 33.
struct ChunkRow {
    int nth;
    long long price;
    int level;
};

TEST_F(Land, ChunkPricesAndLevelsRise) {
    const ChunkRow table[] = {{1, 10000, 3},     {2, 61000, 6},      {3, 174000, 9},
                              {4, 368000, 12},   {5, 657000, 15},    {6, 1055000, 18},
                              {11, 5101000, 33}, {21, 27401000, 63}, {32, 81920000, 96}};
    // At the top level experience is ignored, so no purchase raises a level and pays a reward, and
    // the coins drop by exactly the price.
    Staging::level(g()) = 100;
    Staging::coins(g()) = 4'000'000'000LL;
    std::size_t row = 0;
    for (int nth = 1; nth <= 32; ++nth) {
        EXPECT_EQ(g().chunks_bought(), nth - 1);
        const long long price = g().chunk_cost();
        // row moves on only when its entry is reached, so the table has to stay sorted by nth; the
        // check after the loop shows that no row was passed over.
        if (row < std::size(table) && table[row].nth == nth) {
            EXPECT_EQ(price, table[row].price) << "chunk " << nth;
            EXPECT_EQ(g().chunk_level(), table[row].level) << "chunk " << nth;
            ++row;
        }
        // Takes the first chunk on offer; a found chunk makes next.x non-negative and ends both
        // loops. Which chunk it is doesn't affect the price, which depends on how many were
        // bought.
        Tile next{-1, -1};
        for (int x = 0; x < CHUNKS && next.x < 0; ++x)
            for (int z = 0; z < CHUNKS && next.x < 0; ++z)
                if (g().can_buy_chunk({x, z})) next = {x, z};
        ASSERT_GE(next.x, 0) << "chunk " << nth;
        const long long coins = g().coins();
        ASSERT_TRUE(g().buy_chunk(next));
        EXPECT_EQ(g().coins(), coins - price);
        EXPECT_TRUE(g().unlocked().contains(next));
    }
    EXPECT_EQ(row, std::size(table));
    // The 4 starting chunks and 32 bought ones fill the 6 x 6 map.
    EXPECT_EQ(g().unlocked().size(), 36u);
    EXPECT_TRUE(g().is_unlocked_tile({0, 0}));
    EXPECT_TRUE(toasts.empty());
}

TEST_F(Land, WhichChunksCanBeBought) {
    // Only a chunk that shares a side with unlocked land is for sale: (4, 2) lies beside (3, 2),
    // while (4, 4) meets (3, 3) at a corner and (0, 2) is one chunk too far. Owned chunks and
    // those off the map are refused.
    const std::pair<Tile, bool> cases[] = {
        {{4, 2}, true},  {{1, 3}, true},  {{3, 1}, true},   {{4, 4}, false}, {{1, 1}, false},
        {{2, 2}, false}, {{6, 0}, false}, {{-1, 2}, false}, {{0, 2}, false}, {{2, 6}, false},
    };
    for (const auto& [c, ok] : cases) EXPECT_EQ(g().can_buy_chunk(c), ok) << c.x << "," << c.z;
}

TEST_F(Land, BuyingAChunkPaysGivesExperienceAndAnnounces) {
    Staging::level(g()) = 3;
    Staging::xp(g()) = g().xp_needed() - 50;  // the purchase's 50 experience raise a level
    // Staging::coins gives a reference, so this sets the balance and keeps the same figure for the
    // sum below.
    const long long coins = Staging::coins(g()) = 20000;
    ASSERT_TRUE(g().buy_chunk({4, 2}));
    EXPECT_EQ(g().level(), 4);
    // 20000 - 10000 for the chunk + 800 for reaching level 4 leaves 10800.
    EXPECT_EQ(g().coins(), coins - 10000 + 200 * 4);
    // The level-up is announced before the chunk, and the general stats and goal signals come
    // last, once.
    EXPECT_EQ(events, (std::vector<std::string>{"level 4", "chunk 4,2", "stats", "goal"}));
    EXPECT_EQ(sounds(), (std::vector<std::string>{"cash", "levelup"}));
    EXPECT_TRUE(g().is_unlocked_tile({48, 30}));
    // The next one is dearer and needs a higher level.
    EXPECT_EQ(g().chunk_cost(), 61000);
    EXPECT_EQ(g().chunk_level(), 6);
}

TEST_F(Land, RefusedPurchasesSayWhyAndChangeNothing) {
    EXPECT_FALSE(g().buy_chunk({4, 2}));  // level 1 < 3
    Staging::level(g()) = 3;
    // One coin short of the first chunk's 10000, with the level now high enough, so money is the
    // only thing missing.
    Staging::coins(g()) = 9999;
    EXPECT_FALSE(g().buy_chunk({4, 2}));
    EXPECT_FALSE(g().buy_chunk({4, 4}));  // silent: corner contact only
    // Three refusals but two messages: a chunk that isn't for sale at all is turned down without a
    // word or a sound.
    EXPECT_EQ(toasts,
              (std::vector<std::string>{"Necesitas nivel 3", "No tienes monedas suficientes"}));
    EXPECT_EQ(sounds(), (std::vector<std::string>{"error", "error"}));
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(g().coins(), 9999);
    EXPECT_EQ(g().unlocked().size(), 4u);
    EXPECT_FALSE(g().is_unlocked_tile({48, 30}));
}

}  // namespace
}  // namespace tevra::testing
