#pragma once
// The category of a catalogue item. The text names are the ones the shop tabs and the tools use.
#include <array>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string_view>

#include "core/enum_names.h"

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
    return enum_name(CATEGORY_NAMES, c);
}

// The category a text name stands for, or nothing for an unknown name.
constexpr std::optional<Category> category_from_name(std::string_view name) {
    return enum_from_name<Category>(CATEGORY_NAMES, name);
}

// Test failures and streams print the text name.
std::ostream& operator<<(std::ostream& os, Category c);

}  // namespace tevra
