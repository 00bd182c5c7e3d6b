#pragma once
// Game: the one object holding a city's whole state and every rule that changes it. Other
// subsystems read its fields directly and change the state only through its operations
// (the HUD's settings and the director's two coin events call mark_dirty themselves).
// Operations never throw; they return a flag, a uid (0 for none), a number or a refusal.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "core/audio.h"
#include "core/clock.h"
#include "core/format.h"
#include "core/platform.h"
#include "core/random.h"
#include "core/repeat_log.h"
#include "core/signal.h"
#include "core/tr.h"
#include "data/goals.h"
#include "data/tables.h"
#include "data/weather_events.h"
#include "game/building_state.h"
#include "game/history.h"
#include "game/memo.h"
#include "game/records.h"
#include "game/refusal.h"
#include "game/sound.h"
#include "game/squatters.h"
#include "game/tile.h"
#include "game/wealth.h"

namespace tevra {

inline constexpr double TILE = 2.0;  // world units per tile
inline constexpr int MAP = 72;       // tiles per side
inline constexpr int CHUNK = 12;     // tiles per side of a land chunk
inline constexpr int CHUNKS = MAP / CHUNK;
inline constexpr Tile ORIGIN{12, 12};
inline constexpr long long START_COINS = 2500;
inline constexpr long long START_LUX = 10;
inline constexpr double YEAR_SECS = 3600.0;
inline constexpr int SAVE_VERSION = 2;

// Chunk of a tile (floor division, so tiles left of the map never land in chunk 0).
constexpr Tile chunk_of(Tile t) {
    auto fdiv = [](int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); };
    return {fdiv(t.x, CHUNK), fdiv(t.z, CHUNK)};
}
constexpr bool on_map(Tile t) {
    return t.x >= 0 && t.x < MAP && t.z >= 0 && t.z < MAP;
}

// Why the save file could not be written, read from the system's error.
enum class SaveProblem { None, DiskFull, NoPermission, ReadOnly, Other };
SaveProblem save_problem_of(int err);
// The reason as a Spanish source text, for the log and (through tr) for the player.
const char* save_problem_name(SaveProblem p);

// The JSON value of a save's text within the bounds every save reader keeps (buildings and
// tiles no more than the map holds, a budget of values far above any city); discarded when
// the text is not JSON.
nlohmann::json read_save_text(const std::string& text);

// A damaged save kept aside at start: where, and whether the rest of the city still loaded.
struct SetAside {
    std::string path;
    bool partial = false;
};

// What the rules read from the director. Game holds a nullable pointer; without a director
// every factor is neutral.
class DirectorLink {
  public:
    virtual ~DirectorLink() = default;
    virtual double cost_mult() const { return 1.0; }
    virtual double sell_mult() const { return 1.0; }
    virtual double income_mult(Category cat) const { return 1.0; }
    virtual double xp_mult() const { return 1.0; }
    // Added to happiness-driven rules; 0 is neutral.
    virtual double happiness_mod() const { return 0.0; }
    // The weather now.
    virtual WeatherId weather() const { return WeatherId::Sun; }
    // The director's live state, written into the save.
    virtual nlohmann::json to_dict() const = 0;
    // Restore from a saved record (an import); an empty object is a fresh start.
    virtual void from_dict(const nlohmann::json& d) = 0;
    // Forget every weather period, event and calm time (new game).
    virtual void reset() = 0;
};

// What the app hands to Game at start.
struct GameEnv {
    const Clock& clock;
    Audio& audio;
    std::string data_dir;
    PlatformInfo platform;
    std::optional<std::uint64_t> seed;            // entropy when empty
    std::function<void(const std::string&)> log;  // session log sink; may be empty
};

// A neighbourhood, crime or guard source: a footprint box (inclusive) with a value and reach.
struct AreaSource {
    int uid = 0;
    int x0 = 0, z0 = 0, x1 = 0, z1 = 0;
    double value = 0.0;
    int radius = 0;
};

// Crime: the humble houses, and one crime or police source of the crime cache. A source with a
// negative reach is the marker of a city without sources and is skipped.
inline constexpr std::array<std::string_view, 2> HUMBLE{"casita", "pisos_humildes"};
bool is_humble(std::string_view id);
struct CrimeIndex;  // lookup structure over the sources, private to the crime rules
struct CrimeSource {
    int uid = 0;
    int x0 = 0, z0 = 0, x1 = 0, z1 = 0;  // footprint box, inclusive
    int reach = -1;                      // tiles of gap still within reach
    double weight = 0.0;                 // crime it breeds
    double police = 0.0;                 // crime it holds down
};

