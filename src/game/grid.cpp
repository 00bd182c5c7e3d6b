// Grid queries, building records on the occupancy map, stats and the starting town.
#include <cmath>

#include "core/format.h"
#include "data/catalog.h"
#include "data/tables.h"
#include "game/game.h"

namespace tevra {

namespace {

// Turns an item, a position and a rotation into tiles, and keeps the map from tile to building uid
// in step with the building list. Placement checks and the changes to the map use the same tile
// list, so they agree on what a building covers. _add stores a building and _occupy marks its
// tiles, while _free undoes the marking. Changes raise the _layout and _version counters and then
// reach listeners through signals. Rotations are first brought into 0 to 3, so -1 counts as 3.
int norm_rot(int rot) {
    return ((rot % 4) + 4) % 4;
}

}  // namespace

// The order matters: z runs fastest, and road_tile_of picks its tile by index. An empty footprint
// gives an empty list, which can_place refuses.
std::vector<Tile> Game::tiles_of(const std::string& id, int x, int z, int rot) const {
    const auto [fx, fz] = catalog::footprint(id, norm_rot(rot));
    std::vector<Tile> out;
    if (fx <= 0 || fz <= 0) return out;
    out.reserve(static_cast<std::size_t>(fx * fz));
    for (int dx = 0; dx < fx; ++dx)
        for (int dz = 0; dz < fz; ++dz) out.push_back({x + dx, z + dz});
    return out;
}

std::vector<Tile> Game::tiles_of(const Building& b) const {
    return tiles_of(b.id, b.x, b.z, b.rot);
}

Tile Game::road_tile_of(const std::string& id, int x, int z, int rot) const {
    const auto tiles = tiles_of(id, x, z, rot);
    if (tiles.empty()) return {x, z};
    // Rotations 0 and 1 put the road on the second tile, 2 and 3 on the first, so a half turn
    // swaps the ends of a two-tile item.
    if (norm_rot(rot) <= 1 && tiles.size() > 1) return tiles[1];
    return tiles[0];
}

Tile Game::road_tile_of(const Building& b) const {
    return road_tile_of(b.id, b.x, b.z, b.rot);
}

// Returns 0 for a tile without a building, which is why uids start at 1.
int Game::building_at(Tile t) const {
    const auto it = _occupancy.find(t);
    return it == _occupancy.end() ? 0 : it->second;
}

bool Game::is_unlocked_tile(Tile t) const {
    return on_map(t) && _unlocked.count(chunk_of(t));
}

// ignore_uid lets a building count its own tiles as free, so a new position may overlap the old
// one.
bool Game::is_free(Tile t, int ignore_uid) const {
    if (!is_unlocked_tile(t) || roads.count(t) || water.count(t)) return false;
    const int uid = building_at(t);
    return uid == 0 || uid == ignore_uid;
}

bool Game::can_place(const std::string& id, int x, int z, int rot, int ignore_uid) const {
    const auto& item = catalog::item(id);
    if (item.empty()) return false;
    const auto tiles = tiles_of(id, x, z, rot);
    if (tiles.empty()) return false;
    if (item.road_tile) {
        const Tile rt = road_tile_of(id, x, z, rot);
        for (const Tile& t : tiles) {
            if (t == rt) {
                const int uid = building_at(t);
                // The same tests as is_free except for roads: the road tile may lie on an existing
                // street.
                if (!is_unlocked_tile(t) || water.count(t) || (uid != 0 && uid != ignore_uid))
                    return false;
            } else if (!is_free(t, ignore_uid)) {
                return false;
            }
        }
        return true;
    }
    for (const Tile& t : tiles)
        if (!is_free(t, ignore_uid)) return false;
    return !catalog::needs_water(id) || _touches(item, x, z, rot, water);
}

// Each step of up adds a fifth: 10 residents at up 2 give 14. Unlike capacity_of, this does not
// ask whether the building works.
int Game::residents_of(const Building& b) const {
    const int r = b.item().residents;
    return r ? static_cast<int>(round_i(r * (1.0 + 0.2 * b.up))) : 0;
}

int Game::capacity_of(const Building& b) const {
    const int c = b.item().capacity;
    if (c == 0 || !works(b)) return 0;
    return static_cast<int>(round_i(c * (1.0 + 0.25 * b.up)));
}

// Both sums come from one walk over the buildings and are reused while the stamp stays the same,
// so a change that affects them must move the stamp.
const Game::People& Game::_people() const {
    const Stamp key = _stamp();
    if (cache_.people.fresh(key)) return cache_.people.value();
    People p;
    for (const auto& b : buildings) {
        p.population += residents_of(b);
        p.capacity += capacity_of(b);
    }
    return cache_.people.keep(key, p);
}

int Game::population() const {
    return _people().population;
}

int Game::capacity() const {
    return _people().capacity;
}

int Game::count_of(const std::string& id) const {
    int n = 0;
    for (const auto& b : buildings) n += b.id == id;
    return n;
}

// Does not check the spot or charge for it; the caller must have settled both. Returns the uid of
// the new building.
int Game::_add(const std::string& id, int x, int z, int rot, bool instant) {
    const auto& item = catalog::item(id);
    const double t = now();
    Building b;
    b.uid = _next_uid;
    b.set_id(id);
    b.x = x;
    b.z = z;
    b.rot = norm_rot(rot);
    // Holds the time the building is finished, so it lies in the future during construction. A
    // landmark's first cycle counts from that moment.
    b.built_at = instant ? t : t + item.build;
    if (item.cat == Category::Landmark) b.ready_at = b.built_at + item.cycle;
    ++_next_uid;
    if (item.road_tile) {
        // Must be read before _occupy, which lays a road on this tile itself. _free relies on it
        // to decide whether the road goes too.
        b.had_road = roads.count(road_tile_of(b)) != 0;
        // Marks the two-tile layout, so a booth without a road of its own is not taken for
        // an old one-tile booth on the next load.
        b.v2 = true;
    }
    const Building& stored = buildings.put(std::move(b));
    _occupy(stored);
    return stored.uid;
}

void Game::_occupy(const Building& b) {
    _layout_changed();
    for (const Tile& t : tiles_of(b)) _occupancy[t] = b.uid;
    if (b.item().road_tile) {
        const Tile rt = road_tile_of(b);
        // Emits only when the tile was not a road yet.
        if (roads.insert(rt).second) roads_changed.emit({rt});
    }
}

void Game::_free(const Building& b) {
    _layout_changed();
    for (const Tile& t : tiles_of(b)) {
        const auto it = _occupancy.find(t);
        // Erases only entries that still carry this uid, so a tile since taken over by another
        // building keeps its owner.
        if (it != _occupancy.end() && it->second == b.uid) _occupancy.erase(it);
    }
    // A street that was there before the building stays when the building goes.
    if (b.item().road_tile && !b.had_road) {
        const Tile rt = road_tile_of(b);
        if (roads.erase(rt)) roads_changed.emit({rt});
    }
}

// Call this for changes to what stands where; _after_change raises _version alone.
void Game::_layout_changed() {
    ++_layout;
    ++_version;
}

void Game::_after_change() {
    ++_version;
    stats_changed.emit();
    goal_changed.emit();
}

// The building's own signal goes out before the general ones from _after_change. Without a sound
// the change is silent.
void Game::_announce(const Signal<int>& signal, int uid, std::optional<Sound> sound) {
    mark_dirty();
    if (sound) play(*sound);
    signal.emit(uid);
    _after_change();
}

// Missing keys, text and other types read as 0, and a boolean as 1 or 0, so callers need no check
// of their own.
double Game::stat(const std::string& key) const {
    const auto it = stats.find(key);
    if (it == stats.end()) return 0.0;
    if (it->is_number()) return it->get<double>();
    if (it->is_boolean()) return it->get<bool>() ? 1.0 : 0.0;
    return 0.0;
}

std::string Game::stat_text(const std::string& key) const {
    const auto it = stats.find(key);
    return it != stats.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// The old value loses its fraction before the sum: 2.7 plus 1 is stored as 3.
void Game::_stat(const std::string& key, long long n) {
    if (!stats.is_object()) stats = nlohmann::json::object();
    stats[key] = static_cast<long long>(stat(key)) + n;
}

void Game::new_game() {
    const double t = now();
    _coins = START_COINS;
    _lux = START_LUX;
    _xp = 0;
    _level = 1;
    _goal_index = 0;
    stats = {{"start_at", t}, {"level_at", t}};
    buildings.clear();
    roads.clear();
    water.clear();
    _unlocked.clear();
    _occupancy.clear();
    // The sets above were emptied directly, not through _free, so the counters have to be raised
    // here.
    _layout_changed();
    _next_uid = 1;
    _director_data = nlohmann::json::object();
    _skips = 0;
    _last_skip_grant = 0;
    _last_skip_gain = 0.0;
    _bills.clear();
    _history.clear();

    // Opens a block of two by two chunks.
    for (int cx = 2; cx <= 3; ++cx)
        for (int cz = 2; cz <= 3; ++cz) _unlocked.insert({cx, cz});
    const auto at = [](int dx, int dz) { return Tile{ORIGIN.x + dx, ORIGIN.z + dz}; };
    const Tile hall = at(22, 18);
    _add("ayuntamiento", hall.x, hall.z, 0, true);
    // These tiles go straight into the set, without roads_changed. The _add calls that follow
    // raise the counters after them. The second street starts one tile below the first and joins
    // it at offset 23.
    for (int dx = 16; dx <= 31; ++dx) roads.insert(at(dx, 22));
    for (int dz = 23; dz <= 29; ++dz) roads.insert(at(23, dz));
    const Tile house = at(20, 23);
    // Turned half round: its door faces the street on its north side.
    const int home = _add("casita", house.x, house.z, 2, true);
    // Starts the house on the first contract at once. This has to follow _add, which sets ready_at
    // only for landmarks.
    if (Building* b = get(home)) {
        b->contract = 0;
        b->ready_at = t + catalog::CONTRACTS[0].secs;
    }
    const Tile tree1 = at(19, 20), tree2 = at(27, 20);
    _add("arbol", tree1.x, tree1.z, 0, true);
    _add("arbol", tree2.x, tree2.z, 0, true);
    mark_dirty();
}

}  // namespace tevra
