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

// Buys land chunks, nearest first, until all of them are open; returns how many were bought.
int buy_all_land(Game& game);

}  // namespace tevra::world
