// The save file: what is written, how it is read back (defaults, migrations, damaged files),
// and when it is written.
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <limits>
#include <set>
#include <span>

#include "core/fs.h"
#include "core/tr.h"
#include "data/catalog.h"
#include "data/tables.h"
#include "game/game.h"

namespace tevra {

using json = nlohmann::json;

struct Game::LoadReport {
    int problems = 0;  // values of the wrong type, malformed or unknown records
    int no_room = 0;   // buildings off the map or on tiles another building holds
};

// Far above any real city (a full map saves to about 2 MB), and read whole at start.
constexpr std::uintmax_t MAX_SAVE_BYTES = 32u << 20;

namespace {

constexpr int CONTRACT_COUNT = static_cast<int>(catalog::CONTRACTS.size());
constexpr int MAX_UID = 1'000'000'000;  // far beyond any city; keeps next_uid from overflowing

// Reads fields of one JSON object without ever throwing: a missing key gives the default, a
// key holding the wrong type gives the default and is counted as a problem.
class Reader {
  public:
    Reader(const json& obj, int& problems)
        : obj_(obj.is_object() ? &obj : nullptr), problems_(problems) {}

    const json* find(const char* key) const {
        if (!obj_) return nullptr;
        const auto it = obj_->find(key);
        return it == obj_->end() ? nullptr : &*it;
    }
    bool has(const char* key) const { return find(key) != nullptr; }

    std::optional<double> real_opt(const char* key) const {
        const json* v = find(key);
        if (!v) return std::nullopt;
        if (v->is_number()) {
            const double d = v->get<double>();
            if (std::isfinite(d)) return d;
        }
        ++problems_;
        return std::nullopt;
    }
    double real(const char* key, double def) const { return real_opt(key).value_or(def); }

    template <typename T = long long>
    std::optional<T> whole_opt(const char* key) const {
        const auto d = real_opt(key);
        if (!d) return std::nullopt;
        return cut<T>(*d);
    }
    template <typename T = long long>
    T whole(const char* key, T def) const {
        return whole_opt<T>(key).value_or(def);
    }

    bool flag(const char* key, bool def) const {
        const json* v = find(key);
        if (!v) return def;
        if (v->is_boolean()) return v->get<bool>();
        if (v->is_number()) return v->get<double>() != 0.0;
        ++problems_;
        return def;
    }

    std::optional<std::string> text_opt(const char* key) const {
        const json* v = find(key);
        if (!v) return std::nullopt;
        if (v->is_string()) return v->get<std::string>();
        ++problems_;
        return std::nullopt;
    }
    std::string text(const char* key, const std::string& def) const {
        return text_opt(key).value_or(def);
    }

    // An object or array member; a wrong type counts as a problem.
    const json* member(const char* key, json::value_t type) const {
        const json* v = find(key);
        if (!v) return nullptr;
        if (v->type() == type) return v;
        ++problems_;
        return nullptr;
    }

    template <typename T>
    static T cut(double d) {
        const double lo = static_cast<double>(std::numeric_limits<T>::lowest());
        const double hi = static_cast<double>(std::numeric_limits<T>::max());
        if (d <= lo) return std::numeric_limits<T>::lowest();
        if (d >= hi) return std::numeric_limits<T>::max();
        return static_cast<T>(std::trunc(d));
    }

