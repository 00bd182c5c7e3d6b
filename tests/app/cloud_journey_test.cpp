// A city goes to the cloud from one data directory and comes back in another through the
// screens alone, against the project's own cloud server on loopback: an account is created on
// the keypad, a change is uploaded, a wrong PIN is refused, the right one loads the city on the
// second device, the first is told its account was opened elsewhere; then the language goes
// to English and back with the settings open.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/format.h"
#include "core/tr.h"
#include "player.h"
#include "support/running_cloud.h"
#include "ui/hud.h"
#include "ui/screens.h"

using namespace tevra;
using namespace tevra::testkit;

namespace {

// The server's clock: the players' start time moving on with real time, readable from the
// server's thread.
class AnchoredClock final : public Clock {
  public:
    explicit AnchoredClock(double at) : at_(at), start_(std::chrono::steady_clock::now()) {}
    double unix_now() const override { return at_ + steady_now(); }
    double steady_now() const override {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    }

  private:
    double at_;
    std::chrono::steady_clock::time_point start_;
};

std::string title(Player& p) {
    return p.hud().dialogs().visible() ? p.hud().dialogs().title() : std::string();
}

// The keypad typed on its own keys, then "OK".
void type(Player& p, const std::string& digits) {
    for (char c : digits) ASSERT_TRUE(p.press(std::string(1, c))) << c;
    ASSERT_TRUE(p.press("OK"));
}

std::string read_text(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void open_cloud_screen(Player& p) {
    ASSERT_TRUE(p.press(tr("Menú")));
    ASSERT_EQ(title(p), "Tevra");
    // The row names the account once the device is linked.
    const Cloud& c = p.app().cloud();
    const std::string row = c.linked()
                                ? std::string(tr("Partida en la nube")) + " · " + c.pretty_id()
                                : std::string(tr("Partida en la nube"));
    ASSERT_TRUE(p.press(row));
    ASSERT_EQ(title(p), tr("Partida en la nube"));
}

void sign_in(Player& p, const std::string& id, const std::string& pin) {
    open_cloud_screen(p);
    ASSERT_TRUE(p.press(tr("Entrar")));
    ASSERT_EQ(title(p), tr("Tu ID"));
    // The id on the keyboard this time.
    for (char c : id) p.key(static_cast<SDL_Keycode>(c));
    p.key(SDLK_RETURN);
    p.frames(2);
    ASSERT_EQ(title(p), tr("PIN de la nube"));
    type(p, pin);
    ASSERT_EQ(title(p), tr("Entrar"));
    ASSERT_TRUE(p.press(tr("Entrar")));
}

class CloudJourney : public ::testing::Test {
  protected:
    void SetUp() override {
        db_ = std::filesystem::temp_directory_path() /
              ("tevra-cloud-journey-" + std::to_string(::getpid()) + ".db");
        std::filesystem::remove(db_);
        server::ServiceConfig cfg;
        cfg.pin_cost = {1, 64, 1};  // cheap hashes keep the journey quick
        ASSERT_TRUE(cloud_.start(db_.string(), clock_, cfg));
    }
    void TearDown() override {
        cloud_.stop();
        std::filesystem::remove(db_);
    }
    PlayerOptions device() const {
        PlayerOptions o;
        o.width = 640;  // small pictures keep two software-rendered games quick
        o.height = 360;
        o.cloud_url = cloud_.url();
        return o;
    }

    AnchoredClock clock_{PlayerOptions{}.start_time};
    test::RunningCloud cloud_;
    std::filesystem::path db_;
};

TEST_F(CloudJourney, ACityTravelsBetweenTwoDevices) {
    // ---- The first device creates an account from the cloud screen ------------------------
    Player a(device());
    ASSERT_TRUE(a.start());
    a.skip_welcome();
    open_cloud_screen(a);
    ASSERT_TRUE(a.press(tr("Crear cuenta")));
    ASSERT_EQ(title(a), tr("PIN de la nube"));
    type(a, "12");  // too short: the keypad says so and stays
    EXPECT_EQ(title(a), tr("PIN de la nube"));
    EXPECT_GE(a.plays("error"), 1);
    type(a, "84");
    EXPECT_EQ(a.hud().toast_label().text(), tr("Conectando..."));
    ASSERT_TRUE(a.wait_for([&] { return title(a) == tr("¡Partida en la nube!"); }));
    // The answer ends "Conectando...": the dialog it opens stands alone.
    EXPECT_FALSE(a.hud().toast_label().visible());
    const std::string id = a.app().cloud().id;
    ASSERT_EQ(id.size(), 9u);
    EXPECT_GT(a.app().cloud().synced_at, 0);  // the city went up with the account
    ASSERT_TRUE(a.press(tr("Entendido")));
    open_cloud_screen(a);
    EXPECT_TRUE(a.control(tr("Guardar ahora")));
    EXPECT_TRUE(a.control(tr("Desvincular")));
    ASSERT_TRUE(a.press(tr("Cerrar")));

    // ---- A change goes up by itself a few seconds later ------------------------------------
    const long long first_sync = a.app().cloud().synced_at;
    const std::optional<Tile> spot = cottage_spot(a.game());
    ASSERT_TRUE(spot);
    ASSERT_NE(a.game().buy("casita", spot->x, spot->z, 0), 0);
    const std::size_t buildings = a.game().buildings.size();
    const std::string synced = "hash=" + std::to_string(a.app().cloud().change_hash());
    EXPECT_EQ(read_text(a.data_dir() + "/cloud.cfg").find(synced), std::string::npos);
    a.wait(Cloud::SAVE_DELAY + 1.0);
    ASSERT_TRUE(a.wait_for([&] { return !a.app().cloud().busy; }));
    EXPECT_GE(a.app().cloud().synced_at, first_sync);
    EXPECT_NE(read_text(a.data_dir() + "/cloud.cfg").find(synced), std::string::npos);

    // ---- A second device: a wrong PIN first, then the right one ----------------------------
    Player b(device());
    ASSERT_TRUE(b.start());
    b.skip_welcome();
    const std::size_t own = b.game().buildings.size();
    sign_in(b, id, "0000");
    ASSERT_TRUE(b.wait_for([&] { return title(b) == tr("Partida en la nube"); }));
    EXPECT_EQ(b.hud().dialogs().current().body.text, tr("ID o PIN incorrectos"));
    b.frame();
    EXPECT_FALSE(b.hud().toast_label().visible());
    EXPECT_EQ(b.hud().toast_box().max.x, b.hud().toast_box().min.x);  // nothing drawn
    EXPECT_FALSE(b.app().cloud().linked());
    EXPECT_EQ(b.game().buildings.size(), own);
    ASSERT_TRUE(b.press(tr("Entendido")));

    sign_in(b, id, "1284");
    ASSERT_TRUE(b.wait_for([&] { return b.city().covered(); }));  // the scene rebuilds
    ASSERT_TRUE(b.start());
    EXPECT_EQ(b.app().cloud().id, id);
    EXPECT_EQ(b.game().buildings.size(), buildings);
    EXPECT_EQ(b.hud().toast_label().text(), tr("Partida cargada de la nube"));

    // ---- The first device learns at its next upload that the account moved on -------------
    ASSERT_NE(a.game().buy("arbol", spot->x, spot->z + 3, 0), 0);
    a.wait(Cloud::SAVE_DELAY + 1.0);
    ASSERT_TRUE(a.wait_for([&] { return title(a) == tr("Cuenta abierta en otro dispositivo"); }));
    EXPECT_EQ(a.hud().dialogs().current().buttons.size(), 1u);
    ASSERT_TRUE(a.press(tr("Salir")));
    EXPECT_TRUE(a.app().quitting());

    // ---- English and back, the city and the settings staying --------------------------------
    b.skip_welcome();
    ASSERT_TRUE(b.press(tr("Menú")));
    ASSERT_TRUE(b.press("English"));
    b.frame();
    ASSERT_TRUE(b.start());
    EXPECT_EQ(title(b), "Tevra");
    EXPECT_TRUE(b.control("Sound: on"));
    EXPECT_TRUE(b.control("Menu"));
    EXPECT_TRUE(b.control("Cloud save · " + b.app().cloud().pretty_id()));
    EXPECT_EQ(b.game().buildings.size(), buildings);
    ASSERT_TRUE(b.press("Español"));
    b.frame();
    ASSERT_TRUE(b.start());
    EXPECT_EQ(title(b), "Tevra");
    EXPECT_TRUE(b.control("Sonido: sí"));
    EXPECT_EQ(b.game().locale, "es");
}

}  // namespace
