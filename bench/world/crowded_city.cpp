/*
 * Fills a Game with a dense city in one of two ways, both running in the same order: raise the
 * level, open the land, lay the street grid, put buildings in what is left, then advance the
 * clock. Streets must come before buildings, which would otherwise take their tiles. One city buys
 * its buildings through the game's checks; the other stages a chosen number of small ones at
 * shuffled spots.
 */
#include "crowded_city.h"

#include <string>
#include <vector>

#include "core/random.h"
#include "data/catalog.h"
#include "game/staging.h"

namespace tevra::world {

namespace {

constexpr int STREET_EVERY = 7;  // tiles from one street to the next
constexpr int STREET_AT = 3;     // offset of the first street
// 400 days, or 34,560,000 seconds, added in one jump after the last building is placed.
constexpr double FINISH_SECS = 400.0 * 86400.0;

// True for 3, 10, 17 and so on, which leaves six tiles between neighbouring streets.
bool street(int v) {
    return v % STREET_EVERY == STREET_AT;
}

// Everything that stands on its own footprint: no painted tiles, no camps.
std::vector<std::string> placeable_ids() {
    std::vector<std::string> out;
    for (const catalog::Item& it : catalog::ITEMS())
        if (!it.paint && it.cat != Category::Road && it.cat != Category::Water &&
            it.cat != Category::Camp)
            out.push_back(it.id);
    return out;
}

int fill_blocks(Game& game) {
    const std::vector<std::string> ids = placeable_ids();
    size_t next = 0;
    int bought = 0;
    for (int z = 0; z < MAP; ++z)
        for (int x = 0; x < MAP; ++x) {
            if (!game.is_free({x, z})) continue;
            // Take the next kind in turn that is allowed and fits here.
            for (size_t k = 0; k < ids.size(); ++k) {
                const size_t i = (next + k) % ids.size();
                const std::string& id = ids[i];
                if (game.buy_block_reason(id) || !game.can_place(id, x, z, 0)) continue;
                if (game.buy(id, x, z, 0) != 0) {
                    ++bought;
                    // May equal ids.size(); the modulo above wraps it. A refused purchase leaves
                    // the turn unchanged and the tile empty.
                    next = i + 1;
                }
                break;
            }
        }
    return bought;
}

}  // namespace

int buy_all_land(Game& game) {
    int bought = 0;
    // Passes repeat until one buys nothing, since a purchase may make a chunk already passed over
    // buyable.
    for (bool more = true; more;) {
        more = false;
        for (int cx = 0; cx < CHUNKS; ++cx)
            for (int cz = 0; cz < CHUNKS; ++cz)
                if (game.can_buy_chunk({cx, cz}) && game.buy_chunk({cx, cz})) {
                    ++bought;
                    more = true;
                }
    }
    return bought;
}

CrowdedCity build_kinds_city(Game& game, ManualClock& clock, int kinds, int count) {
    CrowdedCity out;
    Staging::level(game) = 100;
    buy_all_land(game);
    std::vector<std::string> ids;
    for (const std::string& id : placeable_ids()) {
        const catalog::Item& it = catalog::item(id);
        // Area decides, not shape: 2 x 2 and 1 x 4 pass, 2 x 3 does not.
        if (!it.unique && it.sx * it.sz <= 4 && static_cast<int>(ids.size()) < kinds)
            ids.push_back(id);
    }
    for (int z = 0; z < MAP; ++z)
        for (int x = 0; x < MAP; ++x)
            if ((street(x) || street(z)) && game.can_road({x, z}) && game.place_road({x, z}))
                ++out.roads;
    // Free corners in a fixed random order, each given the next kind in turn that fits.
    std::vector<Tile> spots;
    for (int z = 0; z < MAP; ++z)
        for (int x = 0; x < MAP; ++x) spots.push_back({x, z});
    // The constant seed keeps the layout the same from run to run, so timings stay comparable.
    Random rng(61);
    for (std::size_t i = spots.size(); i > 1; --i)
        std::swap(spots[i - 1], spots[static_cast<std::size_t>(rng.range(0, i - 1))]);
    std::size_t next = 0;
    for (const Tile& t : spots) {
        // A ceiling only: the city ends up smaller if the spots run out first.
        if (out.buildings >= count) break;
        for (std::size_t k = 0; k < ids.size(); ++k) {
            const std::string& id = ids[(next + k) % ids.size()];
            if (!game.can_place(id, t.x, t.z, 0)) continue;
            Staging::place(game, id, t.x, t.z, 0, true);
            ++out.buildings;
            // Kinds that did not fit lose their turn: with 60 kinds, next 58 and k 3, kind 1 is
            // placed and next becomes 2.
            next = (next + k + 1) % ids.size();
            break;
        }
    }
    clock.advance(FINISH_SECS);
    return out;
}

CrowdedCity build_crowded_city(Game& game, ManualClock& clock) {
    CrowdedCity out;
    Staging::level(game) = 100;
    // Funds go in before the first purchase, as land and buildings are bought through the game.
    Staging::coins(game) = 1'000'000'000'000LL;
    Staging::lux(game) = 1'000'000;
    buy_all_land(game);
    for (int z = 0; z < MAP; ++z)
        for (int x = 0; x < MAP; ++x)
            if ((street(x) || street(z)) && game.can_road({x, z}) && game.place_road({x, z}))
                ++out.roads;
    out.buildings = fill_blocks(game);
    clock.advance(FINISH_SECS);
    return out;
}

}  // namespace tevra::world
