// Squatters, evictions and camps.
#include "game/game.h"

namespace tevra {

// Runs once a second from update(); evictions that are due end here.
void Game::_check_evictions() {}

}  // namespace tevra
