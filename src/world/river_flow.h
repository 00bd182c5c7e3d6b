#pragma once
// Which way the rivers run: one texel per map tile, read by the river shader so the water's
// ripples drift along each river and bend with it, with no break from tile to tile.
#include <glm/glm.hpp>

#include "game/tile.h"
#include "render/texture_image.h"

namespace tevra::world {

// The map's flow field as a MAP x MAP picture, row z = tile z: red and green carry the
// direction (x, z) times the speed, mapped from -1..1 to 0..255; blue is 255 on water.
// Each river runs from its end nearest the island's middle outwards (towards the sea), slower
// where it widens into a lake.
render::Image river_flow_map(const TileSet& water);

// The direction (x, z) times the speed stored for tile t of a flow map.
glm::vec2 flow_at(const render::Image& map, Tile t);

}  // namespace tevra::world