struct Point2 {
    double x = 0.0, z = 0.0;
};

inline constexpr double UPGRADE_MAX_SECS = 172800.0;  // longest works of an upgrade

// The contract table row at idx, or null for an index outside the table.
inline const catalog::Contract* contract_at(int idx) {
    if (idx < 0 || idx >= static_cast<int>(catalog::CONTRACTS.size())) return nullptr;
    return &catalog::CONTRACTS[static_cast<std::size_t>(idx)];
}

// What a collection paid; empty when there was nothing to collect.
struct Collected {
    long long coins = 0;
    long long xp = 0;
};

// Outcome of signing every house and business in a square at once.
struct AreaSigning {
    int signed_count = 0;   // contracts signed
    long long coins = 0;    // coins collected on the way
    long long xp = 0;       // experience from those collections
    std::vector<int> uids;  // buildings signed, in map order
    bool poor = false;      // an idle building was left unsigned for lack of coins
};

// Supplies, bills, tax and day skips ------------------------------------------------------

inline constexpr double BILL_SECS = 1200.0;    // one game day: bills come every 20 minutes
inline constexpr int BILL_MAX = 36;            // game days billed at once after an absence
inline constexpr double BILL_DUE = 3600.0;     // a bill falls due an hour after issue
inline constexpr double BILL_LATE = 0.2;       // surcharge on overdue bills
inline constexpr std::size_t BILL_KEEP = 40;   // paid bills kept in the archive
inline constexpr double MAINT_RATE = 0.003;    // maintenance per hour, share of building value
inline constexpr double SERVICE_RATE = 0.003;  // services per hour, share of community value
inline constexpr double SERVICE_PER_RESIDENT = 0.05;

// Bill kinds in issue order, with the name the archive shows (Spanish).
struct BillKind {
    std::string_view id;
    const char* name;
};
inline constexpr std::array<BillKind, 5> BILL_KINDS{{{"luz", N_("Luz")},
                                                     {"agua", N_("Agua")},
                                                     {"mantenimiento", N_("Mantenimiento")},
                                                     {"servicios", N_("Servicios")},
                                                     {"impuestos", N_("Hacienda (IRPF)")}}};

// Power (kW) and water (m³): what the producers give now and what the city uses.
struct Supply {
    double power = 0.0, water = 0.0;
    double power_need = 0.0, water_need = 0.0;
    bool operator==(const Supply&) const = default;
};

// Running costs per hour, in coins, by bill kind (the tax is billed on income instead).
struct HourlyCosts {
    double luz = 0.0, agua = 0.0, mantenimiento = 0.0, servicios = 0.0;
};

// Goals and daily reward --------------------------------------------------------------------

// What each player sets on this device; kept in device.cfg, never in the city's save.
inline constexpr int UI_SIZE_MIN = 80, UI_SIZE_MAX = 160;  // interface size, percent
struct DevicePrefs {
    int ui_size = 100;
    int music_volume = 100;  // percent
    int effects_volume = 100;
    bool reduce_motion = false;  // no camera shake, no spinning viewer, short fades
    bool safe_colours = false;   // state colours told apart without red against green
};

// What the daily reward gave: the streak day (1 to 7), coins and Morenetes.
struct DailyReward {
    int day = 0;
    long long coins = 0;
    long long lux = 0;
};

class Game {
  public:
    explicit Game(GameEnv env);
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // ---- Frame loop -------------------------------------------------------------------
    // Per-frame timers: the eviction check every second, the save 5 s after a change.
    void update(double dt);
    // Sends the toasts deferred to the end of the frame.
    void end_frame();
    // Close, pause, focus loss: save at once when something changed.
    void save_now_if_dirty();

    // ---- State ------------------------------------------------------------------------
    nlohmann::json stats = nlohmann::json::object();  // counters, timestamps, "tutorial"
    BuildingMap buildings;
    TileSet roads;
    TileSet water;
    bool sound_on = true;
    bool daynight = true;
    bool show_timers = false;
    bool debug_skips = false;
    int quality = 1;
    DevicePrefs prefs;
    std::string locale;

