#pragma once
// The game's sound effects and music track, each built from scratch by name.
#include <string>
#include <vector>

#include "synth.h"

namespace tevra::sfx {

// Every sound the generator writes, in a fixed order.
const std::vector<std::string>& sound_names();
// Builds the named sound; empty for an unknown name.
Buffer make_sound(const std::string& name);

Buffer make_music();

}  // namespace tevra::sfx
