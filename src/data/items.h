#pragma once
// Internal: builds the item table once for the catalogue's index.
#include <vector>

#include "data/catalog.h"

namespace tevra::catalog {

std::vector<Item> build_items();

}  // namespace tevra::catalog
