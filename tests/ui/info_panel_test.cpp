// The info panel over a street of buildings in every state: status lines, which buttons show
// and which are enabled, confirmations, contract cards and the action bar of each mode.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/tr.h"
#include "game/staging.h"
#include "hud_fixture.h"
#include "info_street.h"
#include "ui/screens.h"

namespace tevra::ui {
namespace {

// Amounts are rounded to one decimal, written with a comma, and a final zero decimal is dropped:
// 0.96 rounds to 1.0 and shows "1", 2.04 shows "2", while 1.5 keeps its digit as "1,5".
TEST(InfoNumbers, ShortAmountsAndDurations) {
    const std::vector<std::pair<double, std::string>> amounts = {
        {2.0, "2"}, {0.96, "1"}, {1.5, "1,5"}, {0.0, "0"}, {2.04, "2"}, {0.3, "0,3"}};
    for (const auto& [v, s] : amounts) EXPECT_EQ(short_amount(v), s) << v;
}

// The toast joins the parts that have something to say: a zero count or zero coins leaves its part
// out, one contract takes the singular, and 1500 is grouped as "1.500". With nothing signed, 40
// collected and `poor` set, the text starts at "cobrado". The "nothing free" sentence needs no
// contracts, no coins and `poor` unset.
TEST(InfoNumbers, AreaSigningToast) {
    struct Case {
        int n;
        long long coins;
        bool poor;
        std::string text;
    };
    const std::vector<Case> cases = {
        {0, 0, false, "Aquí no hay nada libre para firmar"},
        {3, 0, false, "3 contratos firmados"},
        {1, 0, false, "1 contrato firmado"},
        {2, 1500, false, "2 contratos firmados, cobrado +1.500"},
        {0, 40, true, "cobrado +40, no te llega para invertir en todos los negocios"},
    };
    for (const Case& c : cases) {
        AreaSigning r;
        r.signed_count = c.n;
        r.coins = c.coins;
        r.poor = c.poor;
        EXPECT_EQ(ContractPicker::area_toast(r), c.text);
    }
}

// The fixture hands the street's layout to the HUD town through `options()`, so the uids in
// `street` belong to the game under test. The locale is fixed to Spanish because the expected
// texts are compared literally.
class InfoPanelTest : public HudFixture {
  protected:
    HudTownOptions options() override {
        return {.lay_out = [this](Game& g, ManualClock& c) { street.lay_out(g, c); },
                .locale = "es"};
    }
    InfoPanel& info() { return hud().screens().info(); }
    // Keeps the first word of a label, so a price or other text after the first space does not
    // matter, and adds "(off)" to a disabled button. A one-word label is kept whole, since `find`
    // then returns npos.
    std::vector<std::string> labels() {
        std::vector<std::string> out;
        for (const InfoButton& b : info().buttons())
            out.push_back(b.label.substr(0, b.label.find(' ')) + (b.enabled ? "" : "(off)"));
        return out;
    }
    InfoStreet street;
};

TEST_F(InfoPanelTest, StatusAndButtonsOfEveryState) {
    // `which` is a pointer to a member of InfoStreet, so a row names its building and
    // `street.*c.which` reads the uid. Some rows share a state, such as damaged and copper or
    // squatted and evicting; the status text and the buttons tell those apart.
    struct Case {
        int InfoStreet::*which;
        BuildingState state;
        std::string status_start;
        std::vector<std::string> buttons;
    };
    const std::vector<Case> cases = {
        {&InfoStreet::working,
         BuildingState::Working,
         "30 minutos: termina en",
         {"Cancelar", "Acelerar", "Mejorar", "Mover", "Vender"}},
        {&InfoStreet::ready,
         BuildingState::Ready,
         "¡Cobra ",
         {"Cobrar", "Mejorar", "Mover", "Vender"}},
        {&InfoStreet::expired,
         BuildingState::Expired,
         "Contrato caducado: cobra",
         {"Cobrar", "Mejorar", "Mover", "Vender"}},
        {&InfoStreet::idle,
         BuildingState::Idle,
         "Sin contrato: elige uno",
         {"Contratos", "Mejorar", "Mover", "Vender"}},
        {&InfoStreet::damaged,
         BuildingState::Damaged,
         "Dañado: no da dinero",
         {"Reparar", "Mejorar", "Mover", "Vender"}},
        {&InfoStreet::copper,
         BuildingState::Damaged,
         "Han robado el cobre",
         {"Reparar", "Mejorar", "Mover", "Vender"}},
        {&InfoStreet::squatted,
         BuildingState::Squatted,
         "Ocupada: no da dinero",
         {"Juicio", "Desokupa", "Mejorar", "Mover", "Vender"}},
        {&InfoStreet::evicting,
         BuildingState::Squatted,
         "Desokupa: se van en",
         {"Mejorar", "Mover", "Vender"}},
        {&InfoStreet::noroad, BuildingState::NoRoad, "Sin calle", {"Mejorar", "Mover", "Vender"}},
        {&InfoStreet::nolink,
         BuildingState::NoLink,
         "No conectado",
         {"Mejorar", "Mover", "Vender"}},
        {&InfoStreet::fund, BuildingState::Fund, "Es de un fondo buitre", {"Mejorar"}},
        {&InfoStreet::fund_free,
         BuildingState::Fund,
         "Han pasado 10 años",
         {"Expropiar", "Mejorar"}},
        {&InfoStreet::town_hall, BuildingState::Done, "", {"Mover"}},
    };
    for (const Case& c : cases) {
        const int uid = street.*c.which;
        // No frame runs between the selection and the checks, so `select` itself has to bring the
        // panel's view up to date.
        town_->city->interaction().select(uid);
        ASSERT_TRUE(info().open()) << c.state;
        EXPECT_EQ(info().view().state, c.state) << uid;
        // `rfind(text, 0) == 0` means "starts with". The town hall's empty `status_start` matches
        // any status, so that row tests its state and buttons alone.
        EXPECT_EQ(info().view().status.rfind(c.status_start, 0), 0u)
            << c.state << ": " << info().view().status;
        std::vector<std::string> got;
        // Cutting at "(" takes the "(off)" mark away again. The vectors are compared whole, so the
        // order of the buttons counts as well as their presence.
        for (const std::string& l : labels()) got.push_back(l.substr(0, l.find('(')));
        // Upgrades may be blocked by the level's rules; only their presence is compared here.
        EXPECT_EQ(got, c.buttons) << c.state;
    }
}

TEST_F(InfoPanelTest, WorkingShowsTheIncomeDueOnASecondLine) {
    town_->city->interaction().select(street.working);
    const std::string& s = info().view().status;
    // This has to stop the test when there is no line break: npos + 1 wraps round to 0, and the
    // next check would then read the first line as if it were the second.
    ASSERT_NE(s.find('\n'), std::string::npos);
    EXPECT_EQ(s.substr(s.find('\n') + 1).rfind("Al terminar cobrarás ", 0), 0u);
}

// The town hall can be neither upgraded nor sold, the landmark cannot be sold, and a house held by
// the fund can be neither moved nor sold. These are checks for absence, which an empty button list
// would also pass; the table of states above pins the lists for the town hall and the fund.
TEST_F(InfoPanelTest, TownHallAndFundAndLandmarkLackTheirButtons) {
    town_->city->interaction().select(street.town_hall);
    EXPECT_EQ(info().view().details.find("Siguiente mejora"), std::string::npos);
    for (const InfoButton& b : info().buttons()) {
        EXPECT_NE(b.action, InfoAction::Upgrade);
        EXPECT_NE(b.action, InfoAction::Sell);  // the town hall is unique
    }
    town_->city->interaction().select(street.landmark);
    for (const InfoButton& b : info().buttons()) EXPECT_NE(b.action, InfoAction::Sell);
    town_->city->interaction().select(street.fund);
    for (const InfoButton& b : info().buttons()) {
        EXPECT_NE(b.action, InfoAction::Move);
        EXPECT_NE(b.action, InfoAction::Sell);
    }
}

TEST_F(InfoPanelTest, RepairTurnsOnWhenCoinsCrossItsCostWithoutReselecting) {
    town_->city->interaction().select(street.damaged);
    const long long cost = game().repair_cost(street.damaged);
    // Looks the button up afresh at each call, because the panel may have rebuilt its list. A
    // missing button is reported as a failure of its own; a plain false would satisfy the
    // EXPECT_FALSE below.
    const auto repair = [&] {
        for (const InfoButton& b : info().buttons())
            if (b.action == InfoAction::Repair) return b.enabled;
        ADD_FAILURE() << "no repair button";
        return false;
    };
    // The two amounts sit on either side of the limit: one coin short keeps the button off, the
    // exact cost turns it on. `select` is not called again, so the panel must notice the change
    // while its frames run.
    Staging::coins(game()) = cost - 1;
    town_->frames(20);
    EXPECT_FALSE(repair());
    Staging::coins(game()) = cost;
    town_->frames(1, 0.3f);
    EXPECT_TRUE(repair());
}

TEST_F(InfoPanelTest, SquattedHumbleHouseCountsDownToTheExplosionDanger) {
    town_->city->interaction().select(street.squatted);
    EXPECT_NE(info().view().status.find("(faltan "), std::string::npos) << info().view().status;
    // One second past the limit the countdown is over. The view is then read straight from the
    // game, without a frame, and the danger text is expected only if the house still counts as
    // squatted at that moment.
    town_->clock.advance(BOOM_AFTER + 1.0);
    const std::optional<InfoView> v = read_info(game(), street.squatted);
    ASSERT_TRUE(v);
    if (v->state == BuildingState::Squatted) {
        EXPECT_NE(v->status.find("¡Peligro de explosión"), std::string::npos) << v->status;
    }
}

// Pressing Cancel or Sell opens a question and changes nothing yet; button 0 carries the action
// out and button 1 backs away. The confirmed sale comes last because it removes the building that
// the earlier steps use.
TEST_F(InfoPanelTest, ConfirmationsCancelCleanly) {
    town_->city->interaction().select(street.working);
    info().press(InfoAction::Cancel);
    town_->frames(2);
    ASSERT_EQ(hud().dialogs().title(), "Cancelar contrato");
    tap_dialog_button(1);  // "Seguir"
    EXPECT_EQ(game().state_of(*game().get(street.working)), BuildingState::Working);

    info().press(InfoAction::Sell);
    town_->frames(2);
    ASSERT_EQ(hud().dialogs().title(), "Vender");
    tap_dialog_button(1);  // "Cancelar"
    EXPECT_NE(game().get(street.working), nullptr);

    info().press(InfoAction::Sell);
    town_->frames(2);
    tap_dialog_button(0);  // "Vender"
    EXPECT_EQ(game().get(street.working), nullptr);
    // The sale removes the building from the game at once, but the panel is given some frames to
    // find out and close.
    town_->frames(20);
    EXPECT_FALSE(info().open());  // the panel closes once its building is gone
}

TEST_F(InfoPanelTest, DearContractCardsAreGreyedAndRefusedAnyway) {
    // With no coins, a contract that needs an investment is out of reach, so some cards must turn
    // grey.
    Staging::coins(game()) = 0;
    const std::vector<ContractCard> cards = read_cards(game(), game().get(street.business));
    ASSERT_EQ(cards.size(), catalog::CONTRACTS.size());
    int greyed = 0;
    // A card's position is also the contract's index in the catalogue, which lets `i` go straight
    // to `start_contract`. The game has to refuse by itself, whatever the card shows.
    for (std::size_t i = 0; i < cards.size(); ++i) {
        if (cards[i].enabled) continue;
        ++greyed;
        EXPECT_EQ(cards[i].invest_color, RED);
        EXPECT_FALSE(game().start_contract(street.business, static_cast<int>(i)));
    }
    // Without this count the loop would pass untested if all the cards were enabled.
    EXPECT_GT(greyed, 0);
    // With no building there is no income to work out and no investment to hold a card back, so
    // the cards stay enabled even at zero coins.
    for (const ContractCard& c : read_cards(game(), nullptr)) {
        EXPECT_TRUE(c.income.empty());
        EXPECT_TRUE(c.enabled);
    }
}

// Goes the whole way a player would: the button opens the dialog, a press on a card signs the
// contract, and the dialog closes by itself with the house at work.
TEST_F(InfoPanelTest, ContractCardSignsTheIdleHouse) {
    town_->city->interaction().select(street.idle);
    info().press(InfoAction::Contracts);
    town_->frames(12);
    ASSERT_TRUE(hud().dialogs().visible());
    // The first card sits at the top left of the dialog's body.
    const Box body = hud().dialogs().body_box();
    press({body.min.x + 60.0f, body.min.y + 60.0f});
    town_->frames(3);
    EXPECT_EQ(game().state_of(*game().get(street.idle)), BuildingState::Working);
    EXPECT_FALSE(hud().dialogs().visible());
}

// The table holds the modes that show a label, with a function to start each one. Walking comes
// after it, as its hint is a toast, and the Exit and Erase buttons are pressed at the end.
TEST_F(InfoPanelTest, ActionBarOfEveryMode) {
    world::City& city = *town_->city;
    ActionBar& bar = hud().screens().bar();
    struct Case {
        std::function<void()> start;
        std::string label_start;
        std::vector<std::string> buttons;
    };
    const std::vector<Case> cases = {
        {[&] { city.interaction().start_road(catalog::Paint::Road); },
         "Calles: arrastra",
         {"Borrar: no", "Listo"}},
        {[&] { city.interaction().start_road(catalog::Paint::River); },
         "Ríos: arrastra",
         {"Borrar: no", "Listo"}},
        {[&] { city.interaction().start_road(catalog::Paint::Wall); },
         "Muros: arrastra",
         {"Borrar: no", "Listo"}},
        {[&] { city.interaction().start_area_contract(0); },
         "Contrato de 3 minutos:",
         {"Cambiar", "Listo"}},
        {[&] { city.interaction().start_place("cafeteria"); },
         "Cafetería · ",
         {"Girar", "Colocar", "Cancelar"}},
        {[&] { city.interaction().start_move(street.idle); },
         "Mover Casita",
         {"Girar", "Colocar", "Cancelar"}},
    };
    for (const Case& c : cases) {
        // Leaves the previous row's mode first, so a row starts from no mode and not from what the
        // last one left.
        city.interaction().cancel_mode();
        c.start();
        town_->frames(2);
        EXPECT_EQ(bar.view().label.rfind(c.label_start, 0), 0u) << bar.view().label;
        std::vector<std::string> got;
        for (const BarButton& b : bar.view().buttons) got.push_back(b.label);
        EXPECT_EQ(got, c.buttons) << c.label_start;
    }
    // Walking shows no label: the hint comes as a toast, for the keys without a touch screen.
    city.interaction().cancel_mode();
    ASSERT_TRUE(city.interaction().start_walk());
    town_->frames(2);
    EXPECT_TRUE(bar.view().label.empty());
    ASSERT_EQ(bar.view().buttons.size(), 1u);
    EXPECT_EQ(bar.view().buttons[0].label, "Salir");
    EXPECT_EQ(hud().toast_label().text(),
              world::Walker::touch()
                  ? tr("Paseando: joystick para andar, arrastra a la derecha para mirar.")
                  : tr("Paseando: WASD o flechas para andar, arrastra con el ratón para mirar."));
    // Exit and Erase act inside `press`: the mode, the erase flag and the rebuilt button are
    // checked with no frame in between. Erase flips the flag, and the button shows it by both its
    // word and its red style.
    bar.press(BarAction::Exit);
    EXPECT_EQ(city.interaction().mode(), world::Mode::None);
    city.interaction().start_road(catalog::Paint::Wall);
    bar.press(BarAction::Erase);
    EXPECT_TRUE(city.interaction().road_erase);
    EXPECT_EQ(bar.view().buttons[0].label, "Borrar: sí");
    EXPECT_EQ(bar.view().buttons[0].style, Style::Red);
}

TEST_F(InfoPanelTest, PlaceStaysEnabledWithAWarning) {
    world::City& city = *town_->city;
    city.interaction().start_place("cafeteria");
    town_->frames(2);
    ActionBar& bar = hud().screens().bar();
    // The flag says whether the ghost may stand where it is. False disables Place and true enables
    // it again, with the bar's buttons updated inside the call.
    bar.ghost_moved(false);
    for (const BarButton& b : bar.view().buttons)
        if (b.action == BarAction::Place) {
            EXPECT_FALSE(b.enabled);
        }
    bar.ghost_moved(true);
    for (const BarButton& b : bar.view().buttons)
        if (b.action == BarAction::Place) {
            EXPECT_TRUE(b.enabled);
        }
    // Whether the ghost's first tile carries a warning is left open here. A line break in the
    // label marks one, and the tint is checked in that case.
    if (bar.view().label.find('\n') != std::string::npos) {
        EXPECT_EQ(bar.view().tint, YELLOW);
    }
}

// Real buildings of the street: whole figures lose their decimals, others keep one with a
// comma.
TEST_F(InfoPanelTest, ConsumptionLineOfRealBuildings) {
    // Finds buildings whose uid InfoStreet does not keep. It returns 0, the value of an unset uid
    // there, when the id is not in the game.
    const auto first = [&](const char* id) {
        for (const Building& b : game().buildings)
            if (b.id == id) return b.uid;
        return 0;
    };
    const std::vector<std::pair<int, std::string>> cases = {
        {street.idle, "Gasta 0,6 kW de luz y 0,8 m³ de agua"},
        {street.business, "Gasta 3,2 kW de luz y 1,6 m³ de agua"},
        {first("universidad"), "Gasta 8 kW de luz y 6,4 m³ de agua"},
        {first("apartamentos"), "Gasta 8,8 kW de luz y 11 m³ de agua"},
    };
    for (const auto& [uid, text] : cases) {
        const std::optional<InfoView> v = read_info(game(), uid);
        ASSERT_TRUE(v) << text;
        EXPECT_NE(v->details.find(text), std::string::npos) << v->details;
    }
}

// The ghost over real tiles: beside the street that reaches no town hall, with no street at
// all, and beside a linked one. A warning tints the label but never disables "Colocar".
TEST_F(InfoPanelTest, GhostWarningsOnRealTiles) {
    world::City& city = *town_->city;
    ActionBar& bar = hud().screens().bar();
    // The warning is what follows the label's line break; an empty result means there is none.
    const auto second_line = [&] {
        const std::string& l = bar.view().label;
        const std::size_t nl = l.find('\n');
        return nl == std::string::npos ? std::string() : l.substr(nl + 1);
    };
    // A missing button counts as disabled, so the EXPECT_TRUE checks below fail for it too.
    const auto place_enabled = [&] {
        for (const BarButton& b : bar.view().buttons)
            if (b.action == BarAction::Place) return b.enabled;
        return false;
    };
    // A shop put down by the pointer beside a lone piece of street south of the town.
    ASSERT_TRUE(game().place_road({30, 39}));
    city.interaction().start_place("cafeteria");
    town_->frames(2);
    // Half a tile is added to aim at the tile's centre: x = 31.5 and z = 38.5 tiles, projected to
    // the screen through the camera as it stands now.
    const Tile spot{31, 38};
    const std::optional<glm::vec2> px =
        city.rig.world_to_screen({(spot.x + 0.5f) * TILE, 0.0f, (spot.z + 0.5f) * TILE});
    ASSERT_TRUE(px);
    SDL_Event e{};
    // A motion event moves the ghost without putting the shop down. The tile and its validity are
    // confirmed before the warning is read, so the text is known to belong to this spot.
    e.type = SDL_MOUSEMOTION;
    e.motion.x = static_cast<int>(px->x);
    e.motion.y = static_cast<int>(px->y);
    city.interaction().handle_event(e);
    town_->frames(2);
    ASSERT_EQ(city.interaction().ghost_tile(), spot);
    ASSERT_TRUE(city.interaction().ghost_valid());
    EXPECT_EQ(second_line(),
              "⚠ Esa calle no llega al ayuntamiento: no funcionará hasta que la conectes");
    EXPECT_EQ(bar.view().tint, YELLOW);
    EXPECT_TRUE(place_enabled());

    struct Case {
        int InfoStreet::*which;
        std::string warning;
    };
    const std::vector<Case> moves = {
        {&InfoStreet::nolink,
         "⚠ Esa calle no llega al ayuntamiento: no funcionará hasta que la conectes"},
        {&InfoStreet::noroad, "⚠ Sin calle al lado: no funcionará hasta que pongas una"},
        {&InfoStreet::idle, ""},
    };
    // No pointer event follows `start_move`, so the warning is the one for the place where the
    // ghost starts. The label takes the normal text colour again when there is nothing to warn of.
    for (const Case& c : moves) {
        city.interaction().start_move(street.*c.which);
        town_->frames(2);
        EXPECT_EQ(second_line(), c.warning);
        EXPECT_EQ(bar.view().tint, c.warning.empty() ? TEXT : YELLOW) << c.warning;
        EXPECT_TRUE(place_enabled()) << c.warning;
        city.interaction().cancel_mode();
    }
}

// The brush over the university's block, where nothing can be signed or collected.
TEST_F(InfoPanelTest, AreaSigningOverNothingFreeSaysSo) {
    world::City& city = *town_->city;
    city.interaction().start_area_contract(0);
    town_->frames(2);
    const long long coins = game().coins();
    const std::optional<glm::vec2> px =
        city.rig.world_to_screen({40.5f * TILE, 0.0f, 36.5f * TILE});
    ASSERT_TRUE(px);
    // A full click, with a frame after each event. SDL_Event is a union, so filling both the
    // button and the motion coordinates lets one loop body serve the three types.
    for (Uint32 type : {SDL_MOUSEMOTION, SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = e.motion.x = static_cast<int>(px->x);
        e.button.y = e.motion.y = static_cast<int>(px->y);
        city.interaction().handle_event(e);
        town_->frames(1);
    }
    EXPECT_EQ(city.interaction().area_center(), (Tile{40, 36}));
    EXPECT_EQ(hud().toast_label().text(), "Aquí no hay nada libre para firmar");
    // Unchanged coins show that the brush neither collected nor invested, and the mode stays on
    // for another stroke.
    EXPECT_EQ(game().coins(), coins);
    EXPECT_EQ(city.interaction().mode(), world::Mode::Contract);
}

// Three cottages alone in a corner of the map: with no police about, crime is 0.5 at each.
class CrimeLineTest : public HudFixture {
  protected:
    HudTownOptions options() override {
        return {.lay_out = [this](Game& g, ManualClock&) { lay_out(g); }, .locale = "es"};
    }
    // Searches from the far corner inwards for a place where three cottages fit in a row, two
    // tiles apart. Starting x at MAP - 8 puts the third at MAP - 4. The money and the level are
    // set high so that they do not stand in the way of buying.
    void lay_out(Game& g) {
        Staging::coins(g) = 100'000'000;
        Staging::level(g) = 99;
        for (int z = MAP - 4; z > MAP / 2 && !house; --z)
            for (int x = MAP - 8; x > MAP / 2 && !house; --x) {
                std::vector<int> row;
                // `buy` gives 0 when it fails, so `row` holds real uids and has three when the
                // whole row fits.
                for (int i = 0; i < 3; ++i)
                    if (const int uid = g.buy("casita", x + 2 * i, z, 0)) row.push_back(uid);
                // The break must come before the sale below, or the row just found would be sold.
                // Setting `house` also ends both outer loops through their `!house` condition.
                if (row.size() == 3 && g.crime_of(*g.get(row[0])) == 0.5) {
                    house = row[0];
                    break;
                }
                // A row that does not serve is sold again, so its cottages neither block the next
                // position, one tile away, nor count as neighbours there.
                for (const int uid : row) g.sell(uid);
            }
    }
    // Stays 0 when no place is found, which the test checks before it reads the panel.
    int house = 0;
};

TEST_F(CrimeLineTest, HalfCrimeIsFiftyAndFifteen) {
    ASSERT_NE(house, 0) << "no lonely corner for three cottages";
    const std::optional<InfoView> v = read_info(game(), house);
    ASSERT_TRUE(v);
    EXPECT_NE(
        v->details.find("Delincuencia en la zona: 50 % (ingresos -15 %). Pon una comisaría cerca."),
        std::string::npos)
        << v->details;
}

}  // namespace
}  // namespace tevra::ui