    // Written by the rules alone (tests and tools go through Staging).
    long long coins() const { return _coins; }
    long long lux() const { return _lux; }  // Morenetes
    long long xp() const { return _xp; }
    int level() const { return _level; }
    int goal_index() const { return _goal_index; }
    const TileSet& unlocked() const { return _unlocked; }  // chunks
    const std::vector<Bill>& bills() const { return _bills; }
    // The director's record as loaded, handed back to the director at start or import.
    const nlohmann::json& director_data() const { return _director_data; }
    int next_uid() const { return _next_uid; }
    double server_offset() const { return _server_offset; }
    int skips() const { return _skips; }  // stored day skips
    // The last level-up's share of a skip gained and whether it completed one.
    int last_skip_grant() const { return _last_skip_grant; }
    double last_skip_gain() const { return _last_skip_gain; }
    double bribe_chance() const { return _bribe_chance; }

    // The figures over time, for the statistics screen.
    const History& history() const { return _history; }

    DirectorLink* director = nullptr;
    // Unlinks the cloud account after a new game from the settings; set by the cloud client.
    std::function<void()> unlink_cloud;

    // ---- Notifications ----------------------------------------------------------------
    Signal<> stats_changed;
    Signal<> goal_changed;
    Signal<int> building_added;
    Signal<int> building_removed;
    Signal<int> building_changed;
    Signal<std::vector<Tile>> roads_changed;
    Signal<std::vector<Tile>> water_changed;
    Signal<Tile> chunk_unlocked;
    Signal<int, std::vector<std::string>> level_up;
    Signal<std::string> toast;
    Signal<int> bribe_offer;

    // ---- Grid queries -----------------------------------------------------------------
    // Footprint tiles, dx outer and dz inner, both ascending.
    std::vector<Tile> tiles_of(const std::string& id, int x, int z, int rot) const;
    std::vector<Tile> tiles_of(const Building& b) const;
    // The road tile a security booth brings: second footprint tile at rot 0/1, first at 2/3.
    Tile road_tile_of(const std::string& id, int x, int z, int rot) const;
    Tile road_tile_of(const Building& b) const;
    int building_at(Tile t) const;
    bool is_unlocked_tile(Tile t) const;
    bool is_free(Tile t, int ignore_uid = 0) const;
    bool can_place(const std::string& id, int x, int z, int rot, int ignore_uid = 0) const;
    int residents_of(const Building& b) const;
    int capacity_of(const Building& b) const;
    int population() const;
    int capacity() const;
    int count_of(const std::string& id) const;
    // The building with this uid, or null.
    Building* get(int uid) { return buildings.find(uid); }
    const Building* get(int uid) const { return buildings.find(uid); }

    // ---- Roads and the town-hall network ------------------------------------------------
    // The ring just outside a footprint, corners excluded (the "touches" test).
    std::vector<Tile> ring_of(const std::string& id, int x, int z, int rot) const;
    const TileSet& linked_roads() const;
    bool has_road(const Building& b) const;
    bool touches_road(const Building& b) const;
    bool has_water(const Building& b) const;
    bool works(const Building& b) const;

    // ---- Roads, rivers and land --------------------------------------------------------
    // Painting refuses silently where the tool would not offer it; only a lack of money
    // (or of level, for land) is told with a toast.
    bool can_road(Tile t) const;
    bool place_road(Tile t);
    bool remove_road(Tile t);
    bool can_water(Tile t) const;
    bool place_water(Tile t);
    bool remove_water(Tile t);
    int chunks_bought() const;
    long long chunk_cost() const;  // coins for the next chunk
    int chunk_level() const;       // level the next chunk needs
    bool can_buy_chunk(Tile c) const;
    bool buy_chunk(Tile c);

    // ---- Crime -------------------------------------------------------------------------
    // Local crime 0-1 at a stored or candidate record; candidates are not cached.
    double crime_of(const Building& b) const;
    // Mean crime over every house; 0 without houses.
    double crime_level() const;

    // ---- Experience and levels ---------------------------------------------------------
    // Adds experience and pays each level gained; callers announce with _after_change.
    void add_xp(long long n);
    long long xp_needed() const;
    bool max_level() const;
    static int upgrade_level(const std::string& id, int up);
    double skip_gain(double took) const;
    double skip_progress() const;

