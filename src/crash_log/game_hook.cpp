// The log's view of the game: a summary line when it hooks in, then one line per building,
// land and level change.
#include "core/format.h"
#include "core/tr.h"
#include "crash_log/crash_log.h"
#include "game/game.h"

namespace tevra {

// Looks the building up anew at each call, so the text shows its state at the time of logging
// rather than when the event was hooked.
std::string describe_building(const Game& game, int uid) {
    const Building* b = game.get(uid);
    if (!b) return strf("#%d", uid);
    return strf("#%d %s (%d,%d) giro %d %s", b->uid, b->id, b->x, b->z, b->rot,
                std::string(state_name(game.state_of(*b))));
}

void CrashLog::attach_game(Game& game) {
    // Drops the earlier connections first, so a second attach doesn't log every event twice.
    game_hooks_.clear();
    add(strf(N_("Partida: nivel %d · %d edificios · %d calles · %s monedas"), game.level(),
             game.buildings.size(), game.roads.size(), std::to_string(game.coins())));
    // The handlers keep this reference and the log's own pointer after the function returns, so
    // both objects must outlive the connections.
    const Game& g = game;
    game_hooks_.push_back(game.building_added.connect(
        [this, &g](int uid) { add(strf(N_("Compra %s"), describe_building(g, uid))); }));
    // Logs the bare number, so the line doesn't depend on the building still being in the game.
    game_hooks_.push_back(
        game.building_removed.connect([this](int uid) { add(strf(N_("Venta #%d"), uid)); }));
    game_hooks_.push_back(game.building_changed.connect(
        [this, &g](int uid) { add(strf(N_("Cambio %s"), describe_building(g, uid))); }));
    game_hooks_.push_back(game.chunk_unlocked.connect(
        [this](Tile c) { add(strf(N_("Terreno %s"), strf("(%d, %d)", c.x, c.z))); }));
    game_hooks_.push_back(game.level_up.connect(
        [this](int level, const std::vector<std::string>&) { add(strf(N_("Nivel %d"), level)); }));
}

}  // namespace tevra
