#pragma once
// Wealth, thefts, explosions, bribes and the fund: constants the catalogue does not hold and
// the records the rules hand back to the director.
#include <string>
#include <vector>

#include "core/format.h"

namespace tevra {

// Money in whole tens, halves away from zero: prices, thefts and fines are quoted so.
inline long long round_to_tens(double v) {
    return round_i(v / 10.0) * 10;
}

inline constexpr int POLICE_THEFT = 8;  // a built police station stops thefts this close (gap)
inline constexpr int FIRE_GAP = 1;      // without a fire station an explosion spreads this far
inline constexpr int FIRE_DAMAGED = 3;  // ... until this many buildings are damaged in all

// What an explosion did: the translated item name and the damaged uids, the exploded first.
struct Explosion {
    std::string name;
    std::vector<int> damaged;
};

// A bribe found out: the translated name of the demolished building and the fine taken.
struct BribeFine {
    std::string name;
    long long fine = 0;
};

}  // namespace tevra