    // ---- Building records -------------------------------------------------------------
    void mark_dirty() { _dirty = true; }
    // Raised by every layout change and every announced change; views redraw when it moves.
    std::uint64_t version() const { return _version; }
    bool is_dirty() const { return _dirty; }
    // A stats entry as a number (0 when missing or not a number) or as text.
    double stat(const std::string& key) const;
    std::string stat_text(const std::string& key) const;
    void new_game();

    // ---- Save file --------------------------------------------------------------------
    nlohmann::json save_data() const;
    bool load_data(const nlohmann::json& d);
    bool load_game();
    // Writes the save now; false when the file could not be written (the change stays
    // flagged, and the frame timer retries after a growing pause). The old file stays whole.
    bool save_game();
    // Why the last write failed; None once one succeeded.
    SaveProblem save_problem() const { return _save_problem; }
    // The translated reason of the last failed write, with the system's own words when the
    // failure is none of the usual ones; "" when the last write succeeded.
    std::string save_problem_text() const;
    // Seconds the frame timer waits before retrying a failed write.
    double save_retry_after() const;
    // The damaged save that was kept aside when this run started, until the player has been told.
    const std::optional<SetAside>& set_aside() const { return _set_aside; }
    void forget_set_aside() { _set_aside.reset(); }
    void reset_game();
    std::string save_path() const;
    std::string device_path() const;

    // ---- Export code -------------------------------------------------------------------
    // The city as a password-protected text code ("TEVRA2:" + Base64), the cloud payload;
    // codes of the first form ("TEVRA1:") still import.
    // An empty result means the export could not be made (no random bytes, no memory).
    std::string export_code(const std::string& password) const;
    std::string export_save(const std::string& password) const;
    // Allowed on success (the city is replaced and saved), else why not; on failure the
    // current city is left untouched.
    Refusal import_code(const std::string& code, const std::string& password);
    Refusal import_save(const std::string& bytes, const std::string& password);

    // ---- Clock and device -------------------------------------------------------------
    double server_time() const;
    double now() const { return server_time(); }
    std::string today() const;
    void set_server_offset(double offset);
    bool save_device();
    int default_quality() const;
    const PlatformInfo& platform() const { return env_.platform; }

    // ---- Sound and text ---------------------------------------------------------------
    void play(Sound sound);
    // Loads one effect, or "music", from the sound assets; false when it cannot be read.
    bool load_sound(const std::string& name);
    void update_music();
    // Hands the player's music and effects volumes to the sound device.
    void apply_volumes();
    static std::string fmt(long long n) { return tevra::fmt(n); }
    static std::string fmt_time(double secs) { return tevra::fmt_time(secs); }
    static std::string fmt_dur(double secs) { return tevra::fmt_dur(secs); }
    // One diagnostic line to the session log.
    void log(const std::string& line) const;
    // A failure that may repeat (a save retried every few seconds): written once, then at most
    // once a minute with the count. end_failure writes what was held back once it stops.
    void log_failure(const std::string& line);
    void end_failure(const std::string& line);

    // ---- Buildings, contracts and income ------------------------------------------------
    // Coin price after the director's cost factor; Morenetes prices are never scaled.
    long long price_of(const std::string& id) const;
    bool is_built(const Building& b) const { return now() >= b.built_at; }
    // Worked out from record and clock.
    BuildingState state_of(const Building& b) const;
    std::span<const catalog::Contract> contracts_for(const Building& b) const;
    long long contract_cost(const Building& b, int idx) const;
    double grace_left(const Building& b) const;
    double seconds_left(const Building& b) const;
    // Neighbourhood bonus, clamped to [MIN_BONUS, MAX_BONUS]; stored records are cached.
    double bonus_of(const Building& b) const;
    // Coins collecting would pay now; with a contract index, what that contract would pay.
    long long income_of(const Building& b, int contract = -1) const;
    // What a new building of the item, with no neighbours, would pay for a contract now (the
    // shop's cards).
    long long item_income(const std::string& id, int contract) const;
    // Whether the item may be bought now (where is for can_place), else why not.
    Refusal buy_block_reason(const std::string& id) const;
    long long sell_value(int uid) const;
    bool can_sell(int uid) const;
    std::vector<int> collectable() const;
    std::vector<int> area_uids(Tile center) const;
    long long speed_up_cost(int uid) const;
    long long net_worth() const;

