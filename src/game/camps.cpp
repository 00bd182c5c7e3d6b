// Nomad camps: where they can settle on bought land, their arrival and their removal; and the
// wall shape the wall model follows.
#include <algorithm>
#include <cstdint>

#include "core/tr.h"
#include "data/catalog.h"
#include "data/tables.h"
#include "game/game.h"

namespace tevra {

namespace {

constexpr const char* CAMP_ID = "campamento";
constexpr int SPOT_STEP = 2;  // spots are tried every second tile of a chunk

}  // namespace

bool Game::is_camp(const Building& b) const {
    return b.item().cat == Category::Camp;
}

int Game::camp_count() const {
    int n = 0;
    for (const Building& b : buildings) n += is_camp(b);
    return n;
}

std::vector<Tile> Game::camp_spots() const {
    // The free tiles of the map as one bitmap (the is_free test for every tile at once), so
    // each spot costs nine reads instead of nine hash lookups.
    std::vector<std::uint8_t> free(static_cast<std::size_t>(MAP * MAP), 0);
    const auto cell = [](Tile t) { return static_cast<std::size_t>(t.z * MAP + t.x); };
    for (const Tile& c : _unlocked)
        for (int z = c.z * CHUNK; z < (c.z + 1) * CHUNK; ++z)
            for (int x = c.x * CHUNK; x < (c.x + 1) * CHUNK; ++x)
                if (on_map({x, z})) free[cell({x, z})] = 1;
    for (const TileSet* layer : {&roads, &water})
        for (const Tile& t : *layer)
            if (on_map(t)) free[cell(t)] = 0;
    for (const auto& [t, uid] : _occupancy)
        if (uid != 0 && on_map(t)) free[cell(t)] = 0;

    // Plain names, not a structured binding: clang 14 cannot capture those in a lambda.
    const auto size = catalog::footprint(CAMP_ID, 0);
    const int w = size.first, d = size.second;
    const auto fits = [&](int x0, int z0) {
        for (int x = x0; x < x0 + w; ++x)
            for (int z = z0; z < z0 + d; ++z)
                if (!on_map({x, z}) || !free[cell({x, z})]) return false;
        return true;
    };
    // Chunks in row order, so the same land always offers the same spots.
    std::vector<Tile> chunks(_unlocked.begin(), _unlocked.end());
    std::sort(chunks.begin(), chunks.end());
    std::vector<Tile> out;
    for (const Tile& c : chunks)
        for (int dz = 0; dz < CHUNK; dz += SPOT_STEP)
            for (int dx = 0; dx < CHUNK; dx += SPOT_STEP) {
                const int x = c.x * CHUNK + dx, z = c.z * CHUNK + dz;
                if (fits(x, z)) out.push_back({x, z});
            }
    return out;
}

int Game::spawn_camp() {
    if (camp_count() >= catalog::CAMPS.max) return 0;
    const std::vector<Tile> spots = camp_spots();
    if (spots.empty()) return 0;
    const Tile at =
        spots[static_cast<std::size_t>(_rng.range(0, static_cast<long long>(spots.size()) - 1))];
    const int rot = static_cast<int>(_rng.range(0, 3));
    const int uid = _add(CAMP_ID, at.x, at.z, rot, true);
    Building& b = *get(uid);
    b.squat = true;
    b.evict_at = 0.0;
    b.squat_at = now();
    _stat("camps");
    _announce(building_added, uid);
    return uid;
}

void Game::_remove_camp(int uid) {
    if (!get(uid)) return;
    _remove(uid);
    _stat("camps_gone");
    toast.emit(tr("Se ha desalojado el campamento"));
    play(Sound::Pop);
    building_removed.emit(uid);
    _after_change();
}

int Game::wall_mask(const Building& b) const {
    if (b.id.empty()) return 0;
    const auto wall = [this](int x, int z) {
        const Building* w = get(building_at({x, z}));
        return w && w->id == "muro";
    };
    return (wall(b.x + 1, b.z) ? 1 : 0) | (wall(b.x - 1, b.z) ? 2 : 0) |
           (wall(b.x, b.z + 1) ? 4 : 0) | (wall(b.x, b.z - 1) ? 8 : 0);
}

}  // namespace tevra
