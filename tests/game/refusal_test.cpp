// Every refusal reason gives the text the player has always been shown, translated before its
// figure is filled in.
#include "game/refusal.h"

#include <gtest/gtest.h>

#include "core/format.h"
#include "core/tr.h"

namespace tevra {
namespace {

// Checks how a refusal turns into text for the player: its reason picks a message, the message is
// translated, and a number is filled in where it has one. One test goes through the reasons in
// Spanish, the language the messages are written in, and the other uses English to show that
// translation takes place. A refusal also converts to bool, true when there is a reason. The
// locale is shared by the whole program, so both tests put the former one back.
TEST(Refusal, EachReasonHasItsMessage) {
    const struct {
        Refusal r;
        const char* text;
    } cases[] = {
        {{}, ""},
        {{Reason::Never}, "?"},
        {{Reason::Level, 12}, "Necesitas nivel 12"},
        {{Reason::Unique}, "Ya tienes este monumento"},
        {{Reason::Coins}, "No tienes monedas suficientes"},
        {{Reason::Lux}, "No tienes Morenetes suficientes"},
        {{Reason::Services}, "Faltan servicios: construye edificios de comunidad"},
        {{Reason::Residents, 1}, "Necesitas 1 habitante"},
        {{Reason::Residents, 350}, "Necesitas 350 habitantes"},
        {{Reason::NoRoom}, "No cabe aquí"},
        {{Reason::MaxUpgrade}, "Mejorado al máximo"},
        {{Reason::Works}, "Está en obras"},
        {{Reason::Fund}, "Es de un fondo buitre"},
        {{Reason::Damaged}, "Primero hay que repararlo"},
        {{Reason::Squatted}, "Primero hay que desalojar a los ocupas"},
        {{Reason::FundGone}, "Ese edificio ya no se puede vender al fondo"},
        {{Reason::FundYears}, "Aún no han pasado 10 años"},
        {{Reason::NoSkips}, "No te quedan saltos de 24 h"},
        {{Reason::NotACode}, "Eso no es un código de partida de Tevra"},
        {{Reason::NoSave}, "No hay ninguna partida que importar"},
        {{Reason::BadCode}, "Contraseña incorrecta o partida dañada"},
        {{Reason::EmptySave}, "La partida importada está vacía"},
    };
    const std::string was = current_locale();
    // The checks below are EXPECTs, which carry on after a failure, so the old locale is restored
    // even then.
    set_locale("es");
    for (const auto& c : cases) {
        EXPECT_EQ(c.r.message(), c.text) << c.r;
        // Only the empty refusal is false; Never is true although its text is just a question
        // mark.
        EXPECT_EQ(static_cast<bool>(c.r), c.r.reason != Reason::None) << c.r;
    }
    set_locale(was);
}

TEST(Refusal, TranslatesBeforeFillingIn) {
    const std::string was = current_locale();
    set_locale("en");
    EXPECT_EQ((Refusal{Reason::Residents, 1}).message(),
              strf(trn("Necesitas %d habitante", "Necesitas %d habitantes", 1), 1));
    // The line above would also pass if neither side were translated, so this rules out the
    // Spanish text.
    EXPECT_NE((Refusal{Reason::Residents, 1}).message(), "Necesitas 1 habitante");
    EXPECT_EQ((Refusal{Reason::Coins}).message(), tr("No tienes monedas suficientes"));
    EXPECT_NE((Refusal{Reason::Coins}).message(), "No tienes monedas suficientes");
    set_locale(was);
}

}  // namespace
}  // namespace tevra