    int buy(const std::string& id, int x, int z, int rot);
    bool move_building(int uid, int x, int z, int rot);
    bool sell(int uid);
    std::optional<Collected> collect(int uid, bool quiet = false);
    bool start_contract(int uid, int idx);
    bool cancel_contract(int uid);
    AreaSigning sign_area(Tile center, int idx);
    bool speed_up(int uid);
    bool place_wall(Tile t);
    bool remove_wall(Tile t);

    // ---- Upgrades and repairs -----------------------------------------------------------
    int total_upgrades() const;
    long long upgrade_cost(int uid) const;
    // Whether the building may be upgraded now; Never when it cannot be at all.
    Refusal upgrade_block_reason(int uid) const;
    bool upgrade(int uid);
    long long repair_cost(int uid) const;
    bool damage(int uid);
    bool repair(int uid);

    // ---- Squatters, evictions and camps --------------------------------------------------
    // Centre of the town hall's footprint in tile units; (36, 36) without one.
    Point2 city_center() const;
    bool is_central(const Building& b) const;
    // Built security booths whose guard radius reaches b's footprint from the booth's origin.
    bool is_guarded(const Building& b) const;
    std::vector<int> squat_candidates() const;
    // Walls beside b's origin tile: 1 east, 2 west, 4 south, 8 north.
    int wall_mask(const Building& b) const;
    bool squat(int uid);
    int squatted_count() const;  // camps excluded
    long long evict_cost(int uid, const std::string& how) const;
    double evict_secs(const std::string& how) const;
    double evict_left(const Building& b) const;
    bool start_eviction(int uid, const std::string& how);
    int camp_count() const;
    std::vector<Tile> camp_spots() const;
    int spawn_camp();
    bool is_camp(const Building& b) const;
    int damaged_count() const;

    // ---- Wealth, thefts, explosions, bribes and the fund ------------------------------
    long long income_per_hour() const;
    long long wealth_threshold() const;
    double police_coverage() const;
    double wealth_guard() const;
    double wealth_crime() const;
    double crime_total() const;
    // The daily theft of hoarded money over `days` game days; the coins taken.
    long long wealth_theft(int days);
    long long heist(double frac);
    // A robbery of a share of all the coins, rounded to tens; the coins taken. An investor's
    // gift. Both leave the announcing to the caller.
    long long rob(double frac);
    void gift(long long n);
    std::vector<int> due_explosions() const;
    std::optional<Explosion> explode(int uid);
    std::vector<int> theft_candidates(const std::string& kind) const;
    bool steal(int uid, const std::string& kind);
    int year() const;
    long long bribe_cost(int uid) const;
    int bribe_lux() const;
    double bribe_risk() const;
    double bribe_offer_chance() const;
    bool accept_bribe(int uid);
    std::vector<int> caught_bribes() const;
    std::optional<BribeFine> punish_bribe(int uid);
    std::vector<int> fund_candidates() const;
    double house_value(const Building& b) const;
    bool sell_to_fund(int uid, long long price);
    int fund_count() const;
    double fund_left(const Building& b) const;
    long long expropriate_cost(int uid) const;
    bool expropriate(int uid);

    // ---- Supplies, bills, tax and day skips ---------------------------------------------
    // Production and consumption now; cached per half second of game time, layout and weather.
    Supply supply() const;
    HourlyCosts costs_per_hour() const;
    long long bill_per_hour() const;  // grid power and water per hour
    double bill_left() const;         // seconds to the next bills
    double tax_rate() const;
    // Issues what fell due since the last call (the first call only starts the bill clock)
    // and charges overdue bills the coins can cover; returns the coins issued.
    long long charge_bills();
    std::vector<Bill> pending_bills() const;  // oldest first
    std::vector<Bill> paid_bills() const;     // newest issue first
    long long pending_total() const;
    int overdue_count() const;
    bool pay_bill(long long id);
    int pay_all_bills();  // how many were paid
    bool skip_day();
    // What a day skip would bill now: a day of running costs with what the skip finishes,
    // plus the tax on the income since the last bills.
    long long skip_bills() const;

