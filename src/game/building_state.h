#pragma once
// What a building is doing now, worked out from its record and the clock. The text names are
// the ones the session log, the crash log, the web probe and the pictures use.
#include <array>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string_view>

#include "core/enum_names.h"

namespace tevra {

enum class BuildingState : std::uint8_t {
    Building,  // under construction or being upgraded
    Fund,      // owned by a vulture fund
    Damaged,
    Squatted,
    NoLink,   // its road does not reach the town hall
    NoRoad,   // no road beside it
    NoWater,  // a shore item away from the river
    Idle,     // no contract signed
    Working,
    Ready,
    Expired,  // the contract's grace is over; it still pays, with a penalty
    Waiting,  // a landmark between tourist visits
    Done,     // nothing to do: decorations, community buildings, roads
};

inline constexpr std::array<std::string_view, 13> BUILDING_STATE_NAMES = {
    "building", "fund",    "damaged", "squatted", "nolink",  "noroad", "nowater",
    "idle",     "working", "ready",   "expired",  "waiting", "done"};

constexpr std::string_view state_name(BuildingState s) {
    return enum_name(BUILDING_STATE_NAMES, s);
}

// The state a text name stands for, or nothing for an unknown name.
constexpr std::optional<BuildingState> state_from_name(std::string_view name) {
    return enum_from_name<BuildingState>(BUILDING_STATE_NAMES, name);
}

// Test failures and streams print the text name.
std::ostream& operator<<(std::ostream& os, BuildingState s);

}  // namespace tevra
