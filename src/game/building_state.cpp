/*
 * Streams a building state as its text name, not its number.
 */
#include "game/building_state.h"

#include <ostream>

namespace tevra {

std::ostream& operator<<(std::ostream& os, BuildingState s) {
    return os << state_name(s);
}

}  // namespace tevra