    // ---- Goals and daily reward ---------------------------------------------------------
    catalog::Goal current_goal() const { return catalog::goal(_goal_index); }
    long long goal_progress(const catalog::Goal& g) const;
    bool goal_done() const;
    bool claim_goal();
    // The goal's text, translated and filled in.
    static std::string goal_text(const catalog::Goal& g);
    // Today's reward on the server clock's UTC date; empty when it was already given.
    std::optional<DailyReward> check_daily();

    // ---- Debug operations (offered only by the debug panel of debug builds) -------------
    // Each marks the save dirty and announces stats_changed and goal_changed.
    void debug_coins(long long n);
    void debug_lux(long long n);
    // Stored day skips, also beyond SKIP_MAX.
    void debug_add_skips(int n);
    // Exactly the experience missing to the next level, so the level-up happens as in play.
    void debug_level_up();
    // Every construction, contract, landmark and eviction due now.
    void debug_finish_all();
    // No camps, thefts, damage or squatters left.
    void debug_repair_all();

    // ---- Happiness ----------------------------------------------------------------------
    int happiness() const;  // 0 to 100

    // ---- History ------------------------------------------------------------------------
    // The city's figures now, as the history keeps them.
    HistoryPoint history_point() const;
    // Adds a point now when the last is a quarter of an hour old; update() calls it, so a
    // start after a pause records one on its first frame.
    bool record_history();

  private:
    // Builds cities for tests, benchmarks and pictures without the rules' checks.
    friend class Staging;

    // Steps of the operations above.
    // Stores a new building record and takes its tiles, without checks or charges; finished
    // at once when `instant`. Returns its uid.
    int _add(const std::string& id, int x, int z, int rot, bool instant);
    // Gives back a record's tiles (and the road a security booth brought); the caller erases it.
    void _free(const Building& b);
    // After buildings, roads or water changed: every layout memo rebuilds.
    void _layout_changed();
    // The end of every announced change: version up, stats_changed, goal_changed.
    void _after_change();
    // Adds n to a stats counter.
    void _stat(const std::string& key, long long n = 1);
    const std::vector<CrimeSource>& _crime_sources() const;
    // A refused player action: one toast and the error sound.
    void _refuse(Refusal why);
    bool _sign(Building& b, int idx);
    // Runs once a second from update() and after a day skip; evictions that are due end here.
    void _check_evictions();
    // Shared steps of painting: pay (or refuse) and add, remove and refund, then announce.
    bool _paint(TileSet& layer, Tile t, long long price, const Signal<std::vector<Tile>>& changed);
    bool _unpaint(TileSet& layer, Tile t, long long refund,
                  const Signal<std::vector<Tile>>& changed);
    void _painted(Tile t, const Signal<std::vector<Tile>>& changed);
    void _grant_skips();
    // Ids a level-up to `lvl` announces: new items, then upgrades opening for the map's items.
    std::vector<std::string> _unlocks_at(int lvl) const;
    void _occupy(const Building& b);
    // The usual end of a successful change to one building: flag the save, play `sound` (if
    // any), send `signal` with the uid, then _after_change.
    void _announce(const Signal<int>& signal, int uid, std::optional<Sound> sound = {});
    // Sends a toast at the end of the current frame.
    void _toast_later(const std::string& text);
    // Director factors, neutral without a director.
    double _cost_mult() const { return director ? director->cost_mult() : 1.0; }
    double _sell_mult() const { return director ? director->sell_mult() : 1.0; }
    double _income_mult(Category cat) const { return director ? director->income_mult(cat) : 1.0; }
    double _xp_mult() const { return director ? director->xp_mult() : 1.0; }
    double _happiness_mod() const { return director ? director->happiness_mod() : 0.0; }
    WeatherId _weather() const { return director ? director->weather() : WeatherId::Sun; }
    const std::vector<AreaSource>& _guard_sources() const;
    bool _can_squat(const Building& b) const;
    void _remove_camp(int uid);
    bool _fund_candidate(const Building& b) const;
    // Bills for `secs` of running costs plus the tax on the income since the last bills;
    // toasts the total. The caller announces the change.
    long long _issue_bills(double secs);
    // Balance of power and water once every building due within `ahead` seconds is built.
    Supply _balance(double ahead) const;
    HourlyCosts _costs(const Supply& s) const;
    // Amounts in BILL_KINDS order for `secs` of these costs plus the tax.
    std::array<long long, BILL_KINDS.size()> _bill_amounts(const HourlyCosts& c, double secs) const;
    long long _charge_overdue();
    void _settle(Bill& b, long long amount, bool late);
    void _prune_paid();
    // Buildings, contracts and income.
    const std::vector<AreaSource>& _bonus_sources() const;
    void _fill_bonus() const;
    void _remove(int uid);
    // The councillor's offer after a purchase; not offered yet.
    void _maybe_offer_bribe(int uid);

