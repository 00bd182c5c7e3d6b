// The log hooked into a real Game: the summary line and the lines of building, land and level
// notifications.
#include <gmock/gmock.h>

#include "core/audio.h"
#include "director/event_info.h"
#include "game/game.h"
#include "game/staging.h"
#include "log_fixture.h"

using namespace tevra;
using namespace tevra::test;

// Opens a log and hooks it to a game started with the fixed value 42. Lines reach the log in two
// ways: through the game's notifications, once attach_game has run, and through the line callback
// handed over in GameEnv.
class GameHookTest : public LogTest {
  protected:
    void SetUp() override {
        LogTest::SetUp();
        log = open();
        // The log is opened first because the callback given here writes straight into it.
        game = std::make_unique<Game>(GameEnv{clock, audio, root.string(), info, 42,
                                              [this](const std::string& l) { log->add(l); }});
        log->attach_game(*game);
    }
    void TearDown() override {
        // The game goes before the log, so its callback can't meet a log that is already gone.
        game.reset();
        log.reset();
        LogTest::TearDown();
    }

    SilentAudio audio;
    std::unique_ptr<CrashLog> log;
    std::unique_ptr<Game> game;
};

TEST_F(GameHookTest, SummarisesTheCityWhenItHooksIn) {
    EXPECT_EQ(texts().back(), "Partida: nivel 1 · 4 edificios · 23 calles · 2500 monedas");
}

TEST_F(GameHookTest, BuildingNotificationsDescribeTheBuilding) {
    // The new building gets number 5 after the four the city starts with. The test emits the
    // notification itself.
    const int uid = Staging::place(*game, "casita", 30, 36, 1, true);
    game->building_added.emit(uid);
    EXPECT_EQ(texts().back(), "Compra #5 casita (30,36) giro 1 noroad");
    game->building_changed.emit(2);  // the starting casita, on its first contract
    EXPECT_EQ(texts().back(), "Cambio #2 casita (32,35) giro 2 working");
    // A built_at that lies ahead of the game's time turns the state from working to building.
    game->get(2)->built_at = game->now() + 60.0;
    game->building_changed.emit(2);
    EXPECT_EQ(texts().back(), "Cambio #2 casita (32,35) giro 2 building");
}

TEST_F(GameHookTest, ASoldBuildingIsOnlyItsUid) {
    // The building is gone before the notification is sent, so its name and place can't be looked
    // up and just the number is written.
    Staging::remove(*game, 2);
    game->building_removed.emit(2);
    EXPECT_EQ(texts().back(), "Venta #2");
    EXPECT_EQ(describe_building(*game, 2), "#2");
    game->building_changed.emit(2);
    EXPECT_EQ(texts().back(), "Cambio #2");
}

TEST_F(GameHookTest, LandLevelAndTheGamesOwnLines) {
    game->chunk_unlocked.emit(Tile{4, 2});
    EXPECT_EQ(texts().back(), "Terreno (4, 2)");
    game->level_up.emit(7, {"parque"});
    EXPECT_EQ(texts().back(), "Nivel 7");
    // This line comes through the GameEnv callback, not through a notification.
    game->set_server_offset(30.0);
    EXPECT_THAT(texts().back(), ::testing::StartsWith("Reloj del servidor"));
}

TEST_F(GameHookTest, HookingAgainReplacesTheEarlierHook) {
    log->attach_game(*game);
    const auto before = session().size();
    game->level_up.emit(2, {});
    // If the first hook were still connected, the level would be written twice.
    EXPECT_EQ(session().size(), before + 1);
}

TEST_F(GameHookTest, TheLogOutlivesTheGame) {
    // Destroying the game must also leave the log usable. TearDown resets the empty pointer again,
    // which does nothing.
    game.reset();
    log->add("después del juego");
    EXPECT_EQ(texts().back(), "después del juego");
}

// The director hooks in through its event_started notification alone.
TEST_F(GameHookTest, DirectorEventsAreLogged) {
    struct {
        Signal<std::string, EventInfo> event_started;
    } director;
    log->attach_director(director);
    director.event_started.emit("terremoto", {.id = "terremoto", .magnitude = 5.1});
    EXPECT_EQ(texts().back(), "Evento terremoto");
}
