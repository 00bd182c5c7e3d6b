// The save file: round trips, defaults, migrations and the timers that write it.
#include <algorithm>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "core/tr.h"
#include "game/staging.h"
#include "support/game_fixture.h"

namespace tevra::testing {
namespace {

using json = nlohmann::json;
using Save = GameTest;

// Does not throw on bad input: a missing file gives null, and text that does not parse gives a
// discarded value.
json read_json(const std::string& path) {
    const auto text = read_file(path);
    return text ? json::parse(*text, nullptr, false) : json();
}

// Writes the ten fields that every building record has and none of the optional ones, so a test
// adds to the result what it needs, as with the "v2" mark of the booths.
json building(int uid, const std::string& id, int x, int z, int contract = -1) {
    return {{"uid", uid}, {"id", id},          {"x", x},          {"z", z},
            {"rot", 0},   {"built_at", 1.0e9}, {"ready_at", 0.0}, {"contract", contract},
            {"up", 0},    {"damaged", false}};
}

// Holds just three keys, which leaves the loader to fill in the rest. The inner lists of chunks
// start with numbers, not strings, so the JSON library keeps them as an array of pairs instead of
// making an object.
json minimal_save(json buildings, int version = 2) {
    return {{"version", version},
            {"buildings", std::move(buildings)},
            {"chunks", {{2, 2}, {3, 2}, {2, 3}, {3, 3}}}};
}

// Moves the fields away from their defaults before saving, since a field that the save forgot
// would otherwise come back equal by chance. A second game then loads the same file and is
// compared with the first.
TEST_F(Save, RoundTripKeepsEveryField) {
    {
        // Both games run as debug builds: a release one would load the 3 skips as 1 and
        // debug_skips as false.
        auto g = make(nullptr, platform(true));
        Staging::coins(*g) = 123456789;
        Staging::lux(*g) = 77;
        Staging::xp(*g) = 4321;
        Staging::level(*g) = 17;
        Staging::goal_index(*g) = 9;
        g->stats["collects"] = 12;
        g->stats["daily_date"] = "2023-11-14";
        g->stats["tutorial"] = true;
        g->water.insert({26, 40});
        Staging::unlocked(*g).insert({4, 2});
        g->roads.insert({48, 34});
        g->sound_on = false;
        g->daynight = false;
        g->show_timers = true;
        Staging::skips(*g) = 3;
        g->debug_skips = true;
        g->locale = "en";
        Staging::director_data(*g) = {{"weather", "lluvia"}, {"calm_since", 1.5}};
        Staging::bills(*g).push_back(
            {7, "agua", 345, 1.7e9 + 0.123456, 1.7e9 + 3600.123456, 0.0, false});
        Staging::bills(*g).push_back(
            {8, "luz", 99, 1.7e9, 1.7e9 + 3600, 1.7e9 + 4000.987654, true});
        Building& h = *g->get(2);
        h.up = 3;
        h.rot = 1;
        h.damaged = true;
        h.damage_kind = "cobre";
        h.squat = true;
        // The times carry fractions down to a microsecond, so a save that rounded its numbers
        // would fail the exact comparison of the records.
        h.evict_at = 1'700'012'345.678901;
        h.evict_how = "juicio";
        h.squat_at = 1'700'000'001.000123;
        h.boom_at = 1'700'050'000.5;
        h.fund = true;
        h.fund_until = 1'700'999'999.25;
        h.fund_price = 12345.5;
        h.bribe = 800.0;
        h.caught_at = 1'701'000'000.125;
        h.skipped = true;
        h.ready_at = 1'700'000'180.000001;
        // A booth at rotation 0 also takes the tile at x + 1 as road. For this one that is 28,34,
        // which was road before; for the next it is 27,28, which was not. had_road has to keep
        // that difference through the save.
        const int booth = Staging::place(*g, "caseta_seguridad", 27, 34, 0, false);
        const int own_road = Staging::place(*g, "caseta_seguridad", 26, 28, 0, false);
        EXPECT_TRUE(g->get(booth)->had_road);
        EXPECT_FALSE(g->get(own_road)->had_road);
        ASSERT_TRUE(g->save_game());
        EXPECT_FALSE(g->is_dirty());

        auto back = make(nullptr, platform(true));
        EXPECT_EQ(back->coins(), g->coins());
        EXPECT_EQ(back->lux(), g->lux());
        EXPECT_EQ(back->xp(), g->xp());
        EXPECT_EQ(back->level(), g->level());
        EXPECT_EQ(back->goal_index(), g->goal_index());
        EXPECT_EQ(back->stats, g->stats);
        EXPECT_EQ(back->roads, g->roads);
        EXPECT_EQ(back->water, g->water);
        EXPECT_EQ(back->unlocked(), g->unlocked());
        EXPECT_EQ(back->bills(), g->bills());
        EXPECT_EQ(back->director_data(), g->director_data());
        EXPECT_EQ(back->next_uid(), g->next_uid());
        EXPECT_EQ(back->sound_on, false);
        EXPECT_EQ(back->daynight, false);
        EXPECT_EQ(back->show_timers, true);
        EXPECT_EQ(back->skips(), 3);
        EXPECT_EQ(back->debug_skips, true);
        EXPECT_EQ(back->locale, "en");
        // Has to stop the test on a mismatch, because the loop below dereferences the building
        // found for each uid.
        ASSERT_EQ(back->buildings.uids(), g->buildings.uids());
        for (const auto& b : g->buildings) EXPECT_EQ(*back->get(b.uid), b) << "uid " << b.uid;
        // Compares what every tile of the map reports, so a footprint laid wrongly on loading
        // shows even when the records agree.
        for (int z = 0; z < MAP; ++z)
            for (int x = 0; x < MAP; ++x)
                EXPECT_EQ(back->building_at({x, z}), g->building_at({x, z})) << x << "," << z;
        // Loading a current save must not count as a change, or each start would write the file
        // again.
        EXPECT_FALSE(back->is_dirty());
        EXPECT_TRUE(broken_files().empty());
        const json d = read_json(dir.file("tevra.json"));
        EXPECT_EQ(d["version"], 2);
        EXPECT_DOUBLE_EQ(d["saved_at"].get<double>(), clock.unix_now());
    }
    // The language is set through a free function and outlives both games, so it is set again
    // after the "en" used here.
    set_locale("");
}

// Building records leave optional fields out, so those of a starting town have exactly ten keys.
// The top level works the other way round: each key listed must be there even when it holds a
// default.
TEST_F(Save, AbsentOptionalFieldsAreNotWritten) {
    auto g = make();
    const json d = g->save_data();
    for (const auto& b : d["buildings"]) EXPECT_EQ(b.size(), 10u) << b.dump();
    for (const char* key :
         {"version",   "coins",  "lux",   "xp",          "level",    "goal",     "stats",
          "buildings", "roads",  "water", "chunks",      "next_uid", "bills",    "sound",
          "daynight",  "timers", "skips", "debug_skips", "locale",   "saved_at", "director"})
        EXPECT_TRUE(d.contains(key)) << key;
}

TEST_F(Save, MissingKeysTakeDefaults) {
    write_save(minimal_save({building(1, "casita", 30, 30)}).dump());
    auto g = make();
    EXPECT_EQ(g->coins(), START_COINS);
    EXPECT_EQ(g->lux(), START_LUX);
    EXPECT_EQ(g->level(), 1);
    EXPECT_TRUE(g->sound_on);
    EXPECT_TRUE(g->daynight);
    EXPECT_FALSE(g->show_timers);
    // The counter follows from the highest uid loaded: 1 + 1 = 2.
    EXPECT_EQ(g->next_uid(), 2);
    // The two start times fall back to the moment of loading. The equality can be exact because
    // the clock belongs to the fixture.
    EXPECT_DOUBLE_EQ(g->stat("start_at"), clock.unix_now());
    EXPECT_DOUBLE_EQ(g->stat("level_at"), clock.unix_now());
    EXPECT_EQ(g->buildings.size(), 1u);
    EXPECT_TRUE(broken_files().empty());
}

// A save without a version key is read as version 1, whose contract numbers differ: 1 becomes 2,
// while 3 on the bar and 5 on the casita both become 7. The values -1 and 0 stay. The same
// buildings under version 2 must keep their numbers, or each load would shift them again.
TEST_F(Save, VersionOneContractsAreMapped) {
    json bs = {building(1, "casita", 26, 26, 1), building(2, "bar", 30, 26, 3),
               building(3, "casita", 26, 30, 5), building(4, "casita", 30, 30, -1),
               building(5, "bar", 26, 40, 0)};
    json d = minimal_save(bs);
    d.erase("version");
    write_save(d.dump());
    auto g = make();
    EXPECT_EQ(g->get(1)->contract, 2);
    EXPECT_EQ(g->get(2)->contract, 7);
    EXPECT_EQ(g->get(3)->contract, 7);
    EXPECT_EQ(g->get(4)->contract, -1);
    EXPECT_EQ(g->get(5)->contract, 0);

    write_save(minimal_save(bs, 2).dump());
    auto v2 = make();
    EXPECT_EQ(v2->get(1)->contract, 1);
    EXPECT_EQ(v2->get(3)->contract, 5);
}

// Booths without the "v2" mark are the old kind. Two of them are taken off and paid back at 2000
// each, so 100 coins become 4100; the marked one stays. The game is left dirty so that the refund
// gets saved and is not paid again on the next load.
TEST_F(Save, OldOneTileBoothsAreRefundedOnce) {
    json bs = {building(1, "casita", 26, 26), building(2, "caseta_seguridad", 30, 26),
               building(3, "caseta_seguridad", 30, 28)};
    json current = building(4, "caseta_seguridad", 30, 30);
    current["v2"] = true;
    bs.push_back(current);
    json d = minimal_save(bs);
    d["coins"] = 100;
    write_save(d.dump());
    auto g = make();
    std::vector<std::string> toasts;
    auto c = g->toast.connect([&](std::string t) { toasts.push_back(t); });
    EXPECT_EQ(g->buildings.uids(), (std::vector<int>{1, 4}));
    EXPECT_EQ(g->coins(), 4100);
    EXPECT_EQ(g->stat("casetas_devueltas"), 2);
    EXPECT_TRUE(g->is_dirty());
    EXPECT_TRUE(g->get(4)->v2);
    EXPECT_TRUE(g->roads.count({31, 30}));  // its road tile is restored
    EXPECT_FALSE(g->roads.count({31, 26}));
    // The message waits for the end of a frame, because nobody can be connected to the toast
    // signal while the game is still loading. Two frames pass to show that it comes once.
    EXPECT_TRUE(toasts.empty());
    g->end_frame();
    g->end_frame();
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(toasts[0], strf(tr("Las casetas de seguridad ahora ocupan 2 casillas (la caseta y un "
                                 "trozo de carretera): te devolvemos %d monedas por %d. Vuelve a "
                                 "ponerlas."),
                              4000, 2));
    // The expected text above comes from the same strf, so this looks for the digits themselves.
    EXPECT_NE(toasts[0].find("4000"), std::string::npos);
}

TEST_F(Save, NewBoothSurvivesTwoLoads) {
    {
        auto g = make();
        Staging::place(*g, "caseta_seguridad", 26, 28, 0, true);
        g->save_game();
    }
    // The second pass loads what the first one wrote. If loading or saving lost the mark of a new
    // booth, it would be taken for an old one and refunded.
    for (int i = 0; i < 2; ++i) {
        auto g = make();
        ASSERT_EQ(g->count_of("caseta_seguridad"), 1);
        EXPECT_EQ(g->stat("casetas_devueltas"), 0);
        EXPECT_TRUE(g->roads.count({27, 28}));
        g->save_game();
    }
}

TEST_F(Save, SkipsCappedOutsideDebugBuilds) {
    json d = minimal_save({building(1, "casita", 26, 26)});
    d["skips"] = 4;
    d["debug_skips"] = true;
    write_save(d.dump());
    auto release = make(nullptr, platform(false));
    EXPECT_EQ(release->skips(), 1);
    EXPECT_FALSE(release->debug_skips);
    // The first game never saved, so the file still holds 4 skips for this one to read.
    auto debug = make(nullptr, platform(true));
    EXPECT_EQ(debug->skips(), 4);
    EXPECT_TRUE(debug->debug_skips);
}

// The 99 coins go back to 2500 and the starting town's four buildings appear, while the sound and
// language settings come from the file. No copy is set aside, since the save held no building that
// failed to load.
TEST_F(Save, NoBuildingsMeansANewGameThatKeepsSettings) {
    json d = minimal_save(json::array());
    d["sound"] = false;
    d["locale"] = "ca";
    d["coins"] = 99;
    write_save(d.dump());
    auto g = make();
    EXPECT_EQ(g->buildings.size(), 4u);
    EXPECT_EQ(g->coins(), 2500);
    EXPECT_FALSE(g->sound_on);
    EXPECT_EQ(g->locale, "ca");
    EXPECT_TRUE(broken_files().empty());
    set_locale("");
}

TEST_F(Save, UnknownItemsAreDroppedAndTheirUidsNotReused) {
    write_save(
        minimal_save({building(1, "casita", 26, 26), building(9, "platillo", 30, 30)}).dump());
    auto g = make();
    EXPECT_EQ(g->buildings.uids(), (std::vector<int>{1}));
    // Without a next_uid in the file the counter comes from the buildings kept, so the dropped 9
    // does not count. With next_uid 10 in the file, as below, the counter stays at 10.
    EXPECT_EQ(g->next_uid(), 2);
    // What could not be loaded is kept in a copy; the save itself stays until overwritten.
    EXPECT_EQ(broken_files().size(), 1u);
    EXPECT_TRUE(file_exists(dir.file("tevra.json")));
    json d = minimal_save({building(1, "casita", 26, 26), building(9, "platillo", 30, 30)});
    d["next_uid"] = 10;
    write_save(d.dump());
    EXPECT_EQ(make()->next_uid(), 10);

    // A city made only of unknown items is set aside before the new game replaces it.
    for (const auto& f : broken_files()) std::filesystem::remove(dir.file(f));
    write_save(minimal_save({building(1, "platillo", 30, 30)}).dump());
    EXPECT_EQ(make()->buildings.size(), 4u);
    EXPECT_EQ(broken_files().size(), 1u);
}

// The five seconds run from the last save, not from the change. A new game is unsaved, so its
// first file appears at 4.9 + 0.2 = 5.1 s. The next change is still missing at 3.0 s and written
// at 5.1 s. After ten quiet seconds the wait is long over, so a change goes out on the very next
// update.
TEST_F(Save, TimerSavesFiveSecondsAfterTheLastSave) {
    auto g = make();
    const std::string path = dir.file("tevra.json");
    g->update(4.9);
    EXPECT_FALSE(file_exists(path));
    g->update(0.2);
    ASSERT_TRUE(file_exists(path));
    Staging::coins(*g) = 1;
    g->mark_dirty();
    g->update(3.0);
    EXPECT_EQ(read_json(path)["coins"], 2500);
    g->update(2.1);
    EXPECT_EQ(read_json(path)["coins"], 1);
    g->update(10.0);  // quiet: nothing to save
    Staging::coins(*g) = 2;
    g->mark_dirty();
    g->update(0.016);
    EXPECT_EQ(read_json(path)["coins"], 2);
}

TEST_F(Save, SaveNowOnlyWhenChanged) {
    auto g = make();
    const std::string path = dir.file("tevra.json");
    g->save_now_if_dirty();
    ASSERT_TRUE(file_exists(path));
    // With the file deleted, a second write would show by bringing it back.
    std::filesystem::remove(path);
    g->save_now_if_dirty();
    EXPECT_FALSE(file_exists(path));
}

// Always reports the same weather, so finding "nieve" in the file proves that the save asked the
// linked director for its record.
struct FakeDirector final : DirectorLink {
    int resets = 0;
    nlohmann::json to_dict() const override { return {{"weather", "nieve"}}; }
    void from_dict(const nlohmann::json&) override {}
    void reset() override { ++resets; }
};

TEST_F(Save, ResetGame) {
    auto g = make();
    FakeDirector director;
    g->director = &director;
    int unlinked = 0;
    g->unlink_cloud = [&] { ++unlinked; };
    Staging::coins(*g) = 5;
    Staging::place(*g, "escuela", 40, 40, 0, true);
    // Resetting also writes the new town straight away: the game is clean afterwards, and the file
    // already has the starting coins and no school.
    g->reset_game();
    EXPECT_EQ(director.resets, 1);
    EXPECT_EQ(unlinked, 1);
    EXPECT_FALSE(g->is_dirty());
    const json d = read_json(dir.file("tevra.json"));
    EXPECT_EQ(d["coins"], 2500);
    EXPECT_EQ(d["buildings"].size(), 4u);
    EXPECT_EQ(d["director"]["weather"], "nieve");
}

// A director whose record can be neither written nor read.
struct BrokenDirector final : DirectorLink {
    int resets = 0;
    json to_dict() const override { throw std::runtime_error("registro roto"); }
    void from_dict(const json&) override { throw std::runtime_error("registro roto"); }
    void reset() override { ++resets; }
};

// An exception from the director must not cost the player the city. On saving, its record becomes
// an empty object and the error is logged; on importing, the director is reset and the rest of the
// code is still applied.
TEST_F(Save, DirectorRecordFailuresAreLoggedAndTheCityKept) {
    auto g = make();
    BrokenDirector director;
    g->director = &director;
    Staging::coins(*g) = 4242;
    EXPECT_EQ(g->save_data()["director"], json::object());
    EXPECT_EQ(log.back(), "Director: no se pudo guardar su estado: registro roto");
    const std::string code = g->export_code("1234");
    // Changes the coins after exporting, so that 4242 can only come back from the code.
    Staging::coins(*g) = 1;
    EXPECT_EQ(g->import_code(code, "1234").message(), "");
    EXPECT_EQ(g->coins(), 4242);
    EXPECT_EQ(director.resets, 1);
    EXPECT_NE(
        std::find(log.begin(), log.end(), "Director: no se pudo leer su estado: registro roto"),
        log.end());
    // The director is declared after the game and so destroyed before it; the game lets go of it
    // first.
    g->director = nullptr;
}

}  // namespace
}  // namespace tevra::testing
