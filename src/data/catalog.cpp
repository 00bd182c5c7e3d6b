#include "data/catalog.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <unordered_map>

#include "core/tr.h"
#include "data/items.h"

namespace tevra::catalog {
namespace {

// The table plus its lookups, built on first use so no caller depends on static-init order.
struct Index {
    std::vector<Item> items;
    std::unordered_map<std::string_view, std::size_t> by_id;
    std::unordered_map<std::string_view, std::vector<std::string>> by_tab;

    Index() : items(build_items()) {
        by_id.reserve(items.size());
        for (std::size_t i = 0; i < items.size(); ++i) by_id.emplace(items[i].id, i);
        for (const Item& it : items) {
            if (it.level < 99) by_tab[it.tab].push_back(it.id);
        }
        for (auto& [tab, ids] : by_tab) {
            std::sort(ids.begin(), ids.end(), [this](const std::string& a, const std::string& b) {
                const int la = items[by_id.at(a)].level, lb = items[by_id.at(b)].level;
                return la != lb ? la < lb : a < b;
            });
        }
    }
};

const Index& index() {
    static const Index idx;
    return idx;
}

// Consumption per resident (houses) or per footprint tile, when the entry gives no own figure.
struct UseRate {
    std::string_view cat;
    bool per_resident;
    double power, water;
};

constexpr std::array<UseRate, 4> USE_RATES{{
    {"house", true, 0.08, 0.1},
    {"business", false, 0.8, 0.4},
    {"community", false, 0.5, 0.4},
    {"landmark", false, 0.4, 0.3},
}};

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
    return it.cat == "house" || it.cat == "business" || it.cat == "community" ||
           it.cat == "landmark";
}

std::vector<std::string> tab_ids() {
    std::vector<std::string> out;
    for (const TabName& t : TAB_NAMES) out.emplace_back(t.tab);
    return out;
}

}  // namespace

const std::vector<std::string> CATEGORIES{"house",    "business", "community", "deco",
                                          "landmark", "road",     "water"};
const std::vector<std::string> TABS = tab_ids();

const std::vector<Item>& ITEMS() {
    return index().items;
}

const Item& item(std::string_view id) {
    static const Item none;
    const Index& idx = index();
    const auto it = idx.by_id.find(id);
    return it == idx.by_id.end() ? none : idx.items[it->second];
}

bool exists(std::string_view id) {
    return index().by_id.contains(id);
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
    if (rot % 2 != 0) return {it.sz, it.sx};
    return {it.sx, it.sz};
}

double power_use(std::string_view id) {
    return power_use(item(id));
}

double power_use(const Item& it) {
    if (it.has_use_power) return it.use_power;
    if (is_producer(it)) return 0.0;
    return default_use(it, true);
}

double water_use(std::string_view id) {
    return water_use(item(id));
}

double water_use(const Item& it) {
    if (it.has_use_water) return it.use_water;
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
    return it.cat == "road" || it.cat == "water" || it.paint;
}

bool needs_road(std::string_view id) {
    return needs_road(item(id));
}

bool needs_road(const Item& it) {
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
    const auto day = floor<days>(sys_seconds{seconds{static_cast<long long>(std::floor(unix))}});
    const unsigned month = static_cast<unsigned>(year_month_day{day}.month());
    return static_cast<int>((month % 12) / 3);
}

}  // namespace tevra::catalog
