#pragma once
// The sound effects. Their text names are the names of their files in assets/sfx/ and the
// names the sound device knows them by.
#include <array>
#include <cstdint>
#include <string_view>

#include "core/enum_names.h"

namespace tevra {

enum class Sound : std::uint8_t { Coin, Build, Click, LevelUp, Error, Cash, Pop, Thunder, Quake };

inline constexpr std::array<std::string_view, 9> SOUND_NAMES{
    "coin", "build", "click", "levelup", "error", "cash", "pop", "thunder", "quake"};

constexpr std::string_view sound_name(Sound s) {
    return enum_name(SOUND_NAMES, s);
}

}  // namespace tevra