    struct LoadReport;
    void _start();
    void _load_sounds();
    void _load_device();
    void _set_aside_save(const std::string& why, bool keep_original);
    void _remove_stale_temp_files() const;
    void _load_buildings(const nlohmann::json& arr, bool v1, LoadReport& rep,
                         std::vector<Building>& old_booths);
    bool _load_data(const nlohmann::json& d, LoadReport& rep);
    bool _touches(const catalog::Item& it, int x, int z, int rot, const TileSet& layer) const;
    static const nlohmann::json* shallow(const nlohmann::json* v, LoadReport& rep);

    // State written by the rules alone; read through the readers above.
    long long _coins = START_COINS;
    long long _lux = START_LUX;
    long long _xp = 0;
    int _level = 1;
    int _goal_index = 0;
    TileSet _unlocked;
    std::vector<Bill> _bills;
    nlohmann::json _director_data = nlohmann::json::object();
    int _next_uid = 1;
    double _server_offset = 0.0;
    int _skips = 0;
    int _last_skip_grant = 0;
    double _last_skip_gain = 0.0;
    double _bribe_chance = catalog::BRIBE.chance;
    History _history;
    Random _rng;  // the rules' draws

    GameEnv env_;
    Random sfx_rng_;  // pitch only, so sound never shifts the rules' random sequence
    bool _dirty = false;
    double _save_timer = 0.0;
    double _evict_timer = 0.0;
    std::vector<std::string> _deferred_toasts;
    SaveProblem _save_problem = SaveProblem::None;
    int _save_errno = 0;
    int _save_failures = 0;          // in a row, for the retry pause
    std::string _save_failure_line;  // the log line of the current run of failures
    RepeatLog _repeats;
    int _load_problems = 0;
    std::optional<SetAside> _set_aside;

    // ---- Derived state ------------------------------------------------------------------
    // Who stands on each tile.
    TileMap<int> _occupancy;
    std::uint64_t _version = 0;
    std::uint64_t _layout = 0;  // raised by _layout_changed only
    Stamp _stamp() const {
        return {_layout, _version, buildings.size(), roads.size(), water.size()};
    }
    // Population and capacity.
    struct People {
        int population = 0, capacity = 0;
    };
    const People& _people() const;
    // The share of happiness that the buildings, roads and their records alone decide (crime,
    // bills, supply and the director come on top).
    double _happiness_base() const;
    // Town-hall network as a bitmap of the map.
    enum : std::uint8_t { NET_NONE, NET_ROAD, NET_LINKED };
    const std::vector<std::uint8_t>& _network() const;
    // income_per_hour(). The clock enters only through constructions finishing, so it also
    // holds while the time stays in [from, until).
    struct Income {
        double from = 0.0, until = 0.0;
        long long value = 0;
    };
    struct Sources {
        std::vector<CrimeSource> list;
        std::shared_ptr<const CrimeIndex> index;  // lookup over list
    };
    // Every memo over the city. Layout memos key on the layout count; the rest on the stamp
    // (the supply also on its half-second slot and the weather).
    struct Caches {
        Memo<std::unordered_map<int, double>, std::uint64_t> bonus;
        Memo<std::vector<AreaSource>, std::uint64_t> bonus_src;
        Memo<std::unordered_map<int, double>, std::uint64_t> crime;
        Memo<Sources, std::uint64_t> crime_src;
        Memo<std::vector<AreaSource>, std::uint64_t> guards;
        Memo<Point2, std::uint64_t> center;
        Memo<People> people;
        Memo<double> happy_base;
        Memo<double> coverage;
        Memo<Income> income;
        Memo<Supply, std::tuple<Stamp, long long, WeatherId>> supply;
        Memo<std::vector<std::uint8_t>> net;
        Memo<TileSet> linked;
    };
    mutable Caches cache_;
};

}  // namespace tevra
