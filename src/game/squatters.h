#pragma once
// Squatters, evictions and camps: the houses squatters can take, and the two ways of getting
// them out again.
#include <array>
#include <string_view>

#include "core/tr.h"
#include "data/find_row.h"

namespace tevra {

inline constexpr int CENTER_RADIUS = 10;        // tiles from the city centre that count as central
inline constexpr double BOOM_AFTER = 86400.0;   // squatting time before humble wiring may blow
inline constexpr double BOOM_SPREAD = 43200.0;  // ... plus up to this much more
// Houses squatters take anywhere; the tall ones only near the centre.
inline constexpr std::array<std::string_view, 7> SQUAT_ANYWHERE{
    "casita", "bungalow", "chalet", "adosados", "villa", "mansion", "pisos_humildes"};
bool squat_anywhere(std::string_view id);

// A way of evicting squatters: its price as a share of the building's value, with a floor,
// and how long it takes.
struct Eviction {
    std::string_view id;
    const char* name;  // Spanish; translate before display
    double share;
    long long min;
    double secs;
};
inline constexpr std::array<Eviction, 2> EVICTIONS{{
    {"juicio", N_("Proceso judicial"), 0.04, 50, 5 * 86400.0},
    {"desokupa", N_("Desokupa"), 0.5, 600, 10 * 60.0},
}};
// The row of an eviction method, or nullptr.
constexpr const Eviction* find_eviction(std::string_view how) {
    return catalog::find_row(EVICTIONS, &Eviction::id, how);
}

}  // namespace tevra
