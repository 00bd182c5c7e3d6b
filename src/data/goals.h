#pragma once
// The chain of goals: 28 fixed goals, then goals generated from the level, ending with the
// completed cathedral.
#include <algorithm>
#include <array>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string_view>

#include "core/enum_names.h"
#include "core/tr.h"
#include "data/tables.h"

namespace tevra::catalog {

// What a goal counts. The text names are the ones logs and tests use.
enum class GoalKind : std::uint8_t {
    None,   // the empty goal past the end of the chain
    Count,  // buildings of an item
    Stat,   // a statistics counter
    Roads,  // road tiles
    Level,
    Pop,     // inhabitants
    Chunks,  // land chunks bought
    Coins,
    Upgrades,  // upgrades over the whole city
    Happy,     // happiness
    Sagrada,   // upgrades of the cathedral
};

inline constexpr std::array<std::string_view, 11> GOAL_KIND_NAMES{
    "",       "count", "stat",     "roads", "level",  "pop",
    "chunks", "coins", "upgrades", "happy", "sagrada"};

constexpr std::string_view goal_kind_name(GoalKind k) {
    return enum_name(GOAL_KIND_NAMES, k);
}

// The kind a text name stands for, or nothing for an unknown name.
constexpr std::optional<GoalKind> goal_kind_from_name(std::string_view name) {
    return enum_from_name<GoalKind>(GOAL_KIND_NAMES, name);
}

// Test failures and streams print the text name.
std::ostream& operator<<(std::ostream& os, GoalKind k);

// One goal. `text` is Spanish (translate before display); when `fmt` is set the translated
// text has one placeholder that takes `n`.
struct Goal {
    const char* text = "";
    GoalKind kind = GoalKind::None;
    std::string_view id = {};  // item id (count) or statistics key (stat)
    long long n = 0;           // target
    long long coins = 0;       // reward
    int xp = 0;
    bool fmt = false;

    constexpr bool empty() const { return kind == GoalKind::None; }
};

inline constexpr std::array<Goal, 28> GOALS{{
    {N_("Construye 2 casitas"), GoalKind::Count, "casita", 2, 150, 10},
    {N_("Cobra la renta 3 veces"), GoalKind::Stat, "rent", 3, 150, 10},
    {N_("Planta 3 árboles"), GoalKind::Count, "arbol", 3, 200, 10},
    {N_("Construye 6 tramos de carretera"), GoalKind::Roads, "", 6, 200, 15},
    {N_("Llega al nivel 2"), GoalKind::Level, "", 2, 300, 0},
    {N_("Abre una cafetería"), GoalKind::Count, "cafeteria", 1, 300, 20},
    {N_("Firma 2 contratos"), GoalKind::Stat, "contracts", 2, 400, 20},
    {N_("Construye una escuela"), GoalKind::Count, "escuela", 1, 500, 25},
    {N_("Alcanza 80 habitantes"), GoalKind::Pop, "", 80, 600, 30},
    {N_("Llega al nivel 4"), GoalKind::Level, "", 4, 1000, 0},
    {N_("Abre una pizzería"), GoalKind::Count, "pizzeria", 1, 800, 40},
    {N_("Pon 4 jardineras"), GoalKind::Count, "flores", 4, 600, 30},
    {N_("Alcanza 200 habitantes"), GoalKind::Pop, "", 200, 1500, 60},
    {N_("Compra un terreno nuevo"), GoalKind::Chunks, "", 1, 2000, 80},
    {N_("Construye unos adosados"), GoalKind::Count, "adosados", 1, 2000, 80},
    {N_("Llega al nivel 7"), GoalKind::Level, "", 7, 4000, 0},
    {N_("Ahorra 50.000 monedas"), GoalKind::Coins, "", 50000, 5000, 150},
    {N_("Abre un cine"), GoalKind::Count, "cine", 1, 6000, 200},
    {N_("Alcanza 1.000 habitantes"), GoalKind::Pop, "", 1000, 15000, 400},
    {N_("Llega al nivel 12"), GoalKind::Level, "", 12, 25000, 0},
    {N_("Construye la Casa Vicens"), GoalKind::Count, "casa_vicens", 1, 30000, 600},
    {N_("Construye una torre residencial"), GoalKind::Count, "torre", 1, 40000, 800},
    {N_("Construye el Palau Güell"), GoalKind::Count, "palau_guell", 1, 50000, 1000},
    {N_("Abre el Park Güell"), GoalKind::Count, "park_guell", 1, 70000, 1400},
    {N_("Abre un centro comercial"), GoalKind::Count, "centro_comercial", 1, 80000, 1500},
    {N_("Construye la Casa Batlló"), GoalKind::Count, "casa_batllo", 1, 120000, 2000},
    {N_("Construye La Pedrera"), GoalKind::Count, "la_pedrera", 1, 200000, 3000},
    {N_("Termina la Sagrada Família"), GoalKind::Count, "sagrada_familia", 1, 500000, 6000},
}};

// Generated goals come in steps of four, each step aiming three levels higher.
inline constexpr int GOAL_FIRST_LEVEL = 24;
inline constexpr int GOAL_LEVEL_STEP = 3;
// Index of the last goal, the cathedral in all its phases; the chain holds GOAL_COUNT goals.
inline constexpr int GOAL_FINAL =
    static_cast<int>(GOALS.size()) + ((MAX_LEVEL - GOAL_FIRST_LEVEL) / GOAL_LEVEL_STEP + 1) * 4;
inline constexpr int GOAL_COUNT = GOAL_FINAL + 1;

// Goal number `i` of the chain; the empty goal past its end.
constexpr Goal goal(int i) {
    if (i < 0) return {};
    if (i < static_cast<int>(GOALS.size())) return GOALS[static_cast<std::size_t>(i)];
    if (i == GOAL_FINAL)
        return {.text = N_("Termina la Sagrada Família del todo"),
                .kind = GoalKind::Sagrada,
                .n = MAX_UPGRADE,
                .coins = 50000000,
                .xp = 0};
    const int k = i - static_cast<int>(GOALS.size());
    const int step = k / 4;
    const int lvl = GOAL_FIRST_LEVEL + GOAL_LEVEL_STEP * step;
    if (lvl > MAX_LEVEL) return {};
    switch (k % 4) {
        case 0:
            return {.text = N_("Llega al nivel %d"),
                    .kind = GoalKind::Level,
                    .n = lvl,
                    .coins = 5000LL * lvl,
                    .xp = 0,
                    .fmt = true};
        case 1:
            return {.text = N_("Alcanza %s habitantes"),
                    .kind = GoalKind::Pop,
                    .n = 1000 + 120 * lvl,
                    .coins = 4000LL * lvl,
                    .xp = 20 * lvl,
                    .fmt = true};
        case 2:
            return {.text = N_("Suma %d mejoras en tus edificios"),
                    .kind = GoalKind::Upgrades,
                    .n = 4 + 3 * step,
                    .coins = 6000LL * lvl,
                    .xp = 30 * lvl,
                    .fmt = true};
        default:
            return {.text = N_("Mantén la felicidad en %d o más"),
                    .kind = GoalKind::Happy,
                    .n = std::min(55 + step, 90),
                    .coins = 5000LL * lvl,
                    .xp = 25 * lvl,
                    .fmt = true};
    }
}

}  // namespace tevra::catalog
