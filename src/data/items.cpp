// The item table, in catalogue order. Each row names its columns in the order of its
// category's table; everything not given reads as 0 / false.
#include "data/items.h"

#include <optional>

#include "core/tr.h"
#include "data/catalog.h"

namespace tevra::catalog {
namespace {

// One row of a category table, its columns in table order. Keys a table leaves out (a dash)
// stay 0 / false; `use_power` and `use_water` stay absent so the category default holds.
struct Row {
    // Designated initialisers must follow the declaration order of these fields, so moving a field
    // breaks each row that names it and a neighbour it has crossed. The id is the key by which
    // other code finds an item: upgrade_level in tables.cpp passes it to item() and compares it
    // with "sagrada_familia", so renaming that row's id alone would drop it out of its special
    // phase table.
    const char* id = "";
    // Display text only, never a key: the rows "puerto" and "puerto_deportivo" both show "Puerto
    // deportivo" and differ just by id. Each row wraps the literal in N_, which by gettext
    // convention marks a string for translation without translating it on the spot, so the source
    // text is what gets stored.
    const char* name = "";
    // Read by other() alone. The remaining helpers pass their own category to entry(), so a value
    // given in a house or business row would have no effect, while an other() row that forgets it
    // ends up as Category::None.
    Category cat = Category::None;  // only the rows of painted tiles and of the camp name it
    // Must never be null, because entry() looks at its first character to see whether it is empty.
    // It moves an item to another tab without changing its category: "farmacia" names "community"
    // here but is still a business.
    const char* tab = "";           // empty: the tab is the category
    // Rows fill this by position, x first and then z. For "adosados", {3, 2} becomes sx = 3 and sz
    // = 2, so swapping the numbers turns a non-square footprint round.
    struct {
        int x = 0, z = 0;
    } size;
    // Besides being copied to the item, this is the starting point for upgrade_level, which adds 4
    // + 5 * up and then caps the sum at MAX_LEVEL. For "torre", level 12 with up = 2 gives 12 + 4
    // + 10 = 26 before the cap, so editing a level here also shifts the levels of that item's
    // upgrades. Rows are not sorted by it: "mansion" at 6 comes after "apartamentos" at 7.
    int level = 0;
    // Zero does not by itself mean that an item is free. "mansion", "casino" and "estatua_oro"
    // have cost 0 but carry a lux amount, while "ayuntamiento" and "campamento" have neither. Code
    // that reads this column has to look at lux as well.
    long long cost = 0;
    // Not an alternative to cost in every case: "sagrada_familia" sets both, 11750000 in cost and
    // 50 here, so the two columns cannot be treated as exclusive.
    int lux = 0;
    // The longest value in the table is 172800, which is 48 hours, shared by several late
    // landmarks, "puerto" and "aeropuerto"; the shortest above zero is 7, for "kiosko". A value
    // given in a decoration row is discarded, because deco() overwrites it with 0.
    int build = 0;  // seconds
    int xp = 0;
    // Filled by house rows only; for every other category it stays 0, so a sum over mixed items
    // needs no filter by category.
    int residents = 0;
    // Goes together with cycle: house and landmark rows give both, the other categories give
    // neither. A new row with a rent but no cycle would compile and leave a period of 0 seconds,
    // so always add the two as a pair.
    long long rent = 0;
    // To compare rows, set rent against this period rather than reading rent alone. "casita" has 6
    // over 60 seconds, or 0.1 a second, and "bungalow" 48 over 180 seconds, or about 0.27 a
    // second.
    int cycle = 0;  // seconds
    // Paired with base in the business rows, where it takes the place that residents has in house
    // rows. Landmarks, houses, community buildings and decorations leave both at 0.
    int pop = 0;
    long long base = 0;
    // Belongs to the community rows. Some of them, such as "embalse" and "placas_solares", write 0
    // outright; that gives the same item as leaving the column out, since the default is 0 and no
    // flag records that it was named.
    int capacity = 0;
    // A signed fraction, so readers must not assume that it helps. Most rows that set it are
    // positive, from 0.01 for "muro" to 0.5 for "sagrada_familia", but "fabrica_textil" has -0.1,
    // and "fabrica_metal" and "campamento" have -0.15.
    double bonus = 0.0;
    // Every row that sets a bonus sets a radius too, and the reverse. Leaving one out of a new row
    // raises no error, it just keeps 0 for the missing half.
    int radius = 0;
    // landmark() sets this for its rows, so it is not repeated there. Rows of other categories
    // that need it must say so themselves, as "ayuntamiento", "zorvane", "plimet", "quoddle" and
    // "torre_agbar" do.
    bool unique = false;
    // Power and water need no optional, unlike the two use columns below, because here a missing
    // value and a 0 mean the same. They are independent of each other: "embalse" gives both, 40
    // and 150, while "parque_solar" gives only power and "deposito_agua" only water.
    double power = 0.0;
    double water = 0.0;
    // An empty optional and an explicit 0 are different inputs. Left out, the item gets
    // has_use_power = false and the category default applies; written as 0, it gets has_use_power
    // = true with a value of 0.0, which replaces that default. Turning this into a plain double
    // would lose the difference.
    std::optional<double> use_power = std::nullopt;
    // Decided apart from use_power: "zoo" names only 8 for water, so its power still follows the
    // category default, whereas "fabrica_textil" overrides both with 30 and 25.
    std::optional<double> use_water = std::nullopt;
    // Not implied by the tab or by the category. The buildings on the "water" tab each set it
    // themselves, and "puerto", which has neither that tab nor this flag, stays an ordinary
    // business.
    bool shore = false;
    // Set by "muro" alone. The tile rows "rio" and "carretera" leave it false and are told apart
    // by their category instead, so this flag is no complete test for painted tiles.
    bool paint = false;
    // Only "caseta_seguridad" sets this, and it does so together with the "road" tab; the tab by
    // itself does not switch it on, as "muro" shows.
    bool road_tile = false;
    int guard = 0;
};

// Turns one row into a catalogue item by copying it field by field; all the category helpers end
// here. The list is written by hand, so a column added to Row but not here compiles and is
// silently lost from every item. The category comes from the parameter and r.cat is ignored, which
// lets a helper fix it for all its rows. The two places that do more than copy are the tab
// fallback and the split of the optional use columns.
Item entry(Category cat, const Row& r) {
    Item it;
    // The row is a temporary that is gone soon after this call, but its id, name and tab point to
    // string literals, which last for the whole run. A row built from a temporary std::string
    // would not have that guarantee.
    it.id = r.id;
    it.name = r.name;
    it.cat = cat;
    // Tests the first character, not the pointer, so "" is what selects the fallback. "farmacia"
    // keeps its own "community", while "pizzeria", which names no tab, gets
    // category_name(Category::Business). As the fallback uses the parameter cat, it always agrees
    // with the category stored just above.
    it.tab = *r.tab ? r.tab : category_name(cat);
    it.sx = r.size.x;
    it.sz = r.size.z;
    it.level = r.level;
    it.cost = r.cost;
    it.lux = r.lux;
    it.build = r.build;
    it.xp = r.xp;
    it.residents = r.residents;
    it.rent = r.rent;
    it.cycle = r.cycle;
    it.pop = r.pop;
    it.base = r.base;
    it.capacity = r.capacity;
    it.bonus = r.bonus;
    it.radius = r.radius;
    it.unique = r.unique;
    it.power = r.power;
    it.water = r.water;
    // Item keeps each optional as a flag and a number. "fuente" names only use_water = 1, so it
    // ends with has_use_water true and 1.0, and has_use_power false and 0.0. Whoever reads the
    // number must check the flag first, since 0.0 alone does not tell an absent value from a real
    // zero.
    it.has_use_power = r.use_power.has_value();
    // value_or is needed because most rows leave the optional empty; value() would throw
    // std::bad_optional_access on the first of them.
    it.use_power = r.use_power.value_or(0.0);
    it.has_use_water = r.use_water.has_value();
    it.use_water = r.use_water.value_or(0.0);
    it.shore = r.shore;
    it.paint = r.paint;
    it.road_tile = r.road_tile;
    it.guard = r.guard;
    return it;
}

// The category helpers let the table name a category once, by the function called, instead of in a
// column. The braces at the call build a temporary Row, which lives until the end of the whole
// expression, so the reference stays valid while entry() copies from it.
Item house(const Row& r) {
    return entry(Category::House, r);
}
// Covers more than the default business tab: rows built here also appear under "leisure",
// "community", "transport", "water" and "industry", and they keep Category::Business in each of
// them.
Item business(const Row& r) {
    return entry(Category::Business, r);
}
// Also used for rows without any capacity, such as the power and water suppliers and
// "caseta_seguridad"; choosing this helper decides the category, not which columns are filled.
Item community(const Row& r) {
    return entry(Category::Community, r);
}
// Decorations stand finished at once.
Item deco(Row r) {
    // The row is taken by value so that it can be changed before the copy. The assignment comes
    // after the caller's columns are filled in and therefore wins over any build time given in the
    // table; to give a decoration a build time, this line has to change, not the row.
    r.build = 0;
    return entry(Category::Deco, r);
}
// Every landmark is one of a kind.
Item landmark(Row r) {
    // Overwrites whatever the row says, so even .unique = false in a landmark row has no effect. A
    // landmark that may stand more than once would have to bypass this helper. As in deco(), the
    // change touches only the local copy.
    r.unique = true;
    return entry(Category::Landmark, r);
}
// Painted tiles and the camp carry their own category.
Item other(const Row& r) {
    // The only path on which the row's own category counts. "rio" passes Category::Water,
    // "campamento" Category::Camp and "carretera" Category::Road; none of them names a tab, so
    // entry() derives it from that category as well.
    return entry(r.cat, r);
}

}  // namespace

// Rows are in catalogue order.
std::vector<Item> build_items() {
    // Each call builds the whole list anew and hands it to the caller. The braces form an
    // initializer_list, whose elements are const, so the vector copies every item instead of
    // moving it. Order is part of the data: a row inserted in the middle shifts the position of
    // all the rows after it. Categories are not contiguous either, since "rascacielos" and
    // "pisos_humildes" are houses far below the first group, so filter by category rather than by
    // range. Nothing here checks ids for duplicates.
    return {
        // clang-format off
        house({.id = "casita", .name = N_("Casita"), .size = {2, 2}, .level = 1, .cost = 390,
               .build = 8, .xp = 5, .residents = 8, .rent = 6, .cycle = 60}),
        house({.id = "bungalow", .name = N_("Bungaló"), .size = {2, 2}, .level = 2, .cost = 1800,
               .build = 43, .xp = 12, .residents = 15, .rent = 48, .cycle = 180}),
        house({.id = "chalet", .name = N_("Chalet"), .size = {2, 2}, .level = 3, .cost = 5000,
               .build = 111, .xp = 25, .residents = 25, .rent = 190, .cycle = 420}),
        house({.id = "adosados", .name = N_("Adosados"), .size = {3, 2}, .level = 5, .cost = 29000,
               .build = 540, .xp = 50, .residents = 50, .rent = 1200, .cycle = 900}),
        house({.id = "apartamentos", .name = N_("Apartamentos"), .size = {2, 2}, .level = 7,
               .cost = 47500, .build = 780, .xp = 90, .residents = 110, .rent = 3650,
               .cycle = 2700}),
        house({.id = "mansion", .name = N_("Mansión"), .size = {4, 4}, .level = 6, .cost = 0,
               .lux = 25, .build = 1980, .xp = 200, .residents = 60, .rent = 6000, .cycle = 7200}),
        house({.id = "villa", .name = N_("Villa de lujo"), .size = {3, 3}, .level = 9,
               .cost = 215000, .build = 3120, .xp = 160, .residents = 70, .rent = 23000,
               .cycle = 5400}),
        house({.id = "torre", .name = N_("Torre residencial"), .size = {3, 3}, .level = 12,
               .cost = 470000, .build = 6060, .xp = 320, .residents = 320, .rent = 66500,
               .cycle = 10800}),
        business({.id = "cafeteria", .name = N_("Cafetería"), .size = {2, 2}, .level = 2,
                  .cost = 2000, .build = 43, .xp = 10, .pop = 20, .base = 130}),
        business({.id = "pizzeria", .name = N_("Pizzería"), .size = {2, 2}, .level = 3,
                  .cost = 5600, .build = 111, .xp = 20, .pop = 60, .base = 225}),
        business({.id = "badulaque", .name = N_("Badulaque"), .size = {2, 2}, .level = 3,
                  .cost = 5600, .build = 111, .xp = 22, .pop = 70, .base = 225}),
        business({.id = "floristeria", .name = N_("Floristería"), .size = {2, 2}, .level = 4,
                  .cost = 12000, .build = 240, .xp = 30, .pop = 100, .base = 325}),
        business({.id = "boutique", .name = N_("Boutique"), .size = {2, 2}, .level = 6,
                  .cost = 35000, .build = 540, .xp = 60, .pop = 200, .base = 550}),
        business({.id = "casino", .name = N_("Casino"), .tab = "leisure", .size = {4, 4},
                  .level = 8, .cost = 0, .lux = 40, .build = 3840, .xp = 300, .pop = 400,
                  .base = 2000}),
        business({.id = "cine", .name = N_("Cine"), .tab = "leisure", .size = {3, 3}, .level = 8,
                  .cost = 170000, .build = 2400, .xp = 120, .pop = 350, .base = 1800}),
        business({.id = "bon_menjar", .name = N_("Bon Menjar"), .size = {4, 3}, .level = 9,
                  .cost = 315000, .build = 4200, .xp = 170, .pop = 480, .base = 2800}),
        business({.id = "supermercado", .name = N_("Supermercado"), .size = {4, 3}, .level = 10,
                  .cost = 420000, .build = 5340, .xp = 200, .pop = 550, .base = 3200}),
        business({.id = "esclato", .name = N_("Esclato"), .size = {4, 3}, .level = 11,
                  .cost = 550000, .build = 6600, .xp = 230, .pop = 620, .base = 3650}),
        business({.id = "hotel", .name = N_("Hotel"), .size = {3, 3}, .level = 13, .cost = 655000,
                  .build = 7320, .xp = 380, .pop = 900, .base = 3400}),
        business({.id = "centro_comercial", .name = N_("Centro comercial"), .size = {4, 4},
                  .level = 15, .cost = 1750000, .build = 16200, .xp = 600, .pop = 1300,
                  .base = 7250}),
        business({.id = "zorvane", .name = N_("zorvane"), .size = {3, 3}, .level = 14,
                  .cost = 1050000, .build = 8640, .xp = 500, .pop = 1100, .base = 4850,
                  .unique = true}),
        business({.id = "plimet", .name = N_("Plimet"), .size = {3, 3}, .level = 18,
                  .cost = 2100000, .build = 15420, .xp = 900, .pop = 1500, .base = 6750,
                  .unique = true}),
        business({.id = "quoddle", .name = N_("Quoddle"), .size = {3, 3}, .level = 22,
                  .cost = 3650000, .build = 24480, .xp = 1400, .pop = 1800, .base = 8750,
                  .unique = true}),
        community({.id = "ayuntamiento", .name = N_("Ayuntamiento"), .size = {4, 4}, .level = 99,
                   .cost = 0, .build = 0, .xp = 0, .capacity = 120, .unique = true}),
        community({.id = "escuela", .name = N_("Escuela"), .size = {3, 3}, .level = 2, .cost = 1500,
                   .build = 98, .xp = 20, .capacity = 100}),
        community({.id = "comisaria", .name = N_("Comisaría"), .size = {3, 2}, .level = 4,
                   .cost = 6000, .build = 300, .xp = 40, .capacity = 180}),
        community({.id = "bomberos", .name = N_("Parque de bomberos"), .size = {3, 2}, .level = 5,
                   .cost = 10500, .build = 540, .xp = 60, .capacity = 250}),
        community({.id = "biblioteca", .name = N_("Biblioteca"), .size = {2, 2}, .level = 6,
                   .cost = 15000, .build = 540, .xp = 70, .capacity = 200}),
        community({.id = "hospital", .name = N_("Hospital"), .size = {3, 3}, .level = 8,
                   .cost = 44500, .build = 2400, .xp = 140, .capacity = 450}),
        community({.id = "universidad", .name = N_("Universidad"), .size = {4, 4}, .level = 11,
                   .cost = 155000, .build = 7920, .xp = 260, .capacity = 800}),
        deco({.id = "arbol", .name = N_("Árbol"), .size = {1, 1}, .level = 1, .cost = 60, .xp = 1,
              .bonus = 0.02, .radius = 2}),
        deco({.id = "pino", .name = N_("Pino"), .size = {1, 1}, .level = 1, .cost = 80, .xp = 1,
              .bonus = 0.02, .radius = 2}),
        deco({.id = "flores", .name = N_("Jardinera"), .size = {1, 1}, .level = 1, .cost = 100,
              .xp = 2, .bonus = 0.03, .radius = 2}),
        deco({.id = "farola", .name = N_("Farola"), .size = {1, 1}, .level = 2, .cost = 150,
              .xp = 2, .bonus = 0.03, .radius = 3}),
        deco({.id = "banco", .name = N_("Banco del parque"), .size = {1, 1}, .level = 3,
              .cost = 210, .xp = 2, .bonus = 0.03, .radius = 2}),
        deco({.id = "estatua_oro", .name = N_("Estatua de oro"), .size = {2, 2}, .level = 3,
              .cost = 0, .lux = 10, .xp = 40, .bonus = 0.25, .radius = 5}),
        deco({.id = "palmera", .name = N_("Palmera"), .size = {1, 1}, .level = 4, .cost = 400,
              .xp = 3, .bonus = 0.04, .radius = 3}),
        deco({.id = "fuente", .name = N_("Fuente"), .size = {2, 2}, .level = 5, .cost = 3700,
              .xp = 15, .bonus = 0.1, .radius = 4, .use_water = 1}),
        deco({.id = "estatua", .name = N_("Estatua"), .size = {2, 2}, .level = 7, .cost = 11000,
              .xp = 30, .bonus = 0.12, .radius = 4}),
        deco({.id = "parque", .name = N_("Parque"), .size = {3, 3}, .level = 9, .cost = 33000,
              .xp = 60, .bonus = 0.18, .radius = 5, .use_water = 2}),
        landmark({.id = "casa_vicens", .name = N_("Casa Vicens"), .size = {3, 3}, .level = 10,
                  .cost = 475000, .build = 12000, .xp = 400, .rent = 19500, .cycle = 3600,
                  .bonus = 0.15, .radius = 4}),
        landmark({.id = "palau_guell", .name = N_("Palau Güell"), .size = {3, 3}, .level = 12,
                  .cost = 785000, .build = 18180, .xp = 600, .rent = 24500, .cycle = 3600,
                  .bonus = 0.18, .radius = 4}),
        landmark({.id = "park_guell", .name = N_("Park Güell"), .size = {4, 4}, .level = 14,
                  .cost = 2150000, .build = 41520, .xp = 800, .rent = 80000, .cycle = 5400,
                  .bonus = 0.3, .radius = 6}),
        landmark({.id = "casa_batllo", .name = N_("Casa Batlló"), .size = {3, 3}, .level = 16,
                  .cost = 1750000, .build = 35280, .xp = 1100, .rent = 71500, .cycle = 7200,
                  .bonus = 0.25, .radius = 5}),
        landmark({.id = "la_pedrera", .name = N_("La Pedrera"), .size = {4, 4}, .level = 18,
                  .cost = 4300000, .build = 74040, .xp = 1500, .rent = 222000, .cycle = 10800,
                  .bonus = 0.3, .radius = 6}),
        landmark({.id = "sagrada_familia", .name = N_("Sagrada Família"), .size = {5, 5},
                  .level = 22, .cost = 11750000, .lux = 50, .build = 117420, .xp = 4000,
                  .rent = 901000, .cycle = 21600, .bonus = 0.5, .radius = 8}),
        landmark({.id = "bellesguard", .name = N_("Torre Bellesguard"), .size = {3, 3}, .level = 28,
                  .cost = 8250000, .build = 127800, .xp = 5000, .rent = 148000, .cycle = 7200,
                  .bonus = 0.3, .radius = 5}),
        landmark({.id = "casa_calvet", .name = N_("Casa Calvet"), .size = {3, 2}, .level = 34,
                  .cost = 9500000, .build = 133200, .xp = 7000, .rent = 127000, .cycle = 7200,
                  .bonus = 0.3, .radius = 5}),
        landmark({.id = "cripta_guell", .name = N_("Cripta de la Colonia Güell"), .size = {4, 4},
                  .level = 42, .cost = 45650000, .build = 172800, .xp = 10000, .rent = 668000,
                  .cycle = 10800, .bonus = 0.4, .radius = 6}),
        landmark({.id = "casa_botines", .name = N_("Casa Botines"), .size = {4, 4}, .level = 52,
                  .cost = 82900000, .build = 172800, .xp = 15000, .rent = 882000, .cycle = 10800,
                  .bonus = 0.4, .radius = 6}),
        landmark({.id = "el_capricho", .name = N_("El Capricho"), .size = {3, 3}, .level = 62,
                  .cost = 76250000, .build = 172800, .xp = 22000, .rent = 623500, .cycle = 10800,
                  .bonus = 0.45, .radius = 6}),
        landmark({.id = "pavellons_guell", .name = N_("Pavellons Güell"), .size = {4, 3},
                  .level = 74, .cost = 166800000, .build = 172800, .xp = 30000, .rent = 1046500,
                  .cycle = 10800, .bonus = 0.5, .radius = 7}),
        business({.id = "oficinas", .name = N_("Torre de oficinas"), .size = {3, 3}, .level = 25,
                  .cost = 4000000, .build = 32820, .xp = 2500, .pop = 1800, .base = 7950}),
        house({.id = "rascacielos", .name = N_("Rascacielos de lujo"), .size = {3, 3}, .level = 31,
               .cost = 6600000, .build = 53820, .xp = 3500, .residents = 900, .rent = 304000,
               .cycle = 14400}),
        business({.id = "puerto", .name = N_("Puerto deportivo"), .size = {4, 4}, .level = 46,
                  .cost = 39250000, .build = 172800, .xp = 8000, .pop = 2600, .base = 31000}),
        community({.id = "estadio", .name = N_("Estadio de fútbol"), .tab = "leisure",
                   .size = {5, 5}, .level = 38, .cost = 43900000, .build = 137640, .xp = 6000,
                   .capacity = 3000}),
        community({.id = "metro", .name = N_("Estación de metro"), .tab = "transport",
                   .size = {3, 2}, .level = 20, .cost = 4000000, .build = 13080, .xp = 1500,
                   .capacity = 1400}),
        house({.id = "pisos_humildes", .name = N_("Bloque de pisos humildes"), .size = {2, 2},
               .level = 2, .cost = 1800, .build = 43, .xp = 8, .residents = 30, .rent = 32,
               .cycle = 120}),
        house({.id = "edificio_alto", .name = N_("Edificio alto"), .size = {2, 2}, .level = 17,
               .cost = 550000, .build = 6000, .xp = 500, .residents = 480, .rent = 46500,
               .cycle = 10800}),
        business({.id = "kiosko", .name = N_("Kiosco de prensa"), .size = {1, 1}, .level = 1,
                  .cost = 110, .build = 7, .xp = 4, .pop = 10, .base = 13}),
        business({.id = "bar", .name = N_("Bar"), .size = {2, 2}, .level = 2, .cost = 2000,
                  .build = 43, .xp = 10, .pop = 30, .base = 130}),
        business({.id = "kebab", .name = N_("Kebab"), .size = {2, 2}, .level = 2, .cost = 2000,
                  .build = 43, .xp = 9, .pop = 25, .base = 130}),
        business({.id = "fruteria", .name = N_("Frutería"), .size = {2, 2}, .level = 2,
                  .cost = 2000, .build = 43, .xp = 10, .pop = 30, .base = 130}),
        business({.id = "hamburgueseria", .name = N_("Hamburguesería"), .size = {2, 2}, .level = 3,
                  .cost = 5600, .build = 111, .xp = 16, .pop = 50, .base = 225}),
        business({.id = "libreria", .name = N_("Librería"), .size = {2, 2}, .level = 3,
                  .cost = 5600, .build = 111, .xp = 20, .pop = 65, .base = 225}),
        business({.id = "videoclub", .name = N_("Videoclub"), .size = {2, 2}, .level = 3,
                  .cost = 5600, .build = 111, .xp = 18, .pop = 55, .base = 225}),
        business({.id = "tienda_ropa", .name = N_("Tienda de ropa"), .size = {2, 2}, .level = 4,
                  .cost = 12000, .build = 240, .xp = 28, .pop = 90, .base = 325}),
        business({.id = "jugueteria", .name = N_("Juguetería"), .size = {2, 2}, .level = 4,
                  .cost = 12000, .build = 240, .xp = 30, .pop = 110, .base = 325}),
        business({.id = "tienda_deporte", .name = N_("Tienda de deportes"), .size = {2, 2},
                  .level = 5, .cost = 21500, .build = 360, .xp = 40, .pop = 150, .base = 435}),
        business({.id = "bar_deportivo", .name = N_("Bar deportivo"), .size = {2, 2}, .level = 5,
                  .cost = 21500, .build = 360, .xp = 38, .pop = 140, .base = 435}),
        business({.id = "mercado", .name = N_("Mercado de barrio"), .size = {3, 3}, .level = 6,
                  .cost = 78500, .build = 1260, .xp = 70, .pop = 220, .base = 1250}),
        business({.id = "tienda_electronica", .name = N_("Tienda de electrónica"), .size = {2, 2},
                  .level = 7, .cost = 53000, .build = 780, .xp = 80, .pop = 260, .base = 675}),
        business({.id = "riders", .name = N_("Glovi Riders"), .size = {3, 2}, .level = 7,
                  .cost = 79500, .build = 1200, .xp = 85, .pop = 300, .base = 1000}),
        business({.id = "sucursal_banco", .name = N_("Banco"), .size = {2, 2}, .level = 8,
                  .cost = 76000, .build = 1080, .xp = 110, .pop = 330, .base = 800}),
        business({.id = "restaurante_lujo", .name = N_("Restaurante de lujo"), .size = {3, 2},
                  .level = 12, .cost = 350000, .build = 4020, .xp = 300, .pop = 800, .base = 2050}),
        business({.id = "hotel_lujo", .name = N_("Hotel de lujo"), .size = {3, 3}, .level = 20,
                  .cost = 2150000, .build = 19680, .xp = 1200, .pop = 1600, .base = 5950}),
        business({.id = "torre_agbar", .name = N_("Torre Agbar"), .size = {3, 3}, .level = 26,
                  .cost = 5850000, .build = 35940, .xp = 3000, .pop = 1900, .base = 11000,
                  .unique = true}),
        business({.id = "salon_recreativo", .name = N_("Salón recreativo"), .tab = "leisure",
                  .size = {2, 2}, .level = 4, .cost = 12000, .build = 240, .xp = 26, .pop = 85,
                  .base = 325}),
        business({.id = "gimnasio", .name = N_("Gimnasio"), .tab = "leisure", .size = {2, 2},
                  .level = 5, .cost = 21500, .build = 360, .xp = 42, .pop = 160, .base = 435}),
        business({.id = "camping", .name = N_("Camping"), .tab = "leisure", .size = {4, 4},
                  .level = 8, .cost = 305000, .build = 3840, .xp = 120, .pop = 250, .base = 3200}),
        business({.id = "sala_conciertos", .name = N_("Sala de conciertos"), .tab = "leisure",
                  .size = {3, 3}, .level = 11, .cost = 410000, .build = 4980, .xp = 220, .pop = 600,
                  .base = 2750}),
        business({.id = "pabellon_basquet", .name = N_("Pabellón de básquet"), .tab = "leisure",
                  .size = {4, 4}, .level = 24, .cost = 6400000, .build = 47820, .xp = 2200,
                  .pop = 1500, .base = 13500}),
        business({.id = "estadio_americano", .name = N_("Estadio de fútbol americano"),
                  .tab = "leisure", .size = {5, 5}, .level = 34, .cost = 26350000, .build = 106560,
                  .xp = 5000, .pop = 2400, .base = 33000}),
        landmark({.id = "museo_historia", .name = N_("Museo de Historia"), .tab = "leisure",
                  .size = {3, 3}, .level = 9, .cost = 355000, .build = 9420, .xp = 250,
                  .rent = 17000, .cycle = 3600, .bonus = 0.1, .radius = 4}),
        landmark({.id = "museo_ciencia", .name = N_("Museo de la Ciencia"), .tab = "leisure",
                  .size = {3, 3}, .level = 13, .cost = 980000, .build = 21900, .xp = 420,
                  .rent = 27500, .cycle = 3600, .bonus = 0.12, .radius = 4}),
        landmark({.id = "museo_natura", .name = N_("Museo de Ciencias Naturales"), .tab = "leisure",
                  .size = {3, 3}, .level = 15, .cost = 1450000, .build = 30420, .xp = 550,
                  .rent = 33000, .cycle = 3600, .bonus = 0.12, .radius = 4}),
        landmark({.id = "zoo", .name = N_("Zoo"), .tab = "leisure", .size = {5, 4}, .level = 19,
                  .cost = 6250000, .build = 83820, .xp = 1000, .rent = 198500, .cycle = 7200,
                  .bonus = 0.2, .radius = 5, .use_water = 8}),
        deco({.id = "pista_basquet", .name = N_("Pista de básquet"), .tab = "leisure",
              .size = {2, 2}, .level = 3, .cost = 1400, .xp = 10, .bonus = 0.06, .radius = 3}),
        deco({.id = "campo_futbol", .name = N_("Campo de fútbol de barrio"), .tab = "leisure",
              .size = {4, 3}, .level = 5, .cost = 6000, .xp = 25, .bonus = 0.1, .radius = 4,
              .use_water = 1}),
        deco({.id = "parque_diagonal", .name = N_("Parque de Diagonal Mar"), .tab = "leisure",
              .size = {5, 5}, .level = 14, .cost = 385000, .xp = 300, .bonus = 0.3, .radius = 6,
              .use_water = 4}),
        business({.id = "gashapon", .name = N_("Tienda de gashapones"), .size = {2, 2}, .level = 3,
                  .cost = 5600, .build = 111, .xp = 20, .pop = 60, .base = 225}),
        business({.id = "restaurante_coreano", .name = N_("Restaurante coreano"), .size = {2, 2},
                  .level = 5, .cost = 21500, .build = 360, .xp = 40, .pop = 140, .base = 435}),
        business({.id = "discoteca_kpop", .name = N_("Discoteca K-pop"), .tab = "leisure",
                  .size = {3, 3}, .level = 10, .cost = 315000, .build = 4020, .xp = 220, .pop = 600,
                  .base = 2400}),
        business({.id = "escenario_kpop", .name = N_("Escenario de conciertos K-pop"),
                  .tab = "leisure", .size = {5, 4}, .level = 18, .cost = 3600000, .build = 24660,
                  .xp = 900, .pop = 1500, .base = 11500}),
        landmark({.id = "torre_tokio", .name = N_("Torre de Tokio"), .tab = "leisure",
                  .size = {3, 3}, .level = 24, .cost = 5400000, .build = 89640, .xp = 2200,
                  .rent = 121000, .cycle = 7200, .bonus = 0.2, .radius = 5}),
        business({.id = "farmacia", .name = N_("Farmacia"), .tab = "community", .size = {2, 2},
                  .level = 3, .cost = 5600, .build = 111, .xp = 18, .pop = 50, .base = 225}),
        community({.id = "cap", .name = N_("CAP (centro de salud)"), .size = {2, 2}, .level = 4,
                   .cost = 4600, .build = 240, .xp = 32, .capacity = 150}),
        community({.id = "instituto", .name = N_("Instituto"), .size = {3, 3}, .level = 5,
                   .cost = 9700, .build = 840, .xp = 55, .capacity = 220}),
        community({.id = "juzgados", .name = N_("Juzgados"), .size = {3, 3}, .level = 9,
                   .cost = 66500, .build = 3120, .xp = 180, .capacity = 260}),
        community({.id = "carcel", .name = N_("Cárcel"), .size = {4, 4}, .level = 13,
                   .cost = 270000, .build = 11700, .xp = 320, .capacity = 300}),
        community({.id = "caseta_seguridad", .name = N_("Caseta de seguridad"), .tab = "road",
                   .size = {2, 1}, .level = 4, .cost = 2000, .build = 180, .xp = 12, .capacity = 0,
                   .road_tile = true, .guard = 5}),
        deco({.id = "muro", .name = N_("Muro"), .tab = "road", .size = {1, 1}, .level = 3,
              .cost = 100, .xp = 1, .bonus = 0.01, .radius = 1, .paint = true}),
        community({.id = "parada_bus", .name = N_("Parada de bus"), .tab = "transport",
                   .size = {2, 1}, .level = 2, .cost = 800, .build = 34, .xp = 8, .capacity = 40}),
        business({.id = "parking", .name = N_("Parking"), .tab = "transport", .size = {2, 2},
                  .level = 3, .cost = 5600, .build = 111, .xp = 14, .pop = 40, .base = 225}),
        community({.id = "tranvia", .name = N_("Parada de tranvía"), .tab = "transport",
                   .size = {4, 2}, .level = 8, .cost = 28500, .build = 2100, .xp = 100,
                   .capacity = 300}),
        business({.id = "parking_cubierto", .name = N_("Parking cubierto"), .tab = "transport",
                  .size = {3, 3}, .level = 9, .cost = 235000, .build = 3120, .xp = 140, .pop = 300,
                  .base = 2100}),
        business({.id = "carga_solar", .name = N_("Estación de carga solar"), .tab = "transport",
                  .size = {2, 2}, .level = 9, .cost = 105000, .build = 1380, .xp = 110, .pop = 280,
                  .base = 935, .power = 6}),
        community({.id = "estacion_tren", .name = N_("Estación de tren"), .tab = "transport",
                   .size = {5, 3}, .level = 16, .cost = 935000, .build = 18840, .xp = 600,
                   .capacity = 1200}),
        landmark({.id = "aeropuerto", .name = N_("Aeropuerto"), .tab = "transport", .size = {6, 6},
                  .level = 35, .cost = 61700000, .build = 172800, .xp = 7000, .rent = 1186000,
                  .cycle = 10800, .bonus = 0.1, .radius = 4, .use_power = 40}),
        other({.id = "rio", .name = N_("Río"), .cat = Category::Water, .size = {1, 1},
               .level = 4, .cost = 150, .build = 0, .xp = 0}),
        business({.id = "alquiler_motos", .name = N_("Alquiler de motos de agua"), .tab = "water",
                  .size = {2, 2}, .level = 5, .cost = 21500, .build = 360, .xp = 40, .pop = 140,
                  .base = 435, .shore = true}),
        business({.id = "puerto_deportivo", .name = N_("Puerto deportivo"), .tab = "water",
                  .size = {4, 3}, .level = 8, .cost = 228000, .build = 3180, .xp = 150, .pop = 400,
                  .base = 2400, .shore = true}),
        community({.id = "embalse", .name = N_("Embalse"), .tab = "water", .size = {5, 4},
                   .level = 9, .cost = 95000, .build = 6000, .xp = 220, .capacity = 0, .power = 40,
                   .water = 150, .shore = true}),
        business({.id = "puerto_comercial", .name = N_("Puerto de mercancías"), .tab = "water",
                  .size = {6, 4}, .level = 14, .cost = 2130000, .build = 13860, .xp = 500,
                  .pop = 1100, .base = 9950, .shore = true}),
        community({.id = "placas_solares", .name = N_("Placas solares"), .tab = "industry",
                   .size = {2, 2}, .level = 3, .cost = 2900, .build = 111, .xp = 20, .capacity = 0,
                   .power = 15}),
        community({.id = "deposito_agua", .name = N_("Depósito de agua de lluvia"),
                   .tab = "industry", .size = {3, 3}, .level = 5, .cost = 12000, .build = 840,
                   .xp = 60, .capacity = 0, .water = 70}),
        community({.id = "parque_solar", .name = N_("Parque solar"), .tab = "industry",
                   .size = {4, 4}, .level = 7, .cost = 26000, .build = 2820, .xp = 90,
                   .capacity = 0, .power = 80}),
        business({.id = "fabrica_textil", .name = N_("Fábrica textil"), .tab = "industry",
                  .size = {4, 3}, .level = 10, .cost = 420000, .build = 5340, .xp = 210, .pop = 500,
                  .base = 3200, .bonus = -0.1, .radius = 3, .use_power = 30, .use_water = 25}),
        business({.id = "fabrica_metal", .name = N_("Fábrica metalúrgica"), .tab = "industry",
                  .size = {4, 4}, .level = 16, .cost = 2050000, .build = 18840, .xp = 600,
                  .pop = 1200, .base = 7900, .bonus = -0.15, .radius = 4, .use_power = 70,
                  .use_water = 40}),
        deco({.id = "cabina", .name = N_("Cabina de teléfono"), .size = {1, 1}, .level = 1,
              .cost = 120, .xp = 1, .bonus = 0.02, .radius = 2}),
        deco({.id = "estatua_tevra", .name = N_("Estatua de Tevra"), .size = {2, 2}, .level = 6,
              .cost = 13500, .xp = 35, .bonus = 0.13, .radius = 4}),
        deco({.id = "estatua_quenz", .name = N_("Estatua de Quenz"), .size = {2, 2}, .level = 8,
              .cost = 24500, .xp = 45, .bonus = 0.14, .radius = 4}),
        deco({.id = "estatua_morvak", .name = N_("Estatua de Morvak"), .size = {2, 2}, .level = 10,
              .cost = 38500, .xp = 55, .bonus = 0.15, .radius = 4}),
        deco({.id = "estatua_telvi", .name = N_("Estatua de Telvi"), .size = {2, 2}, .level = 12,
              .cost = 55500, .xp = 65, .bonus = 0.16, .radius = 5}),
        deco({.id = "estatua_hachiko", .name = N_("Estatua de Hachikō"), .size = {2, 2}, .level = 6,
              .cost = 13500, .xp = 35, .bonus = 0.13, .radius = 4}),
        deco({.id = "torii", .name = N_("Torii"), .size = {2, 1}, .level = 8, .cost = 30500,
              .xp = 40, .bonus = 0.2, .radius = 2}),
        deco({.id = "estatua_barsk", .name = N_("Monumento a Barsk"), .size = {2, 2}, .level = 15,
              .cost = 100000, .xp = 80, .bonus = 0.2, .radius = 5}),
        other({.id = "campamento", .name = N_("Campamento nómada"), .cat = Category::Camp,
               .size = {3, 3}, .level = 999, .cost = 0, .build = 0, .xp = 0, .bonus = -0.15,
               .radius = 4}),
        other({.id = "carretera", .name = N_("Carretera"), .cat = Category::Road, .size = {1, 1},
               .level = 1, .cost = 20, .build = 0, .xp = 0}),
        // clang-format on
    };
}

}  // namespace tevra::catalog