  private:
    const json* obj_;
    int& problems_;
};

// Records copied whole (stats, the director's) must stay shallow: copying, comparing and
// writing JSON recurse, so a hostile file nested thousands deep would overflow the stack.
constexpr int MAX_DEPTH = 32;

bool deeper_than(const json& root, int limit) {
    std::vector<std::pair<const json*, int>> work{{&root, 1}};
    while (!work.empty()) {
        const auto [v, depth] = work.back();
        work.pop_back();
        if (!v->is_structured()) continue;
        if (depth > limit) return true;
        for (const json& child : *v) work.emplace_back(&child, depth + 1);
    }
    return false;
}

json tiles_json(const TileSet& set) {
    std::vector<Tile> v(set.begin(), set.end());
    std::sort(v.begin(), v.end());
    json a(json::value_t::array);
    auto& arr = a.get_ref<json::array_t&>();
    arr.reserve(v.size());
    for (const Tile& t : v) arr.emplace_back(json::array_t{json(t.x), json(t.z)});
    return a;
}

// [x, z] pairs within [0, limit); anything else is dropped and counted.
void read_tiles(const json* arr, int limit, TileSet& out, int& problems) {
    out.clear();
    if (!arr) return;
    for (const json& e : *arr) {
        if (!e.is_array() || e.size() != 2 || !e[0].is_number() || !e[1].is_number()) {
            ++problems;
            continue;
        }
        const double x = e[0].get<double>(), z = e[1].get<double>();
        if (!(x >= 0 && x < limit && z >= 0 && z < limit)) {
            ++problems;
            continue;
        }
        out.insert({static_cast<int>(x), static_cast<int>(z)});
    }
}

json building_json(const Building& b) {
    json o(json::value_t::object);
    auto& m = o.get_ref<json::object_t&>();
    m.emplace("uid", b.uid);
    m.emplace("id", b.id);
    m.emplace("x", b.x);
    m.emplace("z", b.z);
    m.emplace("rot", b.rot);
    m.emplace("built_at", b.built_at);
    m.emplace("ready_at", b.ready_at);
    m.emplace("contract", b.contract);
    m.emplace("up", b.up);
    m.emplace("damaged", b.damaged);
    const auto opt_text = [&m](const char* k, const std::string& v) {
        if (!v.empty()) m.emplace(k, v);
    };
    const auto opt_real = [&m](const char* k, double v) {
        if (v != 0.0) m.emplace(k, v);
    };
    const auto opt_flag = [&m](const char* k, bool v) {
        if (v) m.emplace(k, true);
    };
    opt_text("damage_kind", b.damage_kind);
    opt_flag("squat", b.squat);
    opt_real("evict_at", b.evict_at);
    opt_text("evict_how", b.evict_how);
    opt_real("squat_at", b.squat_at);
    opt_real("boom_at", b.boom_at);
    opt_flag("fund", b.fund);
    opt_real("fund_until", b.fund_until);
    opt_real("fund_price", b.fund_price);
    opt_real("caught_at", b.caught_at);
    opt_real("bribe", b.bribe);
    opt_flag("skipped", b.skipped);
    opt_flag("had_road", b.had_road);
    opt_flag("v2", b.v2);
    return o;
}

json bill_json(const Bill& b) {
    return {{"id", b.id},   {"kind", b.kind}, {"amount", b.amount}, {"at", b.at},
            {"due", b.due}, {"paid", b.paid}, {"late", b.late}};
}

}  // namespace

const json* Game::shallow(const json* v, LoadReport& rep) {
    if (!v || !deeper_than(*v, MAX_DEPTH)) return v;
    ++rep.problems;
    return nullptr;
}

namespace {

int map_old_contract(int old, bool house) {
    const std::span<const int> table = house ? std::span<const int>(catalog::OLD_RENT_CONTRACT)
                                             : std::span<const int>(catalog::OLD_BUSINESS_CONTRACT);
    return table[static_cast<std::size_t>(std::min<int>(old, static_cast<int>(table.size()) - 1))];
}

// What reading the save text kept out: keys that appear twice in one object (the reader keeps
// one of them, so the other's value is lost) and values dropped while reading.
struct ParseReport {
    int repeated = 0;
    int dropped = 0;            // every value left out, buildings included
    int dropped_buildings = 0;  // more than the map can hold
};

// Bounds that hold for any save text, so that a hostile file costs little time and memory
// before anything is kept: arrays that list tiles or buildings hold no more than the map has
// tiles, other arrays a generous number, and the values kept in all stay far above any real
// city (a full map is about 150,000) but far below what memory allows. Records nested too
// deep are refused whole afterwards (shallow).
constexpr std::size_t MAX_SAVE_VALUES = 500'000;
constexpr std::size_t MAX_ARRAY = 100'000;

std::size_t array_cap(int depth, const std::string& key) {
    if (depth != 1) return MAX_ARRAY;
    if (key == "buildings" || key == "roads" || key == "water")
        return static_cast<std::size_t>(MAP) * MAP;
    if (key == "chunks") return static_cast<std::size_t>(CHUNKS) * CHUNKS;
    return MAX_ARRAY;
}

// Builds the save's JSON value from the parser's events within those bounds, dropping what lies
// beyond them as it reads (the library's own filtered reader rescans an array for every object
// it ends, which makes long arrays of buildings take minutes).
class BoundedReader {
  public:
    using number_integer_t = json::number_integer_t;
    using number_unsigned_t = json::number_unsigned_t;
    using number_float_t = json::number_float_t;
    using string_t = json::string_t;
    using binary_t = json::binary_t;

