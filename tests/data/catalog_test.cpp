/*
 * Pins the item catalogue to fixed figures: the order and number of its entries, sample rows, and
 * the values derived from them. Lookups start from a text id: item gives the record, ids_in the
 * sorted list of a shop tab, and functions such as footprint, power_use and needs_road work out a
 * property. Category and tab are separate things, and several tests rely on entries where they
 * differ. The tests change no data, so they can run in any order.
 */
#include "data/catalog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace tevra::catalog {
namespace {

using Ids = std::vector<std::string>;

TEST(Catalog, ShopTabsHoldTheirCounts) {
    // The tabs are listed in the order the shop has them, and the loop compares names by position
    // as well as counts.
    const std::vector<std::pair<std::string, std::size_t>> counts{
        {"house", 11}, {"business", 35}, {"leisure", 19}, {"community", 11}, {"transport", 8},
        {"water", 5},  {"industry", 5},  {"deco", 18},    {"landmark", 12},  {"road", 3}};
    std::size_t shown = 0;
    ASSERT_EQ(TABS.size(), counts.size());
    for (std::size_t i = 0; i < counts.size(); ++i) {
        EXPECT_EQ(TABS[i], counts[i].first);
        EXPECT_EQ(ids_in(counts[i].first).size(), counts[i].second) << counts[i].first;
        shown += counts[i].second;
    }
    EXPECT_EQ(shown, 127u);
    // Two entries are in no shop list. One is campamento, whose tab, camp, is not among TABS.
    EXPECT_EQ(ITEMS().size(), 129u);
}

TEST(Catalog, IdsAreDistinctAndKeepCatalogueOrder) {
    std::set<std::string> ids;
    for (const Item& it : ITEMS()) ids.insert(it.id);
    // A repeated id would be stored once in the set and make it smaller than the catalogue.
    EXPECT_EQ(ids.size(), ITEMS().size());
    // Position = catalogue number - 1.
    const std::vector<std::pair<std::size_t, std::string>> at{
        {0, "casita"},           {8, "cafeteria"},    {23, "ayuntamiento"}, {40, "casa_vicens"},
        {53, "rascacielos"},     {59, "kiosko"},      {101, "muro"},        {109, "rio"},
        {117, "fabrica_textil"}, {127, "campamento"}, {128, "carretera"}};
    // Number 1, casita, is at position 0 and number 129, carretera, at 128. A row inserted or
    // moved earlier shifts those after it and shows up here.
    for (const auto& [pos, id] : at) EXPECT_EQ(ITEMS()[pos].id, id) << pos;
}

TEST(Catalog, UniqueEntriesAreTheLandmarksAndFiveMore) {
    int landmarks = 0;
    std::set<std::string> others;
    for (const Item& it : ITEMS()) {
        if (it.cat == Category::Landmark) {
            ++landmarks;
            // A landmark must be unique and have a build figure above zero, whichever tab it is
            // sold under.
            EXPECT_TRUE(it.unique) << it.id;
            EXPECT_GT(it.build, 0) << it.id;
        } else if (it.unique) {
            others.insert(it.id);
        }
    }
    // This counts by category, while the landmark tab lists 12: a landmark such as aeropuerto is
    // shown under another tab, transport.
    EXPECT_EQ(landmarks, 18);
    EXPECT_EQ(others, (std::set<std::string>{"ayuntamiento", "zorvane", "plimet", "quoddle",
                                             "torre_agbar"}));
}

// A sample of rows across categories, as the design tables give them.
struct Row {
    const char* id;
    const char* name;
    const char* cat;
    const char* tab;
    int sx, sz, level;
    long long cost;
    int lux, build, xp;
};

TEST(Catalog, EntriesMatchTheDesignTables) {
    // The third and fourth columns are category and tab. They differ for casino, a business shown
    // under leisure, and for muro, a deco item shown under road. An item can have cost, lux or
    // both: mansion has cost 0 and lux 25, sagrada_familia has the two.
    const std::vector<Row> rows{
        {"casita", "Casita", "house", "house", 2, 2, 1, 390, 0, 8, 5},
        {"mansion", "Mansión", "house", "house", 4, 4, 6, 0, 25, 1980, 200},
        {"casino", "Casino", "business", "leisure", 4, 4, 8, 0, 40, 3840, 300},
        {"zorvane", "zorvane", "business", "business", 3, 3, 14, 1050000, 0, 8640, 500},
        {"puerto_comercial", "Puerto de mercancías", "business", "water", 6, 4, 14, 2130000, 0,
         13860, 500},
        {"farmacia", "Farmacia", "business", "community", 2, 2, 3, 5600, 0, 111, 18},
        {"metro", "Estación de metro", "community", "transport", 3, 2, 20, 4000000, 0, 13080, 1500},
        {"caseta_seguridad", "Caseta de seguridad", "community", "road", 2, 1, 4, 2000, 0, 180, 12},
        {"estatua_oro", "Estatua de oro", "deco", "deco", 2, 2, 3, 0, 10, 0, 40},
        {"muro", "Muro", "deco", "road", 1, 1, 3, 100, 0, 0, 1},
        {"sagrada_familia", "Sagrada Família", "landmark", "landmark", 5, 5, 22, 11750000, 50,
         117420, 4000},
        {"aeropuerto", "Aeropuerto", "landmark", "transport", 6, 6, 35, 61700000, 0, 172800, 7000},
        {"rio", "Río", "water", "water", 1, 1, 4, 150, 0, 0, 0},
        {"campamento", "Campamento nómada", "camp", "camp", 3, 3, 999, 0, 0, 0, 0},
    };
    for (const Row& r : rows) {
        const Item& it = item(r.id);
        // Adds the id to a failure message, since the checks below are the same for each row.
        SCOPED_TRACE(r.id);
        EXPECT_EQ(it.name, r.name);
        EXPECT_EQ(category_name(it.cat), r.cat);
        EXPECT_EQ(it.tab, r.tab);
        // The lookup by id must give the same tab as the record itself.
        EXPECT_EQ(tab_of(r.id), r.tab);
        EXPECT_EQ(std::make_pair(it.sx, it.sz), std::make_pair(r.sx, r.sz));
        EXPECT_EQ(it.level, r.level);
        EXPECT_EQ(it.cost, r.cost);
        EXPECT_EQ(it.lux, r.lux);
        EXPECT_EQ(it.build, r.build);
        EXPECT_EQ(it.xp, r.xp);
    }
    // Category figures.
    EXPECT_EQ(item("torre").residents, 320);
    EXPECT_EQ(item("torre").rent, 66500);
    EXPECT_EQ(item("torre").cycle, 10800);
    EXPECT_EQ(item("puerto").pop, 2600);
    EXPECT_EQ(item("puerto").base, 31000);
    EXPECT_EQ(item("universidad").capacity, 800);
    EXPECT_DOUBLE_EQ(item("parque_diagonal").bonus, 0.3);
    EXPECT_EQ(item("parque_diagonal").radius, 6);
    EXPECT_EQ(item("pavellons_guell").rent, 1046500);
    EXPECT_DOUBLE_EQ(item("fabrica_metal").bonus, -0.15);
    EXPECT_EQ(item("caseta_seguridad").guard, 5);
    EXPECT_TRUE(item("caseta_seguridad").road_tile);
    EXPECT_DOUBLE_EQ(item("embalse").water, 150.0);
    EXPECT_DOUBLE_EQ(item("embalse").power, 40.0);
}

TEST(Catalog, UnknownIdYieldsTheEmptyRecord) {
    // An unknown id is not an error: item still returns a record that can be read, and callers
    // tell it apart with empty() or exists().
    EXPECT_TRUE(item("no_such_item").empty());
    EXPECT_TRUE(item("").empty());
    EXPECT_FALSE(exists("no_such_item"));
    EXPECT_TRUE(exists("carretera"));
    EXPECT_FALSE(item("carretera").empty());
}

TEST(Catalog, FootprintSwapsOnOddRotations) {
    // Turned by 0 or 2 quarter turns the footprint stays 3 by 2; by 1 or 3 it becomes 2 by 3.
    EXPECT_EQ(footprint("adosados", 0), std::make_pair(3, 2));
    EXPECT_EQ(footprint("adosados", 1), std::make_pair(2, 3));
    EXPECT_EQ(footprint("adosados", 2), std::make_pair(3, 2));
    EXPECT_EQ(footprint("adosados", 3), std::make_pair(2, 3));
}

TEST(Catalog, ShopListsSortByLevelThenId) {
    // Level comes before id: muro (level 3) stands ahead of caseta_seguridad (level 4), although
    // its name sorts later.
    EXPECT_EQ(ids_in("road"), (Ids{"carretera", "muro", "caseta_seguridad"}));
    // The tab camp has an entry in the catalogue but no list in the shop, and reads like an
    // unknown tab.
    EXPECT_TRUE(ids_in("camp").empty());
    EXPECT_TRUE(ids_in("no_such_tab").empty());
    const Ids community = ids_in("community");
    // The town hall is kept out of the list of things to buy.
    EXPECT_EQ(std::count(community.begin(), community.end(), "ayuntamiento"), 0);
    const Ids houses = ids_in("house");
    ASSERT_GE(houses.size(), 4u);
    EXPECT_EQ(Ids(houses.begin(), houses.begin() + 4),
              (Ids{"casita", "bungalow", "pisos_humildes", "chalet"}));
    for (const std::string& tab : TABS) {
        const Ids ids = ids_in(tab);
        // Starts at 1 to compare each entry with the one before it. On equal levels the ids must
        // rise strictly, so an entry listed twice fails too.
        for (std::size_t i = 1; i < ids.size(); ++i) {
            const int a = item(ids[i - 1]).level, b = item(ids[i]).level;
            EXPECT_TRUE(a < b || (a == b && ids[i - 1] < ids[i])) << tab << " " << ids[i];
        }
    }
}

TEST(Catalog, ConsumptionUsesOwnFiguresProducersOrCategoryRates) {
    struct Use {
        const char* id;
        double power, water;
    };
    // The sample covers the different sources of a figure. A producer such as embalse, which
    // supplies both power and water, uses none of either; fuente uses water but no power; arbol
    // and carretera use nothing.
    for (const Use& u : std::vector<Use>{{"casita", 0.64, 0.8},
                                         {"ayuntamiento", 8.0, 6.4},
                                         {"aeropuerto", 40.0, 10.8},
                                         {"zoo", 8.0, 8.0},
                                         {"fuente", 0.0, 1.0},
                                         {"embalse", 0.0, 0.0},
                                         {"carga_solar", 0.0, 0.0},
                                         {"fabrica_textil", 30.0, 25.0},
                                         {"cafeteria", 3.2, 1.6},
                                         {"arbol", 0.0, 0.0},
                                         {"carretera", 0.0, 0.0}}) {
        // The figures are doubles, so they are compared within a small tolerance and not for exact
        // equality.
        EXPECT_NEAR(power_use(u.id), u.power, 1e-9) << u.id;
        EXPECT_NEAR(water_use(u.id), u.water, 1e-9) << u.id;
    }
}

TEST(Catalog, FlagsDerivedFromCategoryAndKeys) {
    struct Flags {
        const char* id;
        bool road, paint, water, upgrade;
    };
    // The flags don't follow from one another. ayuntamiento can be upgraded but needs no road,
    // while muro, carretera and rio are painted, need no road and can't be upgraded. Being in the
    // water category does not mean needing water: rio does not, embalse does.
    for (const Flags& f : std::vector<Flags>{{"ayuntamiento", false, false, false, true},
                                             {"arbol", false, false, false, false},
                                             {"caseta_seguridad", true, false, false, true},
                                             {"casita", true, false, false, true},
                                             {"sagrada_familia", true, false, false, true},
                                             {"embalse", true, false, true, true},
                                             {"muro", false, true, false, false},
                                             {"carretera", false, true, false, false},
                                             {"rio", false, true, false, false},
                                             {"campamento", false, false, false, false}}) {
        EXPECT_EQ(needs_road(f.id), f.road) << f.id;
        EXPECT_EQ(is_paint(f.id), f.paint) << f.id;
        EXPECT_EQ(needs_water(f.id), f.water) << f.id;
        EXPECT_EQ(upgradable(f.id), f.upgrade) << f.id;
    }
}

TEST(Catalog, SeasonFollowsTheUtcMonth) {
    // December to February is 0, March to May 1, June to August 2 and September to November 3, so
    // December belongs with the January after it. The cases sit on both sides of a month's end.
    // Half a second before June must still give 1, which rounding the time to whole seconds would
    // break.
    const std::vector<std::pair<double, int>> cases{
        {1796083200.0, 0},  // 2026-12-01 00:00:00
        {1796083199.0, 3},  // 2026-11-30 23:59:59
        {1799971200.0, 0},  // 2027-01-15
        {1803816000.0, 0},  // 2027-02-28 12:00
        {1803859200.0, 1},  // 2027-03-01
        {1811807999.5, 1},  // 2027-05-31 23:59:59.5
        {1811808000.0, 2},  // 2027-06-01
        {1819753200.0, 2},  // 2027-08-31 23:00
        {1819756800.0, 3},  // 2027-09-01
    };
    // The time is printed as a whole number, since a double this large would otherwise appear
    // shortened in the message.
    for (const auto& [t, s] : cases) EXPECT_EQ(season(t), s) << static_cast<long long>(t);
}

// The text names are the ones tabs and tools have always used; an unknown name reads as nothing.
TEST(Catalog, EveryCategoryHasItsTextAndReadsBack) {
    using C = Category;
    const struct {
        C cat;
        const char* name;
    } cases[] = {
        {C::House, "house"}, {C::Business, "business"}, {C::Community, "community"},
        {C::Deco, "deco"},   {C::Landmark, "landmark"}, {C::Road, "road"},
        {C::Water, "water"}, {C::Camp, "camp"},
    };
    // Makes a category name added without a row in this table fail here, so the table can't fall
    // behind.
    ASSERT_EQ(std::size(cases) + 1, CATEGORY_NAMES.size());  // and None
    for (const auto& c : cases) {
        EXPECT_EQ(category_name(c.cat), c.name);
        EXPECT_EQ(category_from_name(c.name), c.cat) << c.name;
        // Test messages must show a category by its name and not as a bare number.
        EXPECT_EQ(::testing::PrintToString(c.cat), c.name);
    }
    EXPECT_EQ(category_name(C::None), "");
    EXPECT_EQ(category_from_name(""), std::nullopt);
    // Tab names and category names overlap but are not the same set, so a tab name must not be
    // accepted as a category.
    EXPECT_EQ(category_from_name("leisure"), std::nullopt);  // a tab, not a category
    EXPECT_EQ(item("no_such_item").cat, C::None);
}

TEST(Catalog, TabTitles) {
    EXPECT_EQ(tab_name("house"), "Casas");
    // A title can't be derived from the tab's name, as this one shows.
    EXPECT_EQ(tab_name("landmark"), "Tevra");
    EXPECT_EQ(tab_name("road"), "Carreteras");
    EXPECT_EQ(tab_name("camp"), "");
    Ids categories;
    // CATEGORIES leaves out Camp and None, and its order is part of the check.
    for (const Category c : CATEGORIES) categories.emplace_back(category_name(c));
    EXPECT_EQ(categories,
              (Ids{"house", "business", "community", "deco", "landmark", "road", "water"}));
}

}  // namespace
}  // namespace tevra::catalog
