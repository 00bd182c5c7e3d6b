#pragma once
// Constant tables of the director: the weathers with their seasonal weights and factors, and
// the city events. Table order matters: weighted draws walk the rows in order.
#include <array>
#include <string_view>

#include "core/tr.h"
#include "data/category.h"
#include "data/find_row.h"

namespace tevra::catalog {

// Income factors by building category; categories not listed earn at 1.0.
struct CategoryFactors {
    double house = 1.0;
    double business = 1.0;
    double landmark = 1.0;

    constexpr double of(Category cat) const {
        if (cat == Category::House) return house;
        if (cat == Category::Business) return business;
        if (cat == Category::Landmark) return landmark;
        return 1.0;
    }
};

struct Weather {
    std::string_view id;
    const char* name;  // Spanish; translate before display
    CategoryFactors income;
    std::array<double, 4> season;  // draw weights in winter, spring, summer, autumn
};

inline constexpr std::array<Weather, 7> WEATHER{{
    {"sol", N_("Soleado"), {}, {14, 16, 18, 14}},
    {"nubes", N_("Nublado"), {}, {3, 3, 1, 3}},
    {"lluvia", N_("Lluvia"), {.business = 0.85, .landmark = 0.8}, {1.2, 1.2, 0.3, 1.5}},
    {"tormenta", N_("Tormenta"), {.business = 0.7, .landmark = 0.6}, {0.2, 0.4, 0.5, 0.4}},
    {"calor", N_("Ola de calor"), {.house = 0.9, .landmark = 1.3}, {0, 0.5, 2, 0}},
    {"nieve", N_("Nieve"), {.house = 1.1, .business = 0.85}, {0.8, 0, 0, 0}},
    {"niebla", N_("Niebla"), {.landmark = 0.9}, {0.5, 0.2, 0, 0.5}},
}};

// The row of a weather id, or nullptr.
constexpr const Weather* find_weather(std::string_view id) {
    return find_row(WEATHER, &Weather::id, id);
}

// A factor per weather id; ids not listed take 1.0 (see `weather_factor`).
struct WeatherFactor {
    std::string_view weather;
    double factor;
};

// Shortens the spells of unsettled weather.
inline constexpr std::array<WeatherFactor, 5> SHORT_WEATHER{
    {{"lluvia", 0.6}, {"tormenta", 0.4}, {"niebla", 0.5}, {"nieve", 0.7}, {"nubes", 0.8}}};
// Output of solar producers and of rain-water collection by weather.
inline constexpr std::array<WeatherFactor, 7> SOLAR_WEATHER{{{"sol", 1.2},
                                                             {"calor", 1.3},
                                                             {"nubes", 0.7},
                                                             {"lluvia", 0.5},
                                                             {"tormenta", 0.4},
                                                             {"niebla", 0.6},
                                                             {"nieve", 0.6}}};
inline constexpr std::array<WeatherFactor, 7> RAIN_WEATHER{{{"sol", 0.8},
                                                            {"calor", 0.5},
                                                            {"nubes", 1.0},
                                                            {"lluvia", 1.7},
                                                            {"tormenta", 2.0},
                                                            {"niebla", 1.0},
                                                            {"nieve", 1.2}}};

template <std::size_t N>
constexpr double weather_factor(const std::array<WeatherFactor, N>& table, std::string_view id) {
    for (const WeatherFactor& f : table)
        if (f.weather == id) return f.factor;
    return 1.0;
}

// A city event. Level 999 events are never drawn; the heartbeat triggers them.
struct Event {
    std::string_view id;
    const char* name;  // Spanish; translate before display
    bool good;
    int level;  // lowest player level at which it can be drawn
    int secs;   // duration of a timed event; 0 for a one-off
    CategoryFactors income;
    double cost = 1.0;
    double sell = 1.0;
    double xp = 1.0;
    const char* text = "";  // body of the event dialog, Spanish
};

// Columns: id, name, good, level, secs, income factors, cost, sell, xp, dialog text.
// The texts are shown as they are, never filled in: their "%" signs are not placeholders.
// clang-format off
inline constexpr std::array<Event, 15> EVENTS{{
    {"crisis", N_("Crisis inmobiliaria"), false, 6, 1200, {.house = 0.6}, 0.75, 0.5, 1.0,
     // xgettext:no-c-format
     N_("Ha estallado la burbuja: los alquileres caen un 40 %, pero construir sale un 25 % "
        "más barato.")},
    {"terremoto", N_("Terremoto"), false, 8, 0, {}, 1.0, 1.0, 1.0,
     N_("La tierra ha temblado. Algunos edificios están dañados y no dan dinero hasta que los"
        " repares. Los bomberos y los hospitales reducen los daños.")},
    {"incendio", N_("Incendio"), false, 4, 0, {}, 1.0, 1.0, 1.0,
     N_("Se ha declarado un incendio. Si tienes bomberos, lo apagan enseguida.")},
    {"boom", N_("Boom turístico"), true, 10, 900, {.business = 1.25, .landmark = 2.0},
     1.0, 1.0, 1.0,
     // xgettext:no-c-format
     N_("¡Llegan turistas de todo el mundo! Los monumentos dan el doble y los negocios un "
        "25 % más.")},
    {"fiesta", N_("Fiesta mayor"), true, 3, 600, {.business = 1.5}, 1.0, 1.0, 1.5,
     // xgettext:no-c-format
     N_("¡Fiesta en la ciudad! Los negocios ganan un 50 % más y la XP sube un 50 %.")},
    {"ocupas", N_("Ocupas"), false, 5, 0, {}, 1.0, 1.0, 1.0,
     N_("Unos ocupas se han metido en una casa vacía del centro. No dará dinero hasta que los"
        " desalojes: con un juicio (barato pero lento) o llamando a Desokupa (caro pero "
        "rápido).")},
    {"inversor", N_("Inversor"), true, 5, 0, {}, 1.0, 1.0, 1.0,
     N_("Un inversor se ha enamorado de tu ciudad y te regala dinero.")},
    {"robo", N_("Robo"), false, 3, 0, {}, 1.0, 1.0, 1.0,
     N_("Han robado en la ciudad. Donde se juntan casitas y bloques humildes hay más "
        "delincuencia: pon una comisaría cerca o una cárcel.")},
    {"atraco", N_("Atraco"), false, 6, 0, {}, 1.0, 1.0, 1.0,
     N_("Una banda ha atracado tu caja fuerte: tener tanto dinero en mano atrae a los "
        "ladrones. Gástalo en la ciudad o pon comisarías y casetas de seguridad cerca de tus "
        "edificios.")},
    {"explosion", N_("Explosión"), false, 999, 0, {}, 1.0, 1.0, 1.0,
     N_("Ha explotado la instalación que montaron los ocupas en una casa: queda destrozada y "
        "hay que repararla. Si tardas en desalojar las casitas y los bloques humildes, puede "
        "volver a pasar.")},
    {"fondo", N_("Fondo buitre"), true, 6, 0, {}, 1.0, 1.0, 1.0,
     N_("Un fondo de inversión quiere comprarte un edificio para gestionar él los alquileres."
        " Te paga ahora, de una vez, pero el edificio será suyo y no podrás expropiarlo hasta"
        " que pasen 10 años de juego.")},
    {"cobre", N_("Robo de cobre"), false, 6, 0, {}, 1.0, 1.0, 1.0,
     N_("Han robado el cable de cobre de una instalación: no funciona hasta que la repares. "
        "Las casetas de seguridad y las comisarías cercanas lo evitan.")},
    {"placas", N_("Robo de placas solares"), false, 4, 0, {}, 1.0, 1.0, 1.0,
     N_("Se han llevado las placas de una instalación solar: no da luz hasta que la repares. "
        "Las casetas de seguridad y las comisarías cercanas lo evitan.")},
    {"campamento", N_("Campamento nómada"), false, 6, 0, {}, 1.0, 1.0, 1.0,
     N_("Se ha montado un campamento en un terreno vacío. Quita ingresos y trae delincuencia "
        "alrededor hasta que lo desalojes: con un juicio (barato pero lento) o con Desokupa "
        "(caro pero rápido). Construir en los huecos lo evita.")},
    {"anticorrupcion", N_("Operación anticorrupción"), false, 999, 0, {}, 1.0, 1.0, 1.0,
     N_("La policía ha descubierto el soborno de una obra. Te expropian el edificio, lo "
        "derriban y además te ponen una multa.")},
}};
// clang-format on

// The row of an event id, or nullptr.
constexpr const Event* find_event(std::string_view id) {
    return find_row(EVENTS, &Event::id, id);
}

}  // namespace tevra::catalog