    BoundedReader(json& root, ParseReport& rep) : root_(root), rep_(rep) {}

    bool null() { return put(json(nullptr)); }
    bool boolean(bool b) { return put(json(b)); }
    bool number_integer(number_integer_t n) { return put(json(n)); }
    bool number_unsigned(number_unsigned_t n) { return put(json(n)); }
    bool number_float(number_float_t n, const string_t&) { return put(json(n)); }
    bool string(string_t& s) { return put(json(std::move(s))); }
    bool binary(binary_t& b) { return put(json::binary(std::move(b))); }
    bool start_object(std::size_t) { return open(json::value_t::object); }
    bool start_array(std::size_t) { return open(json::value_t::array); }
    bool key(string_t& k) {
        if (skipping_) return true;
        Level& l = stack_.back();
        if (l.value->contains(k)) ++rep_.repeated;
        l.key = std::move(k);
        return true;
    }
    bool end_object() { return close(); }
    bool end_array() { return close(); }
    // The top-level records that nest too deep.
    const std::set<std::string>& too_deep() const { return too_deep_; }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) {
        return false;
    }

  private:
    struct Level {
        json* value;
        std::string top;  // the top-level key this container lies under
        std::size_t cap;  // elements an array may keep
        std::string key;  // of the member being read
    };

    // Where the next value goes, or null when a bound drops it.
    json* slot() {
        if (stack_.empty()) return &root_;
        Level& l = stack_.back();
        const bool array = l.value->is_array();
        if ((array && l.value->size() >= l.cap) || values_ >= MAX_SAVE_VALUES) {
            ++rep_.dropped;
            if (array && stack_.size() == 2 && l.top == "buildings") ++rep_.dropped_buildings;
            return nullptr;
        }
        ++values_;
        if (array) {
            auto& a = l.value->get_ref<json::array_t&>();
            a.emplace_back();
            return &a.back();
        }
        return &l.value->get_ref<json::object_t&>()[l.key];
    }
    bool put(json&& v) {
        if (skipping_) return true;
        if (json* s = slot()) *s = std::move(v);
        return true;
    }
    bool open(json::value_t type) {
        if (skipping_) {
            ++skipping_;
            return true;
        }
        std::string top, key;
        if (!stack_.empty()) {
            const Level& parent = stack_.back();
            if (!parent.value->is_array()) key = parent.key;
            top = stack_.size() == 1 ? key : parent.top;
        }
        // No record of a save nests deep: one that does is refused whole once read, and
        // what lies below is never kept.
        if (stack_.size() > MAX_DEPTH) {
            ++rep_.dropped;
            too_deep_.insert(top);
            skipping_ = 1;
            return true;
        }
        json* s = slot();
        if (!s) {
            skipping_ = 1;
            return true;
        }
        *s = json(type);
        const std::size_t cap = array_cap(static_cast<int>(stack_.size()), key);
        stack_.push_back({s, std::move(top), cap, {}});
        return true;
    }
    bool close() {
        if (skipping_) {
            --skipping_;
            return true;
        }
        stack_.pop_back();
        return true;
    }

