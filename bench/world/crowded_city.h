#pragma once
// A crowded city for pictures and benchmarks, made only through Game's operations: every land
// chunk bought, a grid of streets over the island joined to the town hall's network, blocks
// filled with hundreds of buildings of many kinds, and every construction finished.
#include "core/clock.h"
#include "game/game.h"

namespace tevra::world {

struct CrowdedCity {
    int buildings = 0;  // bought by the builder
    int roads = 0;      // street tiles laid
};

CrowdedCity build_crowded_city(Game& game, ManualClock& clock);

// A city of `count` finished buildings of the first `kinds` kinds (in catalogue order) that
// take at most four tiles and may stand more than once, spread over the whole island between
// the crowded city's streets; for frames whose cost follows the number of distinct models.
CrowdedCity build_kinds_city(Game& game, ManualClock& clock, int kinds = 60, int count = 1000);

// Buys land chunks, nearest first, until all of them are open; returns how many were bought.
int buy_all_land(Game& game);

}  // namespace tevra::world
