#pragma once
// Lookup by id in the small constant tables, where a linear walk beats any index.
#include <array>
#include <cstddef>
#include <string_view>

namespace tevra::catalog {

template <typename Row, std::size_t N>
constexpr const Row* find_row(const std::array<Row, N>& table, std::string_view Row::*key,
                              std::string_view id) {
    for (const Row& row : table)
        if (row.*key == id) return &row;
    return nullptr;
}

}  // namespace tevra::catalog