    json& root_;
    ParseReport& rep_;
    // Pointers stay valid: a container only grows while none of its children is open.
    std::vector<Level> stack_;
    std::size_t values_ = 0;
    int skipping_ = 0;  // depth inside a dropped container
    std::set<std::string> too_deep_;
};

json parse_bounded(const std::string& text, ParseReport& rep) {
    json root;
    BoundedReader reader(root, rep);
    if (!json::sax_parse(text, &reader)) return json(json::value_t::discarded);
    if (root.is_object())
        for (const std::string& key : reader.too_deep()) root.erase(key);
    return root;
}

}  // namespace

json read_save_text(const std::string& text) {
    ParseReport rep;
    return parse_bounded(text, rep);
}

namespace {

std::string utc_stamp(double t) {
    const std::time_t secs = static_cast<std::time_t>(std::floor(t));
    std::tm tm{};
    if (!gmtime_r(&secs, &tm)) return "00000000-000000";
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

}  // namespace

std::string Game::save_path() const {
    return path_join(env_.data_dir, "tevra.json");
}

json Game::save_data() const {
    json d = json::object();
    d["version"] = SAVE_VERSION;
    d["coins"] = _coins;
    d["lux"] = _lux;
    d["xp"] = _xp;
    d["level"] = _level;
    d["goal"] = _goal_index;
    d["stats"] = stats.is_object() ? stats : json::object();
    json arr(json::value_t::array);
    arr.get_ref<json::array_t&>().reserve(buildings.size());
    for (const auto& b : buildings) arr.get_ref<json::array_t&>().push_back(building_json(b));
    d["buildings"] = std::move(arr);
    d["roads"] = tiles_json(roads);
    d["water"] = tiles_json(water);
    d["chunks"] = tiles_json(_unlocked);
    d["next_uid"] = _next_uid;
    json bl = json::array();
    for (const auto& b : _bills) bl.push_back(bill_json(b));
    d["bills"] = std::move(bl);
    d["sound"] = sound_on;
    d["daynight"] = daynight;
    d["timers"] = show_timers;
    d["skips"] = _skips;
    d["debug_skips"] = debug_skips;
    d["locale"] = locale;
    d["saved_at"] = now();
    json dir = _director_data;
    if (director) {
        try {
            dir = director->to_dict();
        } catch (const std::exception& e) {
            // Keep the last loaded record rather than lose the save.
            log(strf(N_("Director: no se pudo guardar su estado: %s"), std::string(e.what())));
        }
    }
    d["director"] = dir.is_object() ? dir : json::object();
    if (!_history.blank()) d["history"] = _history.to_json();
    return d;
}

void Game::_load_buildings(const json& arr, bool v1, LoadReport& rep,
                           std::vector<Building>& old_booths) {
    for (const json& o : arr) {
        if (!o.is_object()) {
            ++rep.problems;
            continue;
        }
        Reader r(o, rep.problems);
        const auto id = r.text_opt("id");
        if (!id) {
            ++rep.problems;
            continue;
        }
        const auto& item = catalog::item(*id);
        if (item.empty()) {
            // Dropped as the rules say, but a copy of the file keeps it (a newer game's item).
            ++rep.problems;
            continue;
        }
        const auto uid = r.whole_opt<int>("uid");
        const auto x = r.whole_opt<int>("x"), z = r.whole_opt<int>("z");
        const auto rot = r.whole_opt<int>("rot");
        const auto built_at = r.real_opt("built_at"), ready_at = r.real_opt("ready_at");
        const auto contract = r.whole_opt<int>("contract");
        if (!uid || !x || !z || !rot || !built_at || !ready_at || !contract || *uid < 1 ||
            *uid > MAX_UID || buildings.contains(*uid) || !on_map({*x, *z})) {
            ++rep.problems;
            continue;
        }
        Building b;
        b.uid = *uid;
        b.set_id(*id);
        b.x = *x;
        b.z = *z;
        b.rot = ((*rot % 4) + 4) % 4;
        b.built_at = *built_at;
        b.ready_at = *ready_at;
        b.contract = *contract;
        if (b.contract < -1 || (!v1 && b.contract >= CONTRACT_COUNT)) {
            ++rep.problems;
            b.contract = -1;
        }
        b.up = std::clamp(r.whole<int>("up", 0), 0, 5);
        b.damaged = r.flag("damaged", false);
        if (v1 && b.contract >= 0)
            b.contract = map_old_contract(b.contract, item.cat == Category::House);
        b.damage_kind = r.text("damage_kind", "");
        if (r.flag("squat", false)) {
            b.squat = true;
            b.evict_at = r.real("evict_at", 0.0);
            b.evict_how = r.text("evict_how", "");
        }
        b.fund_until = r.real("fund_until", 0.0);
        b.fund_price = r.real("fund_price", 0.0);
        b.bribe = r.real("bribe", 0.0);
        // A police visit only follows a bribe; one on its own would find nothing to punish
        // and come back every second.
        if (b.bribe > 0.0) b.caught_at = r.real("caught_at", 0.0);
        b.squat_at = r.real("squat_at", 0.0);
        b.boom_at = r.real("boom_at", 0.0);
        b.fund = r.flag("fund", false);
        b.skipped = r.flag("skipped", false);
        b.had_road = r.flag("had_road", false);
        if (item.road_tile) {
            if (!r.has("had_road") && !r.flag("v2", false)) {
                old_booths.push_back(std::move(b));
                continue;
            }
            b.v2 = true;
        }
        // No city has two buildings on one tile; a file that says so was damaged or forged,
        // and could otherwise pile up more buildings than the map has tiles.
        const auto tiles = tiles_of(b);
        if (tiles.empty() || std::any_of(tiles.begin(), tiles.end(), [this](Tile t) {
                return !on_map(t) || building_at(t) != 0;
            })) {
            ++rep.problems;
            ++rep.no_room;
            continue;
        }
        _next_uid = std::max(_next_uid, b.uid + 1);
        _occupy(buildings.put(std::move(b)));
    }
}

bool Game::load_data(const json& d) {
    LoadReport rep;
    return _load_data(d, rep);
}

bool Game::_load_data(const json& d, LoadReport& rep) {
    if (!d.is_object()) return false;
    try {
        Reader r(d, rep.problems);
        _coins = r.whole("coins", START_COINS);
        _lux = r.whole("lux", START_LUX);
        _xp = r.whole("xp", 0LL);
        _level = std::clamp(r.whole<int>("level", 1), 1, 100);
        _goal_index = std::max(0, r.whole<int>("goal", 0));
        const json* st = shallow(r.member("stats", json::value_t::object), rep);
        stats = st ? *st : json::object();
        _next_uid = std::max(1, r.whole<int>("next_uid", 1));
        sound_on = r.flag("sound", true);
        daynight = r.flag("daynight", true);
        show_timers = r.flag("timers", false);
        _skips = std::max(0, r.whole<int>("skips", 0));
        debug_skips = r.flag("debug_skips", false);
        locale = r.text("locale", "");
        if (!env_.platform.debug_build) {
            _skips = std::min(_skips, catalog::SKIP_MAX);
            debug_skips = false;
        }
        const bool v1 = r.real("version", 1.0) < 2.0;

        buildings.clear();
        _occupancy.clear();
        roads.clear();
        water.clear();
        _unlocked.clear();
        _layout_changed();
        std::vector<Building> old_booths;
        if (const json* arr = r.member("buildings", json::value_t::array))
            _load_buildings(*arr, v1, rep, old_booths);

        TileSet file_roads;
        read_tiles(r.member("roads", json::value_t::array), MAP, file_roads, rep.problems);
        roads.insert(file_roads.begin(), file_roads.end());
        read_tiles(r.member("water", json::value_t::array), MAP, water, rep.problems);
        read_tiles(r.member("chunks", json::value_t::array), CHUNKS, _unlocked, rep.problems);

        const json* dir = shallow(r.member("director", json::value_t::object), rep);
        _director_data = dir ? *dir : json::object();

        _history.clear();
        if (const json* h = r.find("history")) rep.problems += _history.from_json(*h);

        _bills.clear();
        if (const json* arr = r.member("bills", json::value_t::array)) {
            for (const json& o : *arr) {
                if (!o.is_object()) {
                    ++rep.problems;
                    continue;
                }
                Reader br(o, rep.problems);
                _bills.push_back({br.whole("id", 0LL), br.text("kind", ""), br.whole("amount", 0LL),
                                  br.real("at", 0.0), br.real("due", 0.0), br.real("paid", 0.0),
                                  br.flag("late", false)});
            }
        }

        if (!old_booths.empty()) {
            long long refund = 0;
            for (const auto& b : old_booths) refund += b.item().cost;
            const auto n = static_cast<long long>(old_booths.size());
            _coins += refund;
            _stat("casetas_devueltas", n);
            mark_dirty();
            _toast_later(
                strf(trn("Las casetas de seguridad ahora ocupan 2 casillas (la caseta y un trozo "
                         "de carretera): te devolvemos %d monedas por %d. Vuelve a ponerla.",
                         "Las casetas de seguridad ahora ocupan 2 casillas (la caseta y un trozo "
                         "de carretera): te devolvemos %d monedas por %d. Vuelve a ponerlas.",
                         n),
                     refund, n));
        }

        const double t = now();
        for (const char* key : {"start_at", "level_at"}) {
            const auto it = stats.find(key);
            if (it == stats.end() || !it->is_number()) stats[key] = t;
        }
        if (rep.no_room > 0)
            log(strf(N_("Partida: %d edificios no caben en el mapa y se han quitado"),
                     rep.no_room));
        _load_problems = rep.problems;
        return !buildings.empty();
    } catch (const std::exception& e) {
        log(strf(N_("Partida: error al leer: %s"), std::string(e.what())));
        ++_load_problems;
        return !buildings.empty();
    }
}

bool Game::load_game() {
    const std::string path = save_path();
    _load_problems = 0;
    if (!file_exists(path)) return false;
    // A file this large is no city of this game: it is not even read.
    if (const auto size = file_size(path); size && *size > MAX_SAVE_BYTES) {
        _set_aside_save(
            strf(tr("%s MB, demasiado grande"), fmt(static_cast<long long>(*size >> 20))), false);
        return false;
    }
    const auto text = read_file(path);
    if (!text) {
        _set_aside_save(tr("no se puede leer"), false);
        return false;
    }
    ParseReport parsed;
    const json d = parse_bounded(*text, parsed);
    if (d.is_discarded() || !d.is_object()) {
        _set_aside_save(d.is_discarded() ? tr("no es JSON") : tr("no es un objeto"), false);
        return false;
    }
    // A city without its list of buildings is a damaged file, not an empty town: starting
    // afresh over it would lose the city.
    if (!d.contains("buildings")) {
        _set_aside_save(tr("no tiene lista de edificios"), false);
        return false;
    }
    LoadReport rep;
    rep.problems = parsed.dropped;
    rep.no_room = parsed.dropped_buildings;
    const bool ok = _load_data(d, rep);
    _load_problems += parsed.repeated;
    if (_load_problems > 0)
        _set_aside_save(
            strf(trn("%d dato sin cargar", "%d datos sin cargar", _load_problems), _load_problems),
            ok);
    return ok;
}

// Keeps a copy of a damaged save before the game overwrites it: moved away when nothing
// could be used, copied when the rest of the city loaded.
void Game::_set_aside_save(const std::string& why, bool keep_original) {
    namespace fs = std::filesystem;
    const std::string stem = "tevra.broken-" + utc_stamp(now());
    std::string target = path_join(env_.data_dir, stem + ".json");
    for (int i = 2; file_exists(target) && i < 100; ++i)
        target = path_join(env_.data_dir, stem + "-" + std::to_string(i) + ".json");
    std::error_code ec;
    if (keep_original)
        fs::copy_file(save_path(), target, fs::copy_options::overwrite_existing, ec);
    else
        fs::rename(save_path(), target, ec);
    if (ec) {
        log(strf(N_("Partida dañada (%s), no se pudo apartar: %s"), why, ec.message()));
        return;
    }
    log(strf(N_("Partida dañada (%s), guardada aparte como %s"), why,
             fs::path(target).filename().string()));
    _set_aside = SetAside{target, keep_original};
}

void Game::_remove_stale_temp_files() const {
    remove_stale_temp_files(env_.data_dir);
}

SaveProblem save_problem_of(int err) {
    switch (err) {
        case 0:
            return SaveProblem::None;
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            return SaveProblem::DiskFull;
        case EACCES:
        case EPERM:
            return SaveProblem::NoPermission;
        case EROFS:
            return SaveProblem::ReadOnly;
        default:
            return SaveProblem::Other;
    }
}

const char* save_problem_name(SaveProblem p) {
    switch (p) {
        case SaveProblem::None:
            return "";
        case SaveProblem::DiskFull:
            return N_("el disco está lleno");
        case SaveProblem::NoPermission:
            return N_("no hay permiso para escribir en la carpeta");
        case SaveProblem::ReadOnly:
            return N_("el disco es de solo lectura");
        case SaveProblem::Other:
            break;
    }
    return N_("error al escribir el archivo");
}

std::string Game::save_problem_text() const {
    if (_save_problem == SaveProblem::None) return "";
    std::string text = tr(save_problem_name(_save_problem));
    if (_save_problem == SaveProblem::Other && _save_errno > 0)
        text += " (" + std::string(std::strerror(_save_errno)) + ")";
    return text;
}

bool Game::save_game() {
    _dirty = false;
    _save_timer = 0.0;
    bool ok = false;
    int err = 0;
    try {
        const std::string text = save_data().dump(-1, ' ', false, json::error_handler_t::replace);
        ok = write_file_atomic(save_path(), text, &err);
    } catch (const std::exception& e) {
        err = ENOMEM;
        log(strf(N_("Partida: error al preparar el guardado: %s"), std::string(e.what())));
    }
    if (!ok) {
        // Keep the change flagged so the timer tries again; the old save stays intact.
        _dirty = true;
        ++_save_failures;
        _save_errno = err;
        _save_problem = save_problem_of(err ? err : EIO);
        const std::string line = strf(N_("Partida: no se pudo guardar %s: %s"), save_path(),
                                      std::string(save_problem_name(_save_problem)));
        if (!_save_failure_line.empty() && line != _save_failure_line)
            end_failure(_save_failure_line);
        _save_failure_line = line;
        log_failure(line);
        return false;
    }
    if (_save_failures > 0) {
        end_failure(_save_failure_line);
        log(strf(N_("Partida: guardada de nuevo tras %d intentos fallidos"), _save_failures));
    }
    _save_failures = 0;
    _save_errno = 0;
    _save_problem = SaveProblem::None;
    _save_failure_line.clear();
    return true;
}

void Game::reset_game() {
    new_game();
    if (director) director->reset();
    save_game();
    if (unlink_cloud) unlink_cloud();
}

}  // namespace tevra
