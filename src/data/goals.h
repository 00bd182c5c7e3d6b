#pragma once
// The chain of goals: 28 fixed goals, then goals generated from the level, ending with the
// completed cathedral.
#include <algorithm>
#include <array>
#include <string_view>

#include "core/tr.h"
#include "data/tables.h"

namespace tevra::catalog {

// One goal. `text` is Spanish (translate before display); when `fmt` is set the translated
// text has one placeholder that takes `n`.
struct Goal {
    const char* text = "";
    // count, stat, roads, level, pop, chunks, coins, upgrades, happy or sagrada
    std::string_view kind = {};
    std::string_view id = {};  // item id (count) or statistics key (stat)
    long long n = 0;           // target
    long long coins = 0;       // reward
    int xp = 0;
    bool fmt = false;

    constexpr bool empty() const { return kind.empty(); }
};

inline constexpr std::array<Goal, 28> GOALS{{
    {N_("Construye 2 casitas"), "count", "casita", 2, 150, 10},
    {N_("Cobra la renta 3 veces"), "stat", "rent", 3, 150, 10},
    {N_("Planta 3 árboles"), "count", "arbol", 3, 200, 10},
    {N_("Construye 6 tramos de carretera"), "roads", "", 6, 200, 15},
    {N_("Llega al nivel 2"), "level", "", 2, 300, 0},
    {N_("Abre una cafetería"), "count", "cafeteria", 1, 300, 20},
    {N_("Firma 2 contratos"), "stat", "contracts", 2, 400, 20},
    {N_("Construye una escuela"), "count", "escuela", 1, 500, 25},
    {N_("Alcanza 80 habitantes"), "pop", "", 80, 600, 30},
    {N_("Llega al nivel 4"), "level", "", 4, 1000, 0},
    {N_("Abre una pizzería"), "count", "pizzeria", 1, 800, 40},
    {N_("Pon 4 jardineras"), "count", "flores", 4, 600, 30},
    {N_("Alcanza 200 habitantes"), "pop", "", 200, 1500, 60},
    {N_("Compra un terreno nuevo"), "chunks", "", 1, 2000, 80},
    {N_("Construye unos adosados"), "count", "adosados", 1, 2000, 80},
    {N_("Llega al nivel 7"), "level", "", 7, 4000, 0},
    {N_("Ahorra 50.000 monedas"), "coins", "", 50000, 5000, 150},
    {N_("Abre un cine"), "count", "cine", 1, 6000, 200},
    {N_("Alcanza 1.000 habitantes"), "pop", "", 1000, 15000, 400},
    {N_("Llega al nivel 12"), "level", "", 12, 25000, 0},
    {N_("Construye la Casa Vicens"), "count", "casa_vicens", 1, 30000, 600},
    {N_("Construye una torre residencial"), "count", "torre", 1, 40000, 800},
    {N_("Construye el Palau Güell"), "count", "palau_guell", 1, 50000, 1000},
    {N_("Abre el Park Güell"), "count", "park_guell", 1, 70000, 1400},
    {N_("Abre un centro comercial"), "count", "centro_comercial", 1, 80000, 1500},
    {N_("Construye la Casa Batlló"), "count", "casa_batllo", 1, 120000, 2000},
    {N_("Construye La Pedrera"), "count", "la_pedrera", 1, 200000, 3000},
    {N_("Termina la Sagrada Família"), "count", "sagrada_familia", 1, 500000, 6000},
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
                .kind = "sagrada",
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
                    .kind = "level",
                    .n = lvl,
                    .coins = 5000LL * lvl,
                    .xp = 0,
                    .fmt = true};
        case 1:
            return {.text = N_("Alcanza %s habitantes"),
                    .kind = "pop",
                    .n = 1000 + 120 * lvl,
                    .coins = 4000LL * lvl,
                    .xp = 20 * lvl,
                    .fmt = true};
        case 2:
            return {.text = N_("Suma %d mejoras en tus edificios"),
                    .kind = "upgrades",
                    .n = 4 + 3 * step,
                    .coins = 6000LL * lvl,
                    .xp = 30 * lvl,
                    .fmt = true};
        default:
            return {.text = N_("Mantén la felicidad en %d o más"),
                    .kind = "happy",
                    .n = std::min(55 + step, 90),
                    .coins = 5000LL * lvl,
                    .xp = 25 * lvl,
                    .fmt = true};
    }
}

}  // namespace tevra::catalog
