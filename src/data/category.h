#pragma once
// The category of a catalogue item. The text names are the ones the shop tabs and the tools use.
#include <array>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string_view>

namespace tevra {

enum class Category : std::uint8_t {
    None,  // the record of an id that is not in the catalogue
    House,
    Business,
    Community,
    Deco,
    Landmark,
    Road,
    Water,
    Camp,  // the nomad camp only
};

inline constexpr std::array<std::string_view, 9> CATEGORY_NAMES = {
    "", "house", "business", "community", "deco", "landmark", "road", "water", "camp"};

constexpr std::string_view category_name(Category c) {
    return CATEGORY_NAMES[static_cast<std::size_t>(c)];
}

// The category a text name stands for, or nothing for an unknown name.
constexpr std::optional<Category> category_from_name(std::string_view name) {
    for (std::size_t i = 1; i < CATEGORY_NAMES.size(); ++i)
        if (CATEGORY_NAMES[i] == name) return static_cast<Category>(i);
    return std::nullopt;
}

// Test failures and streams print the text name.
std::ostream& operator<<(std::ostream& os, Category c);

}  // namespace tevra
