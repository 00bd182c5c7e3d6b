#pragma once
// Constant tables of the economy and progression: contracts, crime and money risks, bills,
// levels and day skips. Rules read these; nothing writes them.
#include <array>
#include <span>
#include <string_view>

#include "core/tr.h"
#include "data/find_row.h"

namespace tevra::catalog {

// One row of the contract table; houses and businesses share it and saves store the index.
struct Contract {
    const char* name;  // Spanish card title; translate before display
    int secs;          // duration
    double rate;       // income factor for houses
    double brate;      // income factor for businesses
    int xp;            // contract's share of the collection experience
    int grace;         // seconds a finished contract waits before it counts as expired
};

inline constexpr std::array<Contract, 10> CONTRACTS{{
    {N_("3 minutos"), 180, 1.5, 1.0, 1, 300},
    {N_("30 minutos"), 1800, 1.15, 0.8, 2, 1200},
    {N_("1 hora"), 3600, 1.0, 0.67, 3, 1800},
    {N_("4 horas"), 14400, 0.85, 0.5, 5, 7200},
    {N_("8 horas"), 28800, 0.75, 0.42, 7, 14400},
    {N_("12 horas"), 43200, 0.68, 0.37, 8, 21600},
    {N_("18 horas"), 64800, 0.63, 0.33, 9, 28800},
    {N_("1 día"), 86400, 0.6, 0.31, 10, 43200},
    {N_("2 días"), 172800, 0.5, 0.25, 14, 86400},
    {N_("3 días"), 259200, 0.42, 0.21, 18, 86400},
}};
inline constexpr const auto& RENT_CONTRACTS = CONTRACTS;

inline constexpr double BUSINESS_INVEST = 0.1;  // share of base income paid to sign
inline constexpr int CONTRACT_AREA = 6;         // side of the area-signing square, tiles
inline constexpr double MAX_BONUS = 0.8;        // bounds of the neighbourhood bonus
inline constexpr double MIN_BONUS = -0.5;

// Contract indices of the first save format, mapped to today's table.
inline constexpr std::array<int, 3> OLD_RENT_CONTRACT{0, 2, 7};
inline constexpr std::array<int, 4> OLD_BUSINESS_CONTRACT{0, 2, 4, 7};

struct CampTable {
    int max;  // camps at most at a time
};
inline constexpr CampTable CAMPS{.max = 2};

// Hoarded money: the threshold above which it draws crime and thieves.
struct WealthTable {
    int level;         // from this player level on
    double hours;      // threshold in hours of nominal income
    double floor;      // threshold floor factor ...
    double floor_pow;  // ... times the level to this power
    double crime;      // wealth crime per unit of excess ratio
    double max_crime;
    double steal;   // share of the excess stolen per game day
    int max_days;   // game days counted per theft at most
    double police;  // share that full police coverage prevents
    double heist_min, heist_max;
};
inline constexpr WealthTable WEALTH{.level = 6,
                                    .hours = 2.0,
                                    .floor = 2500.0,
                                    .floor_pow = 1.6,
                                    .crime = 0.2,
                                    .max_crime = 0.6,
                                    .steal = 0.08,
                                    .max_days = 6,
                                    .police = 0.75,
                                    .heist_min = 0.15,
                                    .heist_max = 0.3};

// Installations thieves strip, and the repair share that replaces the usual one.
struct Theft {
    std::string_view kind;
    std::span<const std::string_view> targets;
    double repair;

    constexpr bool targets_item(std::string_view id) const {
        for (std::string_view t : targets)
            if (t == id) return true;
        return false;
    }
};
inline constexpr std::array<std::string_view, 6> COPPER_TARGETS{
    "parque_solar", "carga_solar", "tranvia", "estacion_tren", "metro", "placas_solares"};
inline constexpr std::array<std::string_view, 3> PANEL_TARGETS{"placas_solares", "parque_solar",
                                                               "carga_solar"};
inline constexpr std::array<Theft, 2> THEFTS{{
    {"cobre", COPPER_TARGETS, 0.2},
    {"placas", PANEL_TARGETS, 0.4},
}};
// The row of a theft kind, or nullptr.
constexpr const Theft* find_theft(std::string_view kind) {
    return find_row(THEFTS, &Theft::kind, kind);
}

// The councillor's offer to finish a construction for a bribe.
struct BribeTable {
    double chance;  // offer chance after a qualifying purchase
    int min_build;  // seconds of construction needed for an offer
    int level;      // lowest player level for offers
    double share;   // bribe as a share of the item's value
    long long min;  // lowest bribe
    double risk;    // base chance of being caught, plus per building:
    double risk_police, risk_court, risk_jail;
    double max_risk;
    double fine;                  // fine = bribe x fine
    double catch_min, catch_max;  // seconds after the bribe when the police strike
    int low_lux;                  // below this many Morenetes the councillor adds a gift
    double low_chance;            // offer chance when a gift comes with it
};
inline constexpr BribeTable BRIBE{.chance = 0.3,
                                  .min_build = 60,
                                  .level = 4,
                                  .share = 0.2,
                                  .min = 150,
                                  .risk = 0.15,
                                  .risk_police = 0.03,
                                  .risk_court = 0.08,
                                  .risk_jail = 0.05,
                                  .max_risk = 0.5,
                                  .fine = 3.0,
                                  .catch_min = 600.0,
                                  .catch_max = 3600.0,
                                  .low_lux = 3,
                                  .low_chance = 0.75};

// The vulture fund: its price as a multiple of the house value, and how long it keeps it.
struct FundTable {
    double min, max;
    int years;
};
inline constexpr FundTable FUND{.min = 1.6, .max = 2.6, .years = 10};

// Income tax rate by level, clamped to [min, max].
struct TaxTable {
    double min;
    double per_level;
    int hi_from;
    double per_level_hi;  // added per level above hi_from
    double max;
};
inline constexpr TaxTable TAX{
    .min = 0.05, .per_level = 0.006, .hi_from = 5, .per_level_hi = 0.006, .max = 0.35};

// Coins per missing kW or m³ per hour, before the level factor.
struct SupplyPrice {
    double power, water;
};
inline constexpr SupplyPrice SUPPLY_PRICE{.power = 5.0, .water = 4.0};

inline constexpr double SKIP_SECS = 86400.0;  // a day skip moves timers this far
inline constexpr int SKIP_LUX = 1;            // Morenetes per skip

inline constexpr int MAX_LEVEL = 100;
inline constexpr int MAX_UPGRADE = 5;
// Player levels for the cathedral's upgrades 1 to 5.
inline constexpr std::array<int, 5> SAGRADA_PHASES{40, 55, 70, 85, 100};

inline constexpr int SKIP_MAX = 1;  // day skips that can be stored
// Skip progress per level-up: the first row whose time the level took reaches.
struct SkipStep {
    double secs;
    double part;
};
inline constexpr std::array<SkipStep, 3> SKIP_TIME{{{7200.0, 1.0}, {1800.0, 0.6}, {0.0, 0.25}}};
inline constexpr double SKIP_MONEY = 3000.0;  // money damping of skip progress, per level

// Experience needed to go from level `l` to the next.
int xp_to_next(int l);
// Player level that unlocks the upgrade bringing `id` to upgrade level `up` (1 to 5).
int upgrade_level(std::string_view id, int up);

}  // namespace tevra::catalog
