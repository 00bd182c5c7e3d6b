// An event written out as its JSON record: only the keys the event reports, in a fixed order.
#include <gtest/gtest.h>

#include <functional>

#include "director_fixture.h"
#include "game/staging.h"

using namespace tevra;
using namespace tevra::testing;

namespace {

class EventInfoTest : public DirectorTest {};

// The cases share one game and build on each other: the casita with uid 2 burns, is squatted and
// then explodes. The camp takes uid 6 and the house built after it uid 7, so a new case that adds
// a building shifts the targets expected after it.
TEST_F(EventInfoTest, TheRecordTextOfEachKindOfEvent) {
    Staging::level(g()) = 8;
    Staging::coins(g()) = 100000;
    // One after the other on the seeded director, so the draws and uids are the same each run.
    struct Case {
        const char* id;
        // Uid of the building to hit, or 0 to let the event choose. The fire is given 0 and
        // reports 2 by itself; the explosion is told to take 2.
        int target;
        // Runs just before its own trigger. The first "fondo" has no setup and makes no offer; the
        // second adds a linked house and gets one.
        std::function<void()> setup;
        const char* json;
    } cases[] =
        {
            {"crisis", 0, [] {},
             R"({"id":"crisis","name":"Crisis inmobiliaria","text":"Ha estallado la burbuja: los alquileres caen un 40 %, pero construir sale un 25 % más barato."})"},
            {"incendio", 0, [&] { Staging::place(g(), "bomberos", 40, 40, 0, false); },
             R"({"extra":"Los bomberos han apagado el fuego de: Casita.","id":"incendio","name":"Incendio","target":2,"text":"Se ha declarado un incendio. Si tienes bomberos, lo apagan enseguida."})"},
            {"ocupas", 0, [] {},
             R"({"extra":"El inquilino de Casita tenía un contrato falso: es un ocupa y no pagará el alquiler. Tócala para desalojarla.","fake":true,"id":"ocupas","name":"Ocupas","squatted":[2],"target":2,"text":"Unos ocupas se han metido en una casa vacía del centro. No dará dinero hasta que los desalojes: con un juicio (barato pero lento) o llamando a Desokupa (caro pero rápido)."})"},
            {"fondo", 0, [] {},
             R"({"extra":"","id":"fondo","name":"Fondo buitre","text":"Un fondo de inversión quiere comprarte un edificio para gestionar él los alquileres. Te paga ahora, de una vez, pero el edificio será suyo y no podrás expropiarlo hasta que pasen 10 años de juego."})"},
            {"explosion", 2, [] {},
             R"({"damaged":[2],"extra":"Ha explotado: Casita.","id":"explosion","name":"Explosión","target":2,"text":"Ha explotado la instalación que montaron los ocupas en una casa: queda destrozada y hay que repararla. Si tardas en desalojar las casitas y los bloques humildes, puede volver a pasar."})"},
            {"campamento", 0, [] {},
             R"({"id":"campamento","name":"Campamento nómada","target":6,"text":"Se ha montado un campamento en un terreno vacío. Quita ingresos y trae delincuencia alrededor hasta que lo desalojes: con un juicio (barato pero lento) o con Desokupa (caro pero rápido). Construir en los huecos lo evita."})"},
            {"fondo", 0, [&] { linked_houses(1); },
             R"({"extra":"Ofrece 900 monedas por: Casita.","id":"fondo","name":"Fondo buitre","offer":true,"price":900,"target":7,"text":"Un fondo de inversión quiere comprarte un edificio para gestionar él los alquileres. Te paga ahora, de una vez, pero el edificio será suyo y no podrás expropiarlo hasta que pasen 10 años de juego."})"},
            {"terremoto", 0,
             [&] {
                 // With each building already damaged the quake finds nothing new to hit, which
                 // shows that an empty "damaged" list is still written out. The text rounds the
                 // magnitude to 6.1 while the record keeps the full double.
                 for (Building& b : g().buildings) b.damaged = true;
             },
             R"({"damaged":[],"extra":"Magnitud 6.1: 0 edificios dañados. Tus servicios han evitado un 8 % de los daños.","id":"terremoto","magnitude":6.114896381544693,"name":"Terremoto","text":"La tierra ha temblado. Algunos edificios están dañados y no dan dinero hasta que los repares. Los bomberos y los hospitales reducen los daños."})"},
            {"nada", 0, [] {}, R"({})"},
        };
    for (const Case& c : cases) {
        c.setup();
        // The conversion to JSON decides which keys appear, and nlohmann::json sorts them by name,
        // so "extra" comes before "id". An unknown id such as "nada" starts nothing and gives an
        // empty object.
        const nlohmann::json info = d().trigger(c.id, c.target);
        EXPECT_EQ(info.dump(), c.json) << c.id;
    }
}

}  // namespace
