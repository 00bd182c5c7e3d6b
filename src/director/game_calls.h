#pragma once
// Game operations the director calls that belong to rules still being written (squatters and
// camps, wealth and thefts, bribes and the fund, bills and happiness, damage). Each call
// reaches Game's own operation as soon as it exists; until then it does nothing and answers
// "nothing found". WAITING: drop each fallback once its rule is on main.
#include <optional>
#include <string>
#include <vector>

#include "game/game.h"

namespace tevra::game_calls {

// An explosion as the director reports it.
struct Blast {
    std::string name;  // translated name of the building
    std::vector<int> damaged;
};
// A bribe found out: the demolished building's translated name and the fine.
struct Fine {
    std::string name;
    long long fine = 0;
};

// Game's bills and happiness.
template <typename G = Game>
std::optional<int> happiness(const G& g) {
    if constexpr (requires { g.happiness(); }) return g.happiness();
    return std::nullopt;  // WAITING: Game.happiness
}
template <typename G = Game>
void charge_bills(G& g) {
    if constexpr (requires { g.charge_bills(); }) g.charge_bills();
}
template <typename G = Game>
long long bill_per_hour(const G& g) {
    if constexpr (requires { g.bill_per_hour(); }) return g.bill_per_hour();
    return 0;
}

// Wealth, crime and thefts.
template <typename G = Game>
double wealth_crime(const G& g) {
    if constexpr (requires { g.wealth_crime(); }) return g.wealth_crime();
    return 0.0;
}
template <typename G = Game>
long long wealth_threshold(const G& g) {
    if constexpr (requires { g.wealth_threshold(); }) return g.wealth_threshold();
    return 0;
}
template <typename G = Game>
double crime_total(const G& g) {
    if constexpr (requires { g.crime_total(); }) return g.crime_total();
    return g.crime_level();  // WAITING: Game.crime_total (adds the wealth crime)
}
template <typename G = Game>
long long heist(G& g, double frac) {
    if constexpr (requires { g.heist(frac); }) return g.heist(frac);
    return 0;
}
template <typename G = Game>
std::vector<int> theft_candidates(const G& g, const std::string& kind) {
    if constexpr (requires { g.theft_candidates(kind); }) return g.theft_candidates(kind);
    return {};
}
template <typename G = Game>
bool steal(G& g, int uid, const std::string& kind) {
    if constexpr (requires { g.steal(uid, kind); }) return g.steal(uid, kind);
    return false;
}
template <typename G = Game>
std::vector<int> due_explosions(const G& g) {
    if constexpr (requires { g.due_explosions(); }) return g.due_explosions();
    return {};
}
template <typename G = Game>
std::optional<Blast> explode(G& g, int uid) {
    if constexpr (requires { g.explode(uid); }) {
        if (auto r = g.explode(uid)) return Blast{r->name, r->damaged};
    }
    return std::nullopt;
}

// Bribes and the vulture fund.
template <typename G = Game>
std::vector<int> caught_bribes(const G& g) {
    if constexpr (requires { g.caught_bribes(); }) return g.caught_bribes();
    return {};
}
template <typename G = Game>
std::optional<Fine> punish_bribe(G& g, int uid) {
    if constexpr (requires { g.punish_bribe(uid); }) {
        if (auto r = g.punish_bribe(uid)) return Fine{r->name, r->fine};
    }
    return std::nullopt;
}
template <typename G = Game>
std::vector<int> fund_candidates(const G& g) {
    if constexpr (requires { g.fund_candidates(); }) return g.fund_candidates();
    return {};
}
template <typename G = Game>
double house_value(const G& g, const Building& b) {
    if constexpr (requires { g.house_value(b); }) return g.house_value(b);
    return 0.0;
}
template <typename G = Game>
int fund_count(const G& g) {
    if constexpr (requires { g.fund_count(); }) return g.fund_count();
    return 0;
}

// Squatters and camps.
template <typename G = Game>
std::vector<int> squat_candidates(const G& g) {
    if constexpr (requires { g.squat_candidates(); }) return g.squat_candidates();
    return {};
}
template <typename G = Game>
bool squat(G& g, int uid) {
    if constexpr (requires { g.squat(uid); }) return g.squat(uid);
    return false;
}
template <typename G = Game>
int squatted_count(const G& g) {
    if constexpr (requires { g.squatted_count(); }) return g.squatted_count();
    return 0;
}
template <typename G = Game>
int camp_count(const G& g) {
    if constexpr (requires { g.camp_count(); }) return g.camp_count();
    return 0;
}
template <typename G = Game>
std::size_t camp_spot_count(const G& g) {
    if constexpr (requires { g.camp_spots(); }) return g.camp_spots().size();
    return 0;
}
template <typename G = Game>
int spawn_camp(G& g) {
    if constexpr (requires { g.spawn_camp(); }) return g.spawn_camp();
    return 0;
}
template <typename G = Game>
int damaged_count(const G& g) {
    if constexpr (requires { g.damaged_count(); }) return g.damaged_count();
    return 0;
}

// Building lifecycle.
template <typename G = Game>
bool damage(G& g, int uid) {
    if constexpr (requires { g.damage(uid); }) return g.damage(uid);
    return false;
}
template <typename G = Game>
std::string state_of(const G& g, const Building& b) {
    if constexpr (requires { g.state_of(b); }) return g.state_of(b);
    return "idle";
}

}  // namespace tevra::game_calls
