#pragma once
// Constant tables of the director: the weathers with their seasonal weights and factors, and
// the city events. Table order matters: weighted draws walk the rows in order.
#include <array>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

#include "core/enum_names.h"
#include "core/tr.h"
#include "data/category.h"
#include "data/find_row.h"

namespace tevra {

// The weathers, in the order of the WEATHER table. The text names are the ids that saves, logs,
// icons and pictures use.
enum class WeatherId : std::uint8_t { Sun, Clouds, Rain, Storm, Heat, Snow, Fog };

inline constexpr std::array<std::string_view, 7> WEATHER_NAMES{
    "sol", "nubes", "lluvia", "tormenta", "calor", "nieve", "niebla"};

constexpr std::string_view weather_name(WeatherId w) {
    return enum_name(WEATHER_NAMES, w);
}

// The text id as a string, for log lines and saves.
inline std::string name_of(WeatherId w) {
    return std::string(weather_name(w));
}

// The weather a text id stands for, or nothing for an unknown id.
constexpr std::optional<WeatherId> weather_from_name(std::string_view name) {
    return enum_from_name<WeatherId>(WEATHER_NAMES, name);
}

// Test failures and streams print the text id.
std::ostream& operator<<(std::ostream& os, WeatherId w);

}  // namespace tevra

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
    WeatherId id;
    const char* name;  // Spanish; translate before display
    CategoryFactors income;
    std::array<double, 4> season;  // draw weights in winter, spring, summer, autumn
};

inline constexpr std::array<Weather, 7> WEATHER{{
    {WeatherId::Sun, N_("Soleado"), {}, {14, 16, 18, 14}},
    {WeatherId::Clouds, N_("Nublado"), {}, {3, 3, 1, 3}},
    {WeatherId::Rain, N_("Lluvia"), {.business = 0.85, .landmark = 0.8}, {1.2, 1.2, 0.3, 1.5}},
    {WeatherId::Storm, N_("Tormenta"), {.business = 0.7, .landmark = 0.6}, {0.2, 0.4, 0.5, 0.4}},
    {WeatherId::Heat, N_("Ola de calor"), {.house = 0.9, .landmark = 1.3}, {0, 0.5, 2, 0}},
    {WeatherId::Snow, N_("Nieve"), {.house = 1.1, .business = 0.85}, {0.8, 0, 0, 0}},
    {WeatherId::Fog, N_("Niebla"), {.landmark = 0.9}, {0.5, 0.2, 0, 0.5}},
}};

static_assert([] {
    for (std::size_t i = 0; i < WEATHER.size(); ++i)
        if (WEATHER[i].id != static_cast<WeatherId>(i)) return false;
    return true;
}());

// The row of a weather.
constexpr const Weather& weather_row(WeatherId w) {
    return WEATHER[static_cast<std::size_t>(w)];
}

// A factor per weather; weathers not listed take 1.0 (see `weather_factor`).
struct WeatherFactor {
    WeatherId weather;
    double factor;
};

// Shortens the spells of unsettled weather.
inline constexpr std::array<WeatherFactor, 5> SHORT_WEATHER{{{WeatherId::Rain, 0.6},
                                                             {WeatherId::Storm, 0.4},
                                                             {WeatherId::Fog, 0.5},
                                                             {WeatherId::Snow, 0.7},
                                                             {WeatherId::Clouds, 0.8}}};
// Output of solar producers and of rain-water collection by weather.
inline constexpr std::array<WeatherFactor, 7> SOLAR_WEATHER{{{WeatherId::Sun, 1.2},
                                                             {WeatherId::Heat, 1.3},
                                                             {WeatherId::Clouds, 0.7},
                                                             {WeatherId::Rain, 0.5},
                                                             {WeatherId::Storm, 0.4},
                                                             {WeatherId::Fog, 0.6},
                                                             {WeatherId::Snow, 0.6}}};
inline constexpr std::array<WeatherFactor, 7> RAIN_WEATHER{{{WeatherId::Sun, 0.8},
                                                            {WeatherId::Heat, 0.5},
                                                            {WeatherId::Clouds, 1.0},
                                                            {WeatherId::Rain, 1.7},
                                                            {WeatherId::Storm, 2.0},
                                                            {WeatherId::Fog, 1.0},
                                                            {WeatherId::Snow, 1.2}}};

template <std::size_t N>
constexpr double weather_factor(const std::array<WeatherFactor, N>& table, WeatherId id) {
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
