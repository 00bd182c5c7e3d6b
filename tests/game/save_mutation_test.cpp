// Seeded random damage to a save: whatever the file holds, loading never crashes and leaves
// a consistent city that saves again.
#include <nlohmann/json.hpp>
#include <random>

#include "game/staging.h"
#include "support/game_fixture.h"

namespace tevra::testing {
namespace {

using json = nlohmann::json;
using Mutation = GameTest;

// Mixes wrong types, a known item id, a tile-like pair from 0 to 79 and numbers as large as 1e308,
// close to the limit of a double. mt19937 gives the same sequence everywhere, but
// uniform_real_distribution may differ between standard libraries, so a failing round is only sure
// to repeat with the same one.
json random_value(std::mt19937& r) {
    switch (r() % 8) {
        case 0:
            return nullptr;
        case 1:
            return static_cast<int>(r() % 200) - 100;
        case 2:
            return std::uniform_real_distribution<double>(-1e12, 1e12)(r);
        case 3:
            return "casita";
        case 4:
            return r() % 2 == 0;
        case 5:
            return json::array({r() % 80, r() % 80});
        case 6:
            return json::object({{"uid", r() % 9}});
        default:
            return 1e308;
    }
}

// Replaces or removes one value somewhere in the tree.
void mutate(json& j, std::mt19937& r) {
    // Goes down at most four levels, with two chances in three of going on at each. Stopping at
    // once replaces the whole document; three steps, such as buildings, one entry and its x, reach
    // a single field.
    json* at = &j;
    for (int depth = 0; depth < 4; ++depth) {
        if (at->is_object() && !at->empty() && r() % 3 != 0) {
            auto it = at->begin();
            std::advance(it, static_cast<long>(r() % at->size()));
            if (r() % 4 == 0) {
                at->erase(it);
                return;
            }
            at = &*it;
        } else if (at->is_array() && !at->empty() && r() % 3 != 0) {
            at = &(*at)[r() % at->size()];
        } else {
            break;
        }
    }
    *at = random_value(r);
}

// A failed ASSERT returns from this function only, so the caller has to check HasFatalFailure.
// Uids start at 1, which leaves 0 for building_at to mean an empty tile.
void expect_consistent(const Game& g) {
    for (const auto& b : g.buildings) {
        ASSERT_GE(b.uid, 1);
        ASSERT_LT(b.uid, g.next_uid());
        ASSERT_GE(b.rot, 0);
        ASSERT_LE(b.rot, 3);
        ASSERT_GE(b.contract, -1);
        ASSERT_LT(b.contract, 10);
    }
    // Damaged saves may hold footprints reaching past the edge: look a little beyond it.
    for (int z = -CHUNK; z < MAP + CHUNK; ++z)
        for (int x = -CHUNK; x < MAP + CHUNK; ++x)
            if (const int uid = g.building_at({x, z})) {
                ASSERT_TRUE(g.buildings.contains(uid));
            }
}

TEST_F(Mutation, RandomDamageNeverBreaksLoading) {
    auto g = make();
    Staging::place(*g, "caseta_seguridad", 26, 28, 0, true);
    // The bill and the eviction below put entries into the save that a starting town lacks, so the
    // damage can hit them too.
    Staging::bills(*g).push_back({1, "luz", 10, 1.0, 2.0, 0.0, false});
    g->get(2)->squat = true;
    g->get(2)->evict_at = 5.0;
    const json good = g->save_data();
    const std::string text = good.dump();
    std::mt19937 r(1234);
    for (int i = 0; i < 3000; ++i) {
        SCOPED_TRACE(i);
        json d;
        if (i % 3 == 0) {
            std::string t = text;
            const auto pos = r() % t.size();
            if (r() % 2)
                t.resize(pos);
            else
                t[pos] = static_cast<char>(r() % 256);
            // With exceptions off, text that does not parse becomes a discarded value, and
            // load_data has to cope with that as well.
            d = json::parse(t, nullptr, false);
        } else {
            d = good;
            for (int n = 1 + static_cast<int>(r() % 3); n > 0; --n) mutate(d, r);
        }
        // The same game takes all 3000 loads, so each one also starts from whatever the previous
        // one left.
        g->load_data(d);
        expect_consistent(*g);
        if (::testing::Test::HasFatalFailure()) return;
        ASSERT_FALSE(g->save_data().dump(-1, ' ', false, json::error_handler_t::replace).empty());
    }
}

}  // namespace
}  // namespace tevra::testing
