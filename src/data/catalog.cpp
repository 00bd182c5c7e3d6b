/*
 * Answers questions about catalogue items by id. The first lookup builds one index holding the
 * item table, a hash table from id to entry and the id lists of the shop tabs; after that it is
 * only read. The helpers that take an id fetch the entry and apply the rule to it. An unknown id
 * yields a shared empty record of category None, so the rules give zero or false for it without a
 * check of their own.
 */
#include "data/catalog.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <unordered_map>

#include "core/tr.h"
#include "data/items.h"

namespace tevra::catalog {
namespace {

constexpr std::size_t NONE = static_cast<std::size_t>(-1);

// FNV-1a: a few cycles for ids of a dozen letters.
std::uint64_t hash_id(std::string_view id) {
    // The bytes are taken as unsigned: a signed char from an accented letter would spread its sign
    // over the high bits and change the hash.
    std::uint64_t h = 14695981039346656037ull;
    for (const unsigned char c : id) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

// The table plus its lookups, built on first use so no caller depends on static-init order.
// Ids are found by open addressing in a table at least four times the entry count: the rules,
// views and the director look ids up thousands of times a second, and this costs a fraction
// of a node-based hash map's lookup.
struct Index {
    std::vector<Item> items;
    std::vector<std::uint16_t> slots;  // entry index + 1; 0 is an empty slot
    std::size_t mask = 0;
    std::unordered_map<std::string_view, std::vector<std::string>> by_tab;

    // The steps depend on their order: sorting the tabs calls find(), which needs the slots and
    // the mask in place. The size is a power of two so that the mask can replace a modulo; 129
    // entries need at least 516 slots and get 1024.
    Index() : items(build_items()) {
        std::size_t n = 1;
        while (n < 4 * items.size()) n *= 2;
        slots.assign(n, 0);
        mask = n - 1;
        for (std::size_t i = 0; i < items.size(); ++i) {
            std::size_t s = hash_id(items[i].id) & mask;
            while (slots[s] != 0) s = (s + 1) & mask;
            // Storing the index plus one keeps 0 free for "empty", and 16 bits limit the table to
            // 65535 entries. Of two entries with the same id, the earlier sits first on the probe
            // path and is the one found.
            slots[s] = static_cast<std::uint16_t>(i + 1);
        }
        for (const Item& it : items) {
            // Entries of level 99 and up stay out of the tab lists but can still be found by id.
            // The map's keys are views into the items' own strings, so the items must not change
            // or move afterwards.
            if (it.level < 99) by_tab[it.tab].push_back(it.id);
        }
        for (auto& [tab, ids] : by_tab) {
            std::sort(ids.begin(), ids.end(), [this](const std::string& a, const std::string& b) {
                const int la = items[find(a)].level, lb = items[find(b)].level;
                // The id breaks ties between equal levels, so the order doesn't depend on the
                // sort.
                return la != lb ? la < lb : a < b;
            });
        }
    }

    // Index of the entry for id, or NONE.
    std::size_t find(std::string_view id) const {
        // Ends because at least three quarters of the slots are empty. An empty slot proves the id
        // absent, which holds only as long as nothing is ever removed.
        for (std::size_t s = hash_id(id) & mask;; s = (s + 1) & mask) {
            const std::uint16_t e = slots[s];
            if (e == 0) return NONE;
            if (items[e - 1u].id == id) return e - 1u;
        }
    }
};

const Index& index() {
    // Initialised once even when threads race for it; references into it stay valid until the
    // program exits.
    static const Index idx;
    return idx;
}

// Consumption per resident (houses) or per footprint tile, when the entry gives no own figure.
struct UseRate {
    Category cat;
    bool per_resident;
    double power, water;
};

constexpr std::array<UseRate, 4> USE_RATES{{
    {Category::House, true, 0.08, 0.1},
    {Category::Business, false, 0.8, 0.4},
    {Category::Community, false, 0.5, 0.4},
    {Category::Landmark, false, 0.4, 0.3},
}};

// A house with 50 residents uses 4 power and 5 water; a 2 by 3 business uses 6 × 0.8 = 4.8 power.
// Categories without a row use nothing.
double default_use(const Item& it, bool power) {
    for (const UseRate& r : USE_RATES) {
        if (r.cat != it.cat) continue;
        const double units = r.per_resident ? it.residents : double(it.sx) * it.sz;
        return units * (power ? r.power : r.water);
    }
    return 0.0;
}

bool is_producer(const Item& it) {
    return it.power > 0.0 || it.water > 0.0;
}

bool in_rules_group(const Item& it) {
    return it.cat == Category::House || it.cat == Category::Business ||
           it.cat == Category::Community || it.cat == Category::Landmark;
}

std::vector<std::string> tab_ids() {
    std::vector<std::string> out;
    for (const TabName& t : TAB_NAMES) out.emplace_back(t.tab);
    return out;
}

}  // namespace

// Built from a constant table, so it doesn't need the item index during static initialisation.
const std::vector<std::string> TABS = tab_ids();

const std::vector<Item>& ITEMS() {
    return index().items;
}

const Item& item(std::string_view id) {
    static const Item none;
    const Index& idx = index();
    const std::size_t i = idx.find(id);
    return i == NONE ? none : idx.items[i];
}

bool exists(std::string_view id) {
    return index().find(id) != NONE;
}

const std::string& tab_name(std::string_view tab) {
    static const std::unordered_map<std::string_view, std::string> titles = [] {
        std::unordered_map<std::string_view, std::string> m;
        for (const TabName& t : TAB_NAMES) m.emplace(t.tab, t.title);
        return m;
    }();
    static const std::string none;
    const auto it = titles.find(tab);
    return it == titles.end() ? none : it->second;
}

const std::string& tab_of(std::string_view id) {
    return item(id).tab;
}

std::vector<std::string> ids_in(std::string_view tab) {
    const Index& idx = index();
    const auto it = idx.by_tab.find(tab);
    return it == idx.by_tab.end() ? std::vector<std::string>{} : it->second;
}

std::pair<int, int> footprint(std::string_view id, int rot) {
    return footprint(item(id), rot);
}

std::pair<int, int> footprint(const Item& it, int rot) {
    // Comparing with 0 rather than 1 also catches negative odd turns, whose remainder is -1. A 2
    // by 3 item turned once covers 3 by 2.
    if (rot % 2 != 0) return {it.sz, it.sx};
    return {it.sx, it.sz};
}

double power_use(std::string_view id) {
    return power_use(item(id));
}

double power_use(const Item& it) {
    // The entry's own figure wins, even an explicit 0 or one on a producer. Without it, a producer
    // of either power or water uses neither.
    if (it.use_power) return *it.use_power;
    if (is_producer(it)) return 0.0;
    return default_use(it, true);
}

double water_use(std::string_view id) {
    return water_use(item(id));
}

double water_use(const Item& it) {
    if (it.use_water) return *it.use_water;
    if (is_producer(it)) return 0.0;
    return default_use(it, false);
}

bool needs_water(std::string_view id) {
    return needs_water(item(id));
}

bool needs_water(const Item& it) {
    return it.shore;
}

bool is_paint(std::string_view id) {
    const Item& it = item(id);
    return it.cat == Category::Road || it.cat == Category::Water || it.paint;
}

bool needs_road(std::string_view id) {
    return needs_road(item(id));
}

bool needs_road(const Item& it) {
    // The town hall is the one item of these categories that may stand without a road.
    return in_rules_group(it) && it.id != "ayuntamiento";
}

bool upgradable(std::string_view id) {
    return upgradable(item(id));
}

bool upgradable(const Item& it) {
    return in_rules_group(it);
}

int season(double unix) {
    using namespace std::chrono;
    // Works on the UTC calendar, and rounding down keeps times before 1970 on the right day.
    const auto day = floor<days>(sys_seconds{seconds{static_cast<long long>(std::floor(unix))}});
    const unsigned month = static_cast<unsigned>(year_month_day{day}.month());
    // December wraps to 0 and so joins January and February: they give 0, March to May 1, June to
    // August 2, September to November 3.
    return static_cast<int>((month % 12) / 3);
}

}  // namespace tevra::catalog
