// The item table, in catalogue order. Each builder takes the columns of its category in the
// order the designers keep them; everything not given reads as 0 / false.
#include "data/items.h"

#include <optional>

#include "core/tr.h"
#include "data/catalog.h"

namespace tevra::catalog {
namespace {

// Keys that only some entries carry.
struct Extra {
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
};

Item base(const char* id, const char* name, const char* cat, const char* tab, int sx, int sz,
          int level, long long cost, int lux, int build, int xp, const Extra& e) {
    Item it;
    it.id = id;
    it.name = name;
    it.cat = cat;
    it.tab = *tab ? tab : cat;
    it.sx = sx;
    it.sz = sz;
    it.level = level;
    it.cost = cost;
    it.lux = lux;
    it.build = build;
    it.xp = xp;
    it.bonus = e.bonus;
    it.radius = e.radius;
    it.unique = e.unique;
    it.power = e.power;
    it.water = e.water;
    it.has_use_power = e.use_power.has_value();
    it.use_power = e.use_power.value_or(0.0);
    it.has_use_water = e.use_water.has_value();
    it.use_water = e.use_water.value_or(0.0);
    it.shore = e.shore;
    it.paint = e.paint;
    it.road_tile = e.road_tile;
    it.guard = e.guard;
    return it;
}

Item house(const char* id, const char* name, int sx, int sz, int level, long long cost, int lux,
           int build, int xp, int residents, long long rent, int cycle, const Extra& e = {}) {
    Item it = base(id, name, "house", "", sx, sz, level, cost, lux, build, xp, e);
    it.residents = residents;
    it.rent = rent;
    it.cycle = cycle;
    return it;
}

Item business(const char* id, const char* name, const char* tab, int sx, int sz, int level,
              long long cost, int lux, int build, int xp, int pop, long long base_income,
              const Extra& e = {}) {
    Item it = base(id, name, "business", tab, sx, sz, level, cost, lux, build, xp, e);
    it.pop = pop;
    it.base = base_income;
    return it;
}

Item community(const char* id, const char* name, const char* tab, int sx, int sz, int level,
               long long cost, int build, int xp, int capacity, const Extra& e = {}) {
    Item it = base(id, name, "community", tab, sx, sz, level, cost, 0, build, xp, e);
    it.capacity = capacity;
    return it;
}

// Decorations stand finished at once.
Item deco(const char* id, const char* name, const char* tab, int sx, int sz, int level,
          long long cost, int lux, int xp, double bonus, int radius, Extra e = {}) {
    e.bonus = bonus;
    e.radius = radius;
    return base(id, name, "deco", tab, sx, sz, level, cost, lux, 0, xp, e);
}

// Every landmark is one of a kind.
Item landmark(const char* id, const char* name, const char* tab, int sx, int sz, int level,
              long long cost, int lux, int build, int xp, long long rent, int cycle, double bonus,
              int radius, Extra e = {}) {
    e.bonus = bonus;
    e.radius = radius;
    e.unique = true;
    Item it = base(id, name, "landmark", tab, sx, sz, level, cost, lux, build, xp, e);
    it.rent = rent;
    it.cycle = cycle;
    return it;
}

// Painted tiles and the camp.
Item other(const char* id, const char* name, const char* cat, int sx, int sz, int level,
           long long cost, int build, int xp, const Extra& e = {}) {
    return base(id, name, cat, "", sx, sz, level, cost, 0, build, xp, e);
}

}  // namespace

// Rows are in catalogue order; each row lists its builder's parameters in order.
std::vector<Item> build_items() {
    return {
        house("casita", N_("Casita"), 2, 2, 1, 390, 0, 8, 5, 8, 6, 60),
        house("bungalow", N_("Bungaló"), 2, 2, 2, 1800, 0, 43, 12, 15, 48, 180),
        house("chalet", N_("Chalet"), 2, 2, 3, 5000, 0, 111, 25, 25, 190, 420),
        house("adosados", N_("Adosados"), 3, 2, 5, 29000, 0, 540, 50, 50, 1200, 900),
        house("apartamentos", N_("Apartamentos"), 2, 2, 7, 47500, 0, 780, 90, 110, 3650, 2700),
        house("mansion", N_("Mansión"), 4, 4, 6, 0, 25, 1980, 200, 60, 6000, 7200),
        house("villa", N_("Villa de lujo"), 3, 3, 9, 215000, 0, 3120, 160, 70, 23000, 5400),
        house("torre", N_("Torre residencial"), 3, 3, 12, 470000, 0, 6060, 320, 320, 66500, 10800),
        business("cafeteria", N_("Cafetería"), "", 2, 2, 2, 2000, 0, 43, 10, 20, 130),
        business("pizzeria", N_("Pizzería"), "", 2, 2, 3, 5600, 0, 111, 20, 60, 225),
        business("badulaque", N_("Badulaque"), "", 2, 2, 3, 5600, 0, 111, 22, 70, 225),
        business("floristeria", N_("Floristería"), "", 2, 2, 4, 12000, 0, 240, 30, 100, 325),
        business("boutique", N_("Boutique"), "", 2, 2, 6, 35000, 0, 540, 60, 200, 550),
        business("casino", N_("Casino"), "leisure", 4, 4, 8, 0, 40, 3840, 300, 400, 2000),
        business("cine", N_("Cine"), "leisure", 3, 3, 8, 170000, 0, 2400, 120, 350, 1800),
        business("bon_menjar", N_("Bon Menjar"), "", 4, 3, 9, 315000, 0, 4200, 170, 480, 2800),
        business("supermercado", N_("Supermercado"), "", 4, 3, 10, 420000, 0, 5340, 200, 550, 3200),
        business("esclato", N_("Esclato"), "", 4, 3, 11, 550000, 0, 6600, 230, 620, 3650),
        business("hotel", N_("Hotel"), "", 3, 3, 13, 655000, 0, 7320, 380, 900, 3400),
        business("centro_comercial", N_("Centro comercial"), "", 4, 4, 15, 1750000, 0, 16200, 600,
                 1300, 7250),
        business("zorvane", N_("zorvane"), "", 3, 3, 14, 1050000, 0, 8640, 500, 1100, 4850,
                 {.unique = true}),
        business("plimet", N_("Plimet"), "", 3, 3, 18, 2100000, 0, 15420, 900, 1500, 6750,
                 {.unique = true}),
        business("quoddle", N_("Quoddle"), "", 3, 3, 22, 3650000, 0, 24480, 1400, 1800, 8750,
                 {.unique = true}),
        community("ayuntamiento", N_("Ayuntamiento"), "", 4, 4, 99, 0, 0, 0, 120, {.unique = true}),
        community("escuela", N_("Escuela"), "", 3, 3, 2, 1500, 98, 20, 100),
        community("comisaria", N_("Comisaría"), "", 3, 2, 4, 6000, 300, 40, 180),
        community("bomberos", N_("Parque de bomberos"), "", 3, 2, 5, 10500, 540, 60, 250),
        community("biblioteca", N_("Biblioteca"), "", 2, 2, 6, 15000, 540, 70, 200),
        community("hospital", N_("Hospital"), "", 3, 3, 8, 44500, 2400, 140, 450),
        community("universidad", N_("Universidad"), "", 4, 4, 11, 155000, 7920, 260, 800),
        deco("arbol", N_("Árbol"), "", 1, 1, 1, 60, 0, 1, 0.02, 2),
        deco("pino", N_("Pino"), "", 1, 1, 1, 80, 0, 1, 0.02, 2),
        deco("flores", N_("Jardinera"), "", 1, 1, 1, 100, 0, 2, 0.03, 2),
        deco("farola", N_("Farola"), "", 1, 1, 2, 150, 0, 2, 0.03, 3),
        deco("banco", N_("Banco del parque"), "", 1, 1, 3, 210, 0, 2, 0.03, 2),
        deco("estatua_oro", N_("Estatua de oro"), "", 2, 2, 3, 0, 10, 40, 0.25, 5),
        deco("palmera", N_("Palmera"), "", 1, 1, 4, 400, 0, 3, 0.04, 3),
        deco("fuente", N_("Fuente"), "", 2, 2, 5, 3700, 0, 15, 0.1, 4, {.use_water = 1}),
        deco("estatua", N_("Estatua"), "", 2, 2, 7, 11000, 0, 30, 0.12, 4),
        deco("parque", N_("Parque"), "", 3, 3, 9, 33000, 0, 60, 0.18, 5, {.use_water = 2}),
        landmark("casa_vicens", N_("Casa Vicens"), "", 3, 3, 10, 475000, 0, 12000, 400, 19500, 3600,
                 0.15, 4),
        landmark("palau_guell", N_("Palau Güell"), "", 3, 3, 12, 785000, 0, 18180, 600, 24500, 3600,
                 0.18, 4),
        landmark("park_guell", N_("Park Güell"), "", 4, 4, 14, 2150000, 0, 41520, 800, 80000, 5400,
                 0.3, 6),
        landmark("casa_batllo", N_("Casa Batlló"), "", 3, 3, 16, 1750000, 0, 35280, 1100, 71500,
                 7200, 0.25, 5),
        landmark("la_pedrera", N_("La Pedrera"), "", 4, 4, 18, 4300000, 0, 74040, 1500, 222000,
                 10800, 0.3, 6),
        landmark("sagrada_familia", N_("Sagrada Família"), "", 5, 5, 22, 11750000, 50, 117420, 4000,
                 901000, 21600, 0.5, 8),
        landmark("bellesguard", N_("Torre Bellesguard"), "", 3, 3, 28, 8250000, 0, 127800, 5000,
                 148000, 7200, 0.3, 5),
        landmark("casa_calvet", N_("Casa Calvet"), "", 3, 2, 34, 9500000, 0, 133200, 7000, 127000,
                 7200, 0.3, 5),
        landmark("cripta_guell", N_("Cripta de la Colonia Güell"), "", 4, 4, 42, 45650000, 0,
                 172800, 10000, 668000, 10800, 0.4, 6),
        landmark("casa_botines", N_("Casa Botines"), "", 4, 4, 52, 82900000, 0, 172800, 15000,
                 882000, 10800, 0.4, 6),
        landmark("el_capricho", N_("El Capricho"), "", 3, 3, 62, 76250000, 0, 172800, 22000, 623500,
                 10800, 0.45, 6),
        landmark("pavellons_guell", N_("Pavellons Güell"), "", 4, 3, 74, 166800000, 0, 172800,
                 30000, 1046500, 10800, 0.5, 7),
        business("oficinas", N_("Torre de oficinas"), "", 3, 3, 25, 4000000, 0, 32820, 2500, 1800,
                 7950),
        house("rascacielos", N_("Rascacielos de lujo"), 3, 3, 31, 6600000, 0, 53820, 3500, 900,
              304000, 14400),
        business("puerto", N_("Puerto deportivo"), "", 4, 4, 46, 39250000, 0, 172800, 8000, 2600,
                 31000),
        community("estadio", N_("Estadio de fútbol"), "leisure", 5, 5, 38, 43900000, 137640, 6000,
                  3000),
        community("metro", N_("Estación de metro"), "transport", 3, 2, 20, 4000000, 13080, 1500,
                  1400),
        house("pisos_humildes", N_("Bloque de pisos humildes"), 2, 2, 2, 1800, 0, 43, 8, 30, 32,
              120),
        house("edificio_alto", N_("Edificio alto"), 2, 2, 17, 550000, 0, 6000, 500, 480, 46500,
              10800),
        business("kiosko", N_("Kiosco de prensa"), "", 1, 1, 1, 110, 0, 7, 4, 10, 13),
        business("bar", N_("Bar"), "", 2, 2, 2, 2000, 0, 43, 10, 30, 130),
        business("kebab", N_("Kebab"), "", 2, 2, 2, 2000, 0, 43, 9, 25, 130),
        business("fruteria", N_("Frutería"), "", 2, 2, 2, 2000, 0, 43, 10, 30, 130),
        business("hamburgueseria", N_("Hamburguesería"), "", 2, 2, 3, 5600, 0, 111, 16, 50, 225),
        business("libreria", N_("Librería"), "", 2, 2, 3, 5600, 0, 111, 20, 65, 225),
        business("videoclub", N_("Videoclub"), "", 2, 2, 3, 5600, 0, 111, 18, 55, 225),
        business("tienda_ropa", N_("Tienda de ropa"), "", 2, 2, 4, 12000, 0, 240, 28, 90, 325),
        business("jugueteria", N_("Juguetería"), "", 2, 2, 4, 12000, 0, 240, 30, 110, 325),
        business("tienda_deporte", N_("Tienda de deportes"), "", 2, 2, 5, 21500, 0, 360, 40, 150,
                 435),
        business("bar_deportivo", N_("Bar deportivo"), "", 2, 2, 5, 21500, 0, 360, 38, 140, 435),
        business("mercado", N_("Mercado de barrio"), "", 3, 3, 6, 78500, 0, 1260, 70, 220, 1250),
        business("tienda_electronica", N_("Tienda de electrónica"), "", 2, 2, 7, 53000, 0, 780, 80,
                 260, 675),
        business("riders", N_("Glovi Riders"), "", 3, 2, 7, 79500, 0, 1200, 85, 300, 1000),
        business("sucursal_banco", N_("Banco"), "", 2, 2, 8, 76000, 0, 1080, 110, 330, 800),
        business("restaurante_lujo", N_("Restaurante de lujo"), "", 3, 2, 12, 350000, 0, 4020, 300,
                 800, 2050),
        business("hotel_lujo", N_("Hotel de lujo"), "", 3, 3, 20, 2150000, 0, 19680, 1200, 1600,
                 5950),
        business("torre_agbar", N_("Torre Agbar"), "", 3, 3, 26, 5850000, 0, 35940, 3000, 1900,
                 11000, {.unique = true}),
        business("salon_recreativo", N_("Salón recreativo"), "leisure", 2, 2, 4, 12000, 0, 240, 26,
                 85, 325),
        business("gimnasio", N_("Gimnasio"), "leisure", 2, 2, 5, 21500, 0, 360, 42, 160, 435),
        business("camping", N_("Camping"), "leisure", 4, 4, 8, 305000, 0, 3840, 120, 250, 3200),
        business("sala_conciertos", N_("Sala de conciertos"), "leisure", 3, 3, 11, 410000, 0, 4980,
                 220, 600, 2750),
        business("pabellon_basquet", N_("Pabellón de básquet"), "leisure", 4, 4, 24, 6400000, 0,
                 47820, 2200, 1500, 13500),
        business("estadio_americano", N_("Estadio de fútbol americano"), "leisure", 5, 5, 34,
                 26350000, 0, 106560, 5000, 2400, 33000),
        landmark("museo_historia", N_("Museo de Historia"), "leisure", 3, 3, 9, 355000, 0, 9420,
                 250, 17000, 3600, 0.1, 4),
        landmark("museo_ciencia", N_("Museo de la Ciencia"), "leisure", 3, 3, 13, 980000, 0, 21900,
                 420, 27500, 3600, 0.12, 4),
        landmark("museo_natura", N_("Museo de Ciencias Naturales"), "leisure", 3, 3, 15, 1450000, 0,
                 30420, 550, 33000, 3600, 0.12, 4),
        landmark("zoo", N_("Zoo"), "leisure", 5, 4, 19, 6250000, 0, 83820, 1000, 198500, 7200, 0.2,
                 5, {.use_water = 8}),
        deco("pista_basquet", N_("Pista de básquet"), "leisure", 2, 2, 3, 1400, 0, 10, 0.06, 3),
        deco("campo_futbol", N_("Campo de fútbol de barrio"), "leisure", 4, 3, 5, 6000, 0, 25, 0.1,
             4, {.use_water = 1}),
        deco("parque_diagonal", N_("Parque de Diagonal Mar"), "leisure", 5, 5, 14, 385000, 0, 300,
             0.3, 6, {.use_water = 4}),
        business("gashapon", N_("Tienda de gashapones"), "", 2, 2, 3, 5600, 0, 111, 20, 60, 225),
        business("restaurante_coreano", N_("Restaurante coreano"), "", 2, 2, 5, 21500, 0, 360, 40,
                 140, 435),
        business("discoteca_kpop", N_("Discoteca K-pop"), "leisure", 3, 3, 10, 315000, 0, 4020, 220,
                 600, 2400),
        business("escenario_kpop", N_("Escenario de conciertos K-pop"), "leisure", 5, 4, 18,
                 3600000, 0, 24660, 900, 1500, 11500),
        landmark("torre_tokio", N_("Torre de Tokio"), "leisure", 3, 3, 24, 5400000, 0, 89640, 2200,
                 121000, 7200, 0.2, 5),
        business("farmacia", N_("Farmacia"), "community", 2, 2, 3, 5600, 0, 111, 18, 50, 225),
        community("cap", N_("CAP (centro de salud)"), "", 2, 2, 4, 4600, 240, 32, 150),
        community("instituto", N_("Instituto"), "", 3, 3, 5, 9700, 840, 55, 220),
        community("juzgados", N_("Juzgados"), "", 3, 3, 9, 66500, 3120, 180, 260),
        community("carcel", N_("Cárcel"), "", 4, 4, 13, 270000, 11700, 320, 300),
        community("caseta_seguridad", N_("Caseta de seguridad"), "road", 2, 1, 4, 2000, 180, 12, 0,
                  {.road_tile = true, .guard = 5}),
        deco("muro", N_("Muro"), "road", 1, 1, 3, 100, 0, 1, 0.01, 1, {.paint = true}),
        community("parada_bus", N_("Parada de bus"), "transport", 2, 1, 2, 800, 34, 8, 40),
        business("parking", N_("Parking"), "transport", 2, 2, 3, 5600, 0, 111, 14, 40, 225),
        community("tranvia", N_("Parada de tranvía"), "transport", 4, 2, 8, 28500, 2100, 100, 300),
        business("parking_cubierto", N_("Parking cubierto"), "transport", 3, 3, 9, 235000, 0, 3120,
                 140, 300, 2100),
        business("carga_solar", N_("Estación de carga solar"), "transport", 2, 2, 9, 105000, 0,
                 1380, 110, 280, 935, {.power = 6}),
        community("estacion_tren", N_("Estación de tren"), "transport", 5, 3, 16, 935000, 18840,
                  600, 1200),
        landmark("aeropuerto", N_("Aeropuerto"), "transport", 6, 6, 35, 61700000, 0, 172800, 7000,
                 1186000, 10800, 0.1, 4, {.use_power = 40}),
        other("rio", N_("Río"), "water", 1, 1, 4, 150, 0, 0),
        business("alquiler_motos", N_("Alquiler de motos de agua"), "water", 2, 2, 5, 21500, 0, 360,
                 40, 140, 435, {.shore = true}),
        business("puerto_deportivo", N_("Puerto deportivo"), "water", 4, 3, 8, 228000, 0, 3180, 150,
                 400, 2400, {.shore = true}),
        community("embalse", N_("Embalse"), "water", 5, 4, 9, 95000, 6000, 220, 0,
                  {.power = 40, .water = 150, .shore = true}),
        business("puerto_comercial", N_("Puerto de mercancías"), "water", 6, 4, 14, 2130000, 0,
                 13860, 500, 1100, 9950, {.shore = true}),
        community("placas_solares", N_("Placas solares"), "industry", 2, 2, 3, 2900, 111, 20, 0,
                  {.power = 15}),
        community("deposito_agua", N_("Depósito de agua de lluvia"), "industry", 3, 3, 5, 12000,
                  840, 60, 0, {.water = 70}),
        community("parque_solar", N_("Parque solar"), "industry", 4, 4, 7, 26000, 2820, 90, 0,
                  {.power = 80}),
        business("fabrica_textil", N_("Fábrica textil"), "industry", 4, 3, 10, 420000, 0, 5340, 210,
                 500, 3200, {.bonus = -0.1, .radius = 3, .use_power = 30, .use_water = 25}),
        business("fabrica_metal", N_("Fábrica metalúrgica"), "industry", 4, 4, 16, 2050000, 0,
                 18840, 600, 1200, 7900,
                 {.bonus = -0.15, .radius = 4, .use_power = 70, .use_water = 40}),
        deco("cabina", N_("Cabina de teléfono"), "", 1, 1, 1, 120, 0, 1, 0.02, 2),
        deco("estatua_tevra", N_("Estatua de Tevra"), "", 2, 2, 6, 13500, 0, 35, 0.13, 4),
        deco("estatua_quenz", N_("Estatua de Quenz"), "", 2, 2, 8, 24500, 0, 45, 0.14, 4),
        deco("estatua_morvak", N_("Estatua de Morvak"), "", 2, 2, 10, 38500, 0, 55, 0.15, 4),
        deco("estatua_telvi", N_("Estatua de Telvi"), "", 2, 2, 12, 55500, 0, 65, 0.16, 5),
        deco("estatua_hachiko", N_("Estatua de Hachikō"), "", 2, 2, 6, 13500, 0, 35, 0.13, 4),
        deco("torii", N_("Torii"), "", 2, 1, 8, 30500, 0, 40, 0.2, 2),
        deco("estatua_barsk", N_("Monumento a Barsk"), "", 2, 2, 15, 100000, 0, 80, 0.2, 5),
        other("campamento", N_("Campamento nómada"), "camp", 3, 3, 999, 0, 0, 0,
              {.bonus = -0.15, .radius = 4}),
        other("carretera", N_("Carretera"), "road", 1, 1, 1, 20, 0, 0),
    };
}

}  // namespace tevra::catalog
