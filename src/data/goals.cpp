/*
 * Prints a goal kind's text name, with "(none)" for the nameless None.
 */
#include "data/goals.h"

#include <ostream>

namespace tevra::catalog {

std::ostream& operator<<(std::ostream& os, GoalKind k) {
    if (k == GoalKind::None) return os << "(none)";
    return os << goal_kind_name(k);
}

}  // namespace tevra::catalog
