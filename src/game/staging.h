#pragma once
// Staging: lays out a city for a test, a benchmark or a picture without the rules' checks,
// charges or notifications. Play goes through Game's own operations; nothing in src/ uses this
// (a test keeps it that way).
#include <string>
#include <vector>

#include "game/game.h"

namespace tevra {

class Staging {
  public:
    // Stores a building as bought at (x, z), finished at once when `built`: no check, no
    // charge and no signal, except roads_changed for the road a security booth brings.
    // Returns its uid.
    static int place(Game& g, const std::string& id, int x, int z, int rot, bool built) {
        return g._add(id, x, z, rot, built);
    }
    // Takes a building off the map without selling it; no signal, the save stays as flagged.
    static void remove(Game& g, int uid) {
        if (const Building* b = g.get(uid)) {
            g._free(*b);
            g.buildings.erase(uid);
        }
    }
    // After building records, roads or water were changed directly: every cache rebuilds.
    static void edited(Game& g) { g._layout_changed(); }
    // Adds n to a stats counter.
    static void count(Game& g, const std::string& key, long long n = 1) { g._stat(key, n); }
    // What every announced change ends with: the version moves, stats_changed and
    // goal_changed are sent.
    static void changed(Game& g) { g._after_change(); }
    // State the rules alone write in play, set directly for a test or a picture.
    static long long& coins(Game& g) { return g._coins; }
    static long long& lux(Game& g) { return g._lux; }
    static long long& xp(Game& g) { return g._xp; }
    static int& level(Game& g) { return g._level; }
    static int& goal_index(Game& g) { return g._goal_index; }
    static TileSet& unlocked(Game& g) { return g._unlocked; }
    static std::vector<Bill>& bills(Game& g) { return g._bills; }
    static nlohmann::json& director_data(Game& g) { return g._director_data; }
    static double& server_offset(Game& g) { return g._server_offset; }
    static int& skips(Game& g) { return g._skips; }
    static double& bribe_chance(Game& g) { return g._bribe_chance; }
    static History& history(Game& g) { return g._history; }
    static Random& rng(Game& g) { return g._rng; }
    // The crime and police sources the crime rules read, in map order.
    static const std::vector<CrimeSource>& crime_sources(const Game& g) {
        return g._crime_sources();
    }
};

}  // namespace tevra
