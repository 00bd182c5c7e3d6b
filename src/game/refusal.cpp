/*
 * Puts a refusal into words in two ways: a translated sentence for the player and a short fixed
 * name for streams. Both come from tables indexed by the numeric value of the reason, so their
 * order has to follow the enum; the sentence with a plural form is built apart, from the figure
 * the refusal carries.
 */
#include "game/refusal.h"

#include <array>
#include <ostream>
#include <string_view>

#include "core/enum_names.h"
#include "core/format.h"
#include "core/tr.h"

namespace tevra {

namespace {

// Spanish source texts in Reason order; Level and Residents take their figure.
constexpr std::array<const char*, 21> MESSAGES{
    "",
    "?",
    N_("Necesitas nivel %d"),
    N_("Ya tienes este monumento"),
    N_("No tienes monedas suficientes"),
    N_("No tienes Morenetes suficientes"),
    N_("Faltan servicios: construye edificios de comunidad"),
    "",  // plural, below
    N_("No cabe aquí"),
    N_("Mejorado al máximo"),
    N_("Está en obras"),
    N_("Es de un fondo buitre"),
    N_("Primero hay que repararlo"),
    N_("Primero hay que desalojar a los ocupas"),
    N_("Ese edificio ya no se puede vender al fondo"),
    N_("Aún no han pasado 10 años"),
    N_("No te quedan saltos de 24 h"),
    N_("Eso no es un código de partida de Tevra"),
    N_("No hay ninguna partida que importar"),
    N_("Contraseña incorrecta o partida dañada"),
    N_("La partida importada está vacía"),
};

// Runs parallel to MESSAGES: Reason::Coins is 4, and entry 4 is "coins" here and the text about
// too few coins there. A reason added in the middle of the enum needs its entry at the same place
// in both.
constexpr std::array<std::string_view, 21> NAMES{
    "none",      "never",      "level",       "unique",     "coins",   "lux",      "services",
    "residents", "no_room",    "max_upgrade", "works",      "fund",    "damaged",  "squatted",
    "fund_gone", "fund_years", "no_skips",    "not_a_code", "no_save", "bad_code", "empty_save"};

}  // namespace

std::string Refusal::message() const {
    switch (reason) {
        case Reason::None:
        case Reason::Never:
            return MESSAGES[static_cast<std::size_t>(reason)];
        case Reason::Level:
            // The text formats with %d, so the long long figure is narrowed to int first.
            return strf(tr(MESSAGES[static_cast<std::size_t>(reason)]), static_cast<int>(n));
        case Reason::Residents:
            return strf(trn("Necesitas %d habitante", "Necesitas %d habitantes", n),
                        static_cast<int>(n));
        default:
            return tr(MESSAGES[static_cast<std::size_t>(reason)]);
    }
}

std::ostream& operator<<(std::ostream& os, const Refusal& r) {
    os << enum_name(NAMES, r.reason);
    // A zero figure is left out: Level with 12 prints "level 12", Coins just "coins".
    if (r.n != 0) os << " " << r.n;
    return os;
}

}  // namespace tevra
