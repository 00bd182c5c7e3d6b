#pragma once
// Grid coordinates: a tile (x, z) on the 72 x 72 map, or a land chunk (x, z) on the 6 x 6 grid
// of chunks. Both are the same pair type and hash into unordered sets and maps.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <unordered_set>

namespace tevra {

struct Tile {
    int x = 0;
    int z = 0;
    constexpr bool operator==(const Tile&) const = default;
    // Row-major order (z, then x), for stable output.
    constexpr bool operator<(const Tile& o) const { return z != o.z ? z < o.z : x < o.x; }
};

}  // namespace tevra

template <>
struct std::hash<tevra::Tile> {
    std::size_t operator()(const tevra::Tile& t) const noexcept {
        const auto k = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(t.x)) << 32) |
                       static_cast<std::uint32_t>(t.z);
        return std::hash<std::uint64_t>{}(k * 0x9E3779B97F4A7C15ull);
    }
};

namespace tevra {

using TileSet = std::unordered_set<Tile>;
template <typename V>
using TileMap = std::unordered_map<Tile, V>;

}  // namespace tevra
