#pragma once
// The item catalogue: every kind of thing that can stand on the map, in catalogue order, and
// the pure helpers that derive properties from an entry. Read-only; nothing writes into it.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/enum_names.h"
#include "core/tr.h"
#include "data/category.h"

namespace tevra::catalog {

// One catalogue entry, written as a row of the item table (its fields in the order of the
// table's columns). Absent numbers read as 0 and absent flags as false; `use_power` and
// `use_water` stay empty where the category's default holds.
struct Item {
    std::string id{};    // empty for the "not in the catalogue" record
    std::string name{};  // Spanish display name; translate with tr() before display
    Category cat = Category::None;
    std::string tab{};   // shop tab; the category's name unless the table says otherwise
    int sx = 0, sz = 0;  // footprint at rotation 0 (x extent, z extent)
    int level = 0;
    long long cost = 0;
    int lux = 0;
    int build = 0;  // seconds
    int xp = 0;
    int residents = 0;
    long long rent = 0;
    int cycle = 0;  // seconds
    int pop = 0;
    long long base = 0;
    int capacity = 0;
    double bonus = 0.0;
    int radius = 0;
    bool unique = false;
    double power = 0.0;
    double water = 0.0;
    std::optional<double> use_power = std::nullopt;
    std::optional<double> use_water = std::nullopt;
    bool shore = false;
    bool paint = false;
    bool road_tile = false;
    int guard = 0;

    bool empty() const { return id.empty(); }
};

// Every entry, in catalogue order (129 entries).
const std::vector<Item>& ITEMS();
// The entry for `id`, or an empty record when it is not in the catalogue.
const Item& item(std::string_view id);
bool exists(std::string_view id);

// The seven buildable categories, in order.
inline constexpr std::array<Category, 7> CATEGORIES{
    Category::House,    Category::Business, Category::Community, Category::Deco,
    Category::Landmark, Category::Road,     Category::Water};
extern const std::vector<std::string> TABS;  // shop tabs in display order

// A shop tab and its Spanish title.
struct TabName {
    std::string_view tab;
    const char* title;
};
// Shop tabs with their titles, in display order (the order of TABS).
inline constexpr std::array<TabName, 10> TAB_NAMES{{
    {"house", N_("Casas")},
    {"business", N_("Negocios")},
    {"leisure", N_("Ocio")},
    {"community", N_("Comunidad")},
    {"transport", N_("Transporte")},
    {"water", N_("Agua")},
    {"industry", N_("Industria")},
    {"deco", N_("Decoración")},
    {"landmark", N_("Tevra")},
    {"road", N_("Carreteras")},
}};

// Spanish tab title (translate before display); "" for an unknown tab.
const std::string& tab_name(std::string_view tab);

const std::string& tab_of(std::string_view id);
std::vector<std::string> ids_in(std::string_view tab);
// The helpers below take an id or, where the caller holds it already, the entry itself.
std::pair<int, int> footprint(std::string_view id, int rot);
std::pair<int, int> footprint(const Item& it, int rot);
double power_use(std::string_view id);
double power_use(const Item& it);
double water_use(std::string_view id);
double water_use(const Item& it);
bool needs_water(std::string_view id);
bool needs_water(const Item& it);
bool is_paint(std::string_view id);

// What the road mode paints tile by tile; the text names are the items' ids.
enum class Paint : std::uint8_t { Road, River, Wall };
inline constexpr std::array<std::string_view, 3> PAINT_NAMES{"carretera", "rio", "muro"};

constexpr std::string_view paint_name(Paint p) {
    return enum_name(PAINT_NAMES, p);
}
// What an item id paints, or nothing for an item that is not painted.
constexpr std::optional<Paint> paint_from_name(std::string_view id) {
    return enum_from_name<Paint>(PAINT_NAMES, id);
}
bool needs_road(std::string_view id);
bool needs_road(const Item& it);
bool upgradable(std::string_view id);
bool upgradable(const Item& it);
int season(double unix);

}  // namespace tevra::catalog
