/*
 * Prints a category's text name; None, whose name is empty, prints "(none)".
 */
#include "data/category.h"

#include <ostream>

namespace tevra {

std::ostream& operator<<(std::ostream& os, Category c) {
    if (c == Category::None) return os << "(none)";
    return os << category_name(c);
}

}  // namespace tevra
