#pragma once
// What a drawn thing is, for the frame's breakdown: a node's layer holds for its whole subtree
// unless a descendant names its own.
#include <array>
#include <cstdint>
#include <string_view>

#include "core/enum_names.h"

namespace tevra::render {

enum class Layer : uint8_t { Terrain, Plants, Buildings, Roads, Traffic, Labels, Other };
inline constexpr int LAYER_COUNT = 7;

inline constexpr std::array<std::string_view, LAYER_COUNT> LAYER_NAMES = {
    "terrain", "plants", "buildings", "roads", "traffic", "labels", "other"};

constexpr std::string_view layer_name(Layer l) {
    return enum_name(LAYER_NAMES, l);
}

}  // namespace tevra::render
