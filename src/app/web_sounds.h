#pragma once
// The page's sounds: made in the browser by the same synthesis that writes the desktop's
// files, since downloading them would weigh more than all the rest of the page's data.
#include <string>

namespace tevra {

class Game;

namespace web {

// Makes the next sound not made yet and hands it to the game; false once every sound is in.
// One a frame, so no frame stalls for long (the music takes the longest).
bool make_next_sound(Game& game);

}  // namespace web
}  // namespace tevra
