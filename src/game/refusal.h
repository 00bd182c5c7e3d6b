#pragma once
// Why the rules refuse a player's action. Callers test the reason; only the player is shown
// its message, so no caller ever compares texts.
#include <cstdint>
#include <iosfwd>
#include <string>

namespace tevra {

enum class Reason : std::uint8_t {
    None,       // allowed
    Never,      // the action does not apply at all (no such item or building, not upgradable)
    Level,      // "Necesitas nivel %d"
    Unique,     // a landmark that already stands
    Coins,      // too few coins
    Lux,        // too few Morenetes
    Services,   // a house beyond what the community buildings serve
    Residents,  // a business needs more inhabitants: "Necesitas %d habitantes"
    NoRoom,     // the footprint does not fit where it was asked for
    MaxUpgrade,
    Works,  // under construction or works
    Fund,   // held by the vulture fund
    Damaged,
    Squatted,
    FundGone,   // the house can no longer be sold to the fund
    FundYears,  // expropriation before the fund's ten years are up
    NoSkips,    // no day skips left
    NotACode,   // an import that is no export code of this game
    NoSave,     // an export code with nothing in it
    BadCode,    // a wrong password or a damaged code: one message for both
    EmptySave,  // a code of a city without buildings
};

// The answer of a "may I?" or a "do it": allowed, or the reason with the figure its message
// names (a level, a number of inhabitants).
struct Refusal {
    Reason reason = Reason::None;
    long long n = 0;

    constexpr bool allowed() const { return reason == Reason::None; }
    // True when refused, so `if (const Refusal r = ...)` reads as "if refused".
    constexpr explicit operator bool() const { return !allowed(); }
    bool operator==(const Refusal&) const = default;
    // The translated message with its figure filled in; "" when allowed, "?" for Never.
    std::string message() const;
};

// Test failures print the reason and its figure.
std::ostream& operator<<(std::ostream& os, const Refusal& r);

}  // namespace tevra
