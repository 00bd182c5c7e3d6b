#pragma once
// The game's sound effects and music track, each built from scratch by name: written to files
// by the desktop build's generator, made in the page by the web build.
#include <string>
#include <vector>

#include "synth/synth.h"

namespace tevra::sfx {

// Every sound the generator writes, in a fixed order.
const std::vector<std::string>& sound_names();
// Builds the named sound; empty for an unknown name.
Buffer make_sound(const std::string& name);

Buffer make_music();

// A sound as a 16-bit mono PCM WAV file's bytes, the format the game reads.
std::string wav_bytes(const Buffer& b);

}  // namespace tevra::sfx
