// The city's pulse: the housing bubble, earthquake risk, happiness, mood and the advice.
#include <algorithm>

#include "core/format.h"
#include "core/tr.h"
#include "data/catalog.h"
#include "data/weather_events.h"
#include "director/director.h"

namespace tevra {

int Director::_count(const std::string& item) const {
    return game_.count_of(item);
}

std::string Director::_name_of(int uid) const {
    const Building* b = game_.get(uid);
    return b ? tr(b->item().name) : std::string();
}

// Scans the whole building list on each call and counts a building whatever its state.
int Director::_count_cat(Category cat) const {
    int n = 0;
    for (const Building& b : game_.buildings)
        if (b.item().cat == cat) ++n;
    return n;
}

void Director::_update_bubble() {
    // Per-second income rates by category, over every building whatever its state.
    double house = 0.0, total = 0.0;
    for (const Building& b : game_.buildings) {
        const catalog::Item& it = b.item();
        double rate = 0.0;
        // The cycle check prevents a division by zero; a house or landmark without a cycle adds
        // nothing. The cast keeps the fraction of a rate below 1.
        if ((it.cat == Category::House || it.cat == Category::Landmark) && it.cycle > 0)
            rate = static_cast<double>(it.rent) / it.cycle;
        else if (it.cat == Category::Business)
            rate = static_cast<double>(it.base) / 300.0;
        // Landmarks and businesses enter only the total, so they dilute the houses' share. Other
        // categories have rate 0 and change neither sum.
        total += rate;
        if (it.cat == Category::House) house += rate;
    }
    // A city without income gets share 0, hence target 0, and its bubble fades instead of dividing
    // by zero.
    const double share = total > 0.0 ? house / total : 0.0;
    // A share of up to one half gives target 0; the target reaches 1 at a share of about 0.955.
    const double target = std::clamp((share - 0.5) * 2.2, 0.0, 1.0);
    bubble = std::clamp(bubble + (target - bubble) * 0.08, 0.0, 1.0);
}

// Nudges the bubble at once when a building appears; later _update_bubble calls pull it back
// towards the target. One house and one business together leave it 0.005 lower, unless a limit of
// the 0 to 1 range cuts a step short.
void Director::_on_building_added(int uid) {
    const Building* b = game_.get(uid);
    if (!b) return;
    const Category cat = b->item().cat;
    if (cat == Category::House) bubble = std::min(1.0, bubble + 0.025);
    if (cat == Category::Business) bubble = std::max(0.0, bubble - 0.03);
}

// Risk from 0 to 1 that grows with the time since the last quake. At level 20, one hour after it,
// the risk is 0.15 + 0.5 + 0.05 = 0.7.
double Director::seismic_risk() const {
    const catalog::Event* quake_row = catalog::find_event("terremoto");
    // The gate is the lowest level in the event's own row, so changing the table moves both
    // together. The row must stay in EVENTS, because find_event returns nullptr for an id without
    // one.
    if (game_.level() < quake_row->level) return 0.0;
    const double hours = (now() - last_quake) / 3600.0;
    return std::clamp(0.15 + 0.5 * hours + game_.level() / 400.0, 0.0, 1.0);
}

// Share between 0 and 0.6. Two "bomberos", one "hospital" and one "cap" give 0.08 * 3 + 0.04 =
// 0.28.
double Director::protection() const {
    return std::min(0.6, 0.08 * (_count("bomberos") + _count("hospital")) + 0.04 * _count("cap"));
}

// Signed points that add up: a storm during a crisis gives -15, sun during a fiesta +11. Clouds,
// rain and fog leave the sum alone.
double Director::happiness_mod() const {
    double m = 0.0;
    if (weather_ == WeatherId::Sun) m += 3.0;
    if (weather_ == WeatherId::Storm) m -= 5.0;
    if (weather_ == WeatherId::Heat) m -= 2.0;
    if (weather_ == WeatherId::Snow) m += 2.0;
    if (has_event("crisis")) m -= 10.0;
    if (has_event("fiesta")) m += 8.0;
    return m;
}

// The order of the checks is the priority: a running scare hides crime, and crime hides happiness.
// Happiness comes from the cached happy_, so this is no fresher than the last time that was set.
Mood Director::mood() const {
    if (now() < scare_until) return Mood::Scared;
    if (game_.crime_total() >= 0.3) return Mood::Afraid;
    return happy_ >= 50 ? Mood::Happy : Mood::Sad;
}

std::string Director::mood_name(Mood m) {
    return tr(MOOD_LABELS[static_cast<std::size_t>(m)]);
}

std::ostream& operator<<(std::ostream& os, Mood m) {
    return os << mood_id(m);
}

namespace {

// Whether the player may build `it` now as far as the level and the residents go.
bool open_now(const Game& g, const catalog::Item& it) {
    // The residents needed (pop) bind businesses only; for other categories the level alone
    // decides.
    return g.level() >= it.level && (it.cat != Category::Business || g.population() >= it.pop);
}

// The line under an advice that names buildings the player cannot build yet: what opens the
// first of them. Empty once `enough` of them are open, so the advice can be followed at once
// (a whole tab needs two: a lone kiosk is no answer to a housing bubble).
std::string unlock_note(const Game& g, const std::vector<const catalog::Item*>& items,
                        int enough = 1) {
    const catalog::Item* next = nullptr;
    int open = 0;
    for (const catalog::Item* it : items) {
        // An empty item has nothing to unlock, so it counts neither as open nor as the next one.
        if (it->empty()) continue;
        if (open_now(g, *it)) {
            ++open;
            continue;
        }
        // Lowest level first, then fewest residents: level 5 with pop 100 comes before level 6
        // with pop 0. On a full tie the item listed first stays.
        if (!next || std::pair(it->level, it->pop) < std::pair(next->level, next->pop)) next = it;
    }
    // next is still null when no listed item is locked, even if fewer than `enough` are open.
    if (open >= enough || !next) return "";
    // Zero for other categories keeps by_pop false for them, in step with open_now.
    const int pop = next->cat == Category::Business ? next->pop : 0;
    // next failed open_now, so at least one of the two is true; that is why the last return needs
    // no check of its own.
    const bool by_level = g.level() < next->level, by_pop = g.population() < pop;
    const std::string name = tr(next->name);
    if (by_level && by_pop)
        return strf(trn("%s: se desbloquea en el nivel %d y con %s habitante.",
                        "%s: se desbloquea en el nivel %d y con %s habitantes.", pop),
                    name, next->level, Game::fmt(pop));
    if (by_pop)
        return strf(
            trn("%s: se desbloquea con %s habitante.", "%s: se desbloquea con %s habitantes.", pop),
            name, Game::fmt(pop));
    return strf(tr("%s: se desbloquea en el nivel %d."), name, next->level);
}

// Holds pointers to the catalogue's own items, not copies. The order of ids matters only for ties
// in unlock_note.
std::vector<const catalog::Item*> items_of(std::initializer_list<std::string_view> ids) {
    std::vector<const catalog::Item*> out;
    for (std::string_view id : ids) out.push_back(&catalog::item(id));
    return out;
}

std::vector<const catalog::Item*> tab_items(std::string_view tab) {
    std::vector<const catalog::Item*> out;
    for (const std::string& id : catalog::ids_in(tab)) out.push_back(&catalog::item(id));
    return out;
}

// The advice, with the note on a second line when it names what cannot be built yet.
std::string with_note(std::string advice, const std::string& note) {
    return note.empty() ? advice : advice + "\n" + note;
}

}  // namespace

// Each check appends its own line, so the order of the checks is the order shown. Nothing is
// changed in the city.
std::vector<std::string> Director::advice() const {
    std::vector<std::string> out;
    const int damaged = game_.damaged_count();
    const int camps = game_.camp_count();
    const int squatted = game_.squatted_count();
    const int funds = game_.fund_count();
    const int level = game_.level();
    if (damaged > 0)
        out.push_back(strf(
            trn("Tienes %d edificio dañado: repáralo para que vuelva a dar dinero.",
                "Tienes %d edificios dañados: repáralos para que vuelvan a dar dinero.", damaged),
            damaged));
    if (camps > 0)
        out.push_back(strf(trn("Hay %d campamento en tus terrenos: quita ingresos y trae "
                               "delincuencia. Tócalo para desalojarlo y construye en el hueco.",
                               "Hay %d campamentos en tus terrenos: quitan ingresos y traen "
                               "delincuencia. Tócalos para desalojarlos y construye en los huecos.",
                               camps),
                           camps));
    // The hint about empty houses appears only while no house is squatted, from the level at which
    // the "ocupas" event can be drawn.
    if (squatted > 0)
        out.push_back(strf(trn("Tienes %d casa con ocupas: el juicio es barato pero tarda horas; "
                               "Desokupa es caro pero los saca en minutos.",
                               "Tienes %d casas con ocupas: el juicio es barato pero tarda horas; "
                               "Desokupa es caro pero los saca en minutos.",
                               squatted),
                           squatted));
    else if (level >= 5 && game_.squat_candidates().size() >= 2)
        out.push_back(
            with_note(tr("Las casas vacías atraen ocupas (y algún inquilino puede tener un "
                         "contrato falso): firma contratos y pon comisarías o casetas de "
                         "seguridad."),
                      unlock_note(game_, items_of({"comisaria", "caseta_seguridad"}))));
    // Only one of the two bubble lines can appear. A steady city settles above 0.6 when houses
    // earn more than about 77 % of the income rate, and above 0.35 from about 66 %.
    if (bubble > 0.6)
        out.push_back(
            with_note(tr("La burbuja inmobiliaria está muy alta: abre negocios para no depender "
                         "tanto de los alquileres."),
                      unlock_note(game_, tab_items("business"), 2)));
    else if (bubble > 0.35)
        out.push_back(tr("Los alquileres empiezan a inflarse. Vigila la burbuja."));
    // seismic_risk is 0 below the earthquake row's level 8, so the line cannot appear earlier. At
    // level 8 it needs about 28 minutes since the last quake. Three fire stations (0.24) still
    // leave the warning; a fourth (0.32) removes it.
    if (level >= 6 && protection() < 0.25 && seismic_risk() > 0.4)
        out.push_back(
            with_note(tr("Riesgo de terremoto: los bomberos y los hospitales reducen los daños."),
                      unlock_note(game_, items_of({"bomberos", "hospital"}))));
    if (happy_ < 50)
        out.push_back(
            with_note(tr("La gente no está contenta: pon decoración cerca de las casas, calles "
                         "y servicios."),
                      unlock_note(game_, tab_items("deco"), 2)));
    const int cap = game_.capacity();
    // Warns when under a tenth of the places is free: with 200 places, 185 residents leave 15,
    // below 20. The first test skips a city without places.
    if (cap > 0 && cap - game_.population() < 0.1 * cap)
        out.push_back(with_note(tr("Casi no quedan plazas: construye edificios de comunidad."),
                                unlock_note(game_, tab_items("community"), 2)));
    if (weather_ == WeatherId::Rain || weather_ == WeatherId::Storm)
        out.push_back(tr("Con este tiempo los negocios ganan menos: firma contratos largos."));
    if (weather_ == WeatherId::Heat)
        out.push_back(tr("Con la ola de calor los monumentos atraen más turistas."));
    if (has_event("crisis"))
        out.push_back(tr("Aprovecha la crisis: construir sale más barato, pero no vendas ahora."));
    // One line serves both events, even when they run together.
    if (has_event("boom") || has_event("fiesta"))
        out.push_back(tr("¡Buen momento! Cobra todo lo que puedas mientras dure."));
    if (game_.crime_level() >= 0.15)
        out.push_back(
            with_note(tr("Hay delincuencia donde se juntan casitas y bloques humildes: pon una "
                         "comisaría cerca o una cárcel."),
                      unlock_note(game_, items_of({"comisaria", "carcel"}))));
    // The threshold is passed to trn as a number to choose the plural form, and to strf as
    // formatted text.
    if (game_.wealth_crime() >= 0.05)
        out.push_back(
            with_note(strf(trn("Tienes demasiado dinero en mano (más de %s moneda) y atrae a los "
                               "ladrones: robos, ocupas y atracos. Gástalo en la ciudad o pon "
                               "comisarías y casetas de seguridad cerca de tus edificios.",
                               "Tienes demasiado dinero en mano (más de %s monedas) y atrae a los "
                               "ladrones: robos, ocupas y atracos. Gástalo en la ciudad o pon "
                               "comisarías y casetas de seguridad cerca de tus edificios.",
                               game_.wealth_threshold()),
                           Game::fmt(game_.wealth_threshold())),
                      unlock_note(game_, items_of({"comisaria", "caseta_seguridad"}))));
    // Comes on top of the squatter line above and appears for any squatted house, without checking
    // how long it has been occupied.
    if (squatted > 0)
        out.push_back(
            tr("Las casitas y los bloques humildes ocupados más de un día pueden "
               "explotar por la mala instalación: desalójalos pronto."));
    if (const long long bill = game_.bill_per_hour(); bill > 0 && level >= 3)
        out.push_back(
            with_note(strf(trn("Pagas %s moneda por hora de luz y agua: pon placas solares y un "
                               "depósito de agua de lluvia.",
                               "Pagas %s monedas por hora de luz y agua: pon placas solares y un "
                               "depósito de agua de lluvia.",
                               bill),
                           Game::fmt(bill)),
                      unlock_note(game_, items_of({"placas_solares", "deposito_agua"}))));
    // The 10 years are written into the text and match FUND.years; a change there must be made
    // here too.
    if (funds > 0)
        out.push_back(strf(trn("Los fondos buitre tienen %d edificio tuyo y la gente está menos "
                               "contenta. Pasados 10 años podrás expropiarlo.",
                               "Los fondos buitre tienen %d edificios tuyos y la gente está menos "
                               "contenta. Pasados 10 años podrás expropiarlos.",
                               funds),
                           funds));
    // Guarantees at least one line, so callers never get an empty list.
    if (out.empty()) out.push_back(tr("Todo en orden. ¡Sigue creciendo!"));
    return out;
}

}  // namespace tevra
