/*
 * Reads the system's wall clock and its monotonic clock as fractional seconds, each counted from
 * its own epoch.
 */
#include "core/clock.h"

#include <chrono>

namespace tevra {

double SystemClock::unix_now() const {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

double SystemClock::steady_now() const {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace tevra
