/*
 * Writes a weather to a stream as its text id.
 */
#include "data/weather_events.h"

#include <ostream>

namespace tevra {

std::ostream& operator<<(std::ostream& os, WeatherId w) {
    return os << weather_name(w);
}

}  // namespace tevra
