#pragma once
// Text names of an enum class kept in a table indexed by the enumerators' values, and the way
// back from a name.
#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace tevra {

template <typename E, std::size_t N>
constexpr std::string_view enum_name(const std::array<std::string_view, N>& names, E e) {
    return names[static_cast<std::size_t>(e)];
}

// The enumerator named `name`, or nothing; an empty name never matches.
template <typename E, std::size_t N>
constexpr std::optional<E> enum_from_name(const std::array<std::string_view, N>& names,
                                          std::string_view name) {
    if (name.empty()) return std::nullopt;
    for (std::size_t i = 0; i < N; ++i)
        if (names[i] == name) return static_cast<E>(i);
    return std::nullopt;
}

}  // namespace tevra
