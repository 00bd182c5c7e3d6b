// Damaged save files: wrong types, missing fields, torn text, failed and interrupted writes.
#include <gmock/gmock.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>
#include <random>

#include "game/staging.h"
#include "support/game_fixture.h"

namespace tevra::testing {
namespace {

using json = nlohmann::json;
using Damaged = GameTest;

// Builds a valid save that the tests then damage in one place. Houses 1, 2 and 3 stand at x = 26,
// 29 and 32 on row z = 26; a casita covers two tiles each way, so one empty column separates
// neighbours. The 777 coins show that the file was read, since a new game starts with START_COINS.
// Expectations below depend on these positions, uids and counts.
json good_save() {
    json bs = json::array();
    for (int i = 0; i < 3; ++i)
        bs.push_back({{"uid", i + 1},
                      {"id", "casita"},
                      {"x", 26 + 3 * i},
                      {"z", 26},
                      {"rot", 0},
                      {"built_at", 1.0},
                      {"ready_at", 0.0},
                      {"contract", -1},
                      {"up", 1},
                      {"damaged", false}});
    return {{"version", 2},
            {"coins", 777},
            {"lux", 5},
            {"xp", 3},
            {"level", 2},
            {"goal", 1},
            {"stats", {{"collects", 2}}},
            {"buildings", bs},
            {"roads", {{30, 30}}},
            {"water", {{40, 40}}},
            {"chunks", {{2, 2}, {3, 2}, {2, 3}, {3, 3}}},
            {"next_uid", 4},
            {"bills",
             {{{"id", 1},
               {"kind", "luz"},
               {"amount", 5},
               {"at", 1.0},
               {"due", 2.0},
               {"paid", 0.0},
               {"late", false}}}},
            {"sound", true},
            {"daynight", true},
            {"timers", false},
            {"skips", 0},
            {"debug_skips", false},
            {"locale", ""},
            {"saved_at", 1.0},
            {"director", {{"weather", "sol"}}}};
}

// A value of a type that no key of the save file uses for that key.
json wrong_for(const json& v) {
    // The replacement is a string that looks like a number, so a reader that quietly converts text
    // would be noticed too. is_number covers integers and reals alike.
    if (v.is_number()) return "12";
    if (v.is_string()) return 12;
    if (v.is_boolean()) return "true";
    // The nested braces make an object with one key, x, not an array: nlohmann reads a list of
    // pairs that start with a string as an object.
    if (v.is_array()) return {{"x", 1}};
    // What is left here is an object, such as stats or director, and it gets an array in its
    // place.
    return json::array({1, 2});
}

// Damages one key per round, loads the result and checks that the other fields survive. Only the
// buildings list is indispensable: without it the loader falls back to a new game, which has four
// buildings, not the three of the file.
TEST_F(Damaged, WrongTypeInAnyTopLevelFieldLoadsTheRest) {
    const json base = good_save();
    for (const auto& [key, value] : base.items()) {
        SCOPED_TRACE(key);
        json d = base;
        d[key] = wrong_for(value);
        write_save(d.dump());
        log.clear();
        auto g = make();
        if (key == "buildings") {
            EXPECT_EQ(g->buildings.size(), 4u);  // a new game
            EXPECT_EQ(g->coins(), START_COINS);
        } else {
            EXPECT_EQ(g->buildings.size(), 3u);
            // When coins is the damaged key its 777 is gone, so no amount is checked for that
            // round.
            if (key != "coins") {
                EXPECT_EQ(g->coins(), 777);
            }
        }
        // The number of files set aside is checked for every key but saved_at.
        if (key != "saved_at") {
            EXPECT_EQ(broken_files().size(), 1u);
        }
        // Each round must begin with no files set aside, or the count of one above would include
        // those of earlier rounds.
        for (const auto& f : broken_files()) std::filesystem::remove(dir.file(f));
    }
}

// Splits the fields of a building into two kinds. A wrong type in a required one costs that
// building and leaves two; in an optional one, here up and damaged, the building stays. Both count
// as damage and leave one copy of the file.
TEST_F(Damaged, WrongTypeInABuildingField) {
    const json base = good_save();
    // Refers into base, which therefore has to stay unchanged during the loop; the damage is done
    // to the copy d.
    const json& b0 = base["buildings"][0];
    const std::set<std::string> required = {"uid", "id",       "x",        "z",
                                            "rot", "built_at", "ready_at", "contract"};
    for (const auto& [key, value] : b0.items()) {
        SCOPED_TRACE(key);
        json d = base;
        d["buildings"][0][key] = wrong_for(value);
        write_save(d.dump());
        auto g = make();
        EXPECT_EQ(g->buildings.size(), required.count(key) ? 2u : 3u);
        EXPECT_EQ(broken_files().size(), 1u);
        for (const auto& f : broken_files()) std::filesystem::remove(dir.file(f));
    }
    // Optional fields of the wrong type read as absent.
    json d = base;
    // These keys are not in the good save at all, so they are added to house 2 with a type that
    // none of them can use.
    for (const char* key : {"damage_kind", "squat", "evict_at", "fund", "fund_until", "bribe",
                            "had_road", "skipped", "boom_at"})
        d["buildings"][1][key] = json::array();
    write_save(d.dump());
    auto g = make();
    // The building itself has to survive before its fields can be looked at; get returns null for
    // an unknown uid.
    ASSERT_TRUE(g->get(2));
    EXPECT_FALSE(g->get(2)->squat);
    EXPECT_FALSE(g->get(2)->fund);
    EXPECT_EQ(g->get(2)->bribe, 0.0);
}

// Removes each required field in turn from the second house. The others keep their uids, 1 and 3,
// with no renumbering to close the gap.
TEST_F(Damaged, MissingRequiredBuildingFieldSkipsThatBuilding) {
    for (const char* key : {"uid", "id", "x", "z", "rot", "built_at", "ready_at", "contract"}) {
        SCOPED_TRACE(key);
        json d = good_save();
        d["buildings"][1].erase(key);
        write_save(d.dump());
        auto g = make();
        EXPECT_EQ(g->buildings.uids(), (std::vector<int>{1, 3}));
        // House 2 stood at x = 26 + 3 = 29. Its tile must be free again, which building_at reports
        // as 0.
        EXPECT_EQ(g->building_at({29, 26}), 0);
        for (const auto& f : broken_files()) std::filesystem::remove(dir.file(f));
    }
    json d = good_save();
    d["buildings"][0].erase("up");
    d["buildings"][0].erase("damaged");
    write_save(d.dump());
    auto g = make();
    EXPECT_EQ(g->buildings.size(), 3u);
    // The good save has up at 1, so 0 proves that the absent field took its default.
    EXPECT_EQ(g->get(1)->up, 0);
}

// A caught_at time only counts together with a bribe above zero. The three houses cover a missing
// bribe, a zero bribe and a real one, and only the last keeps its time.
TEST_F(Damaged, APoliceVisitWithoutABribeIsDropped) {
    json d = good_save();
    d["buildings"][0]["caught_at"] = 5.0;  // hand-edited: no bribe behind it
    d["buildings"][1]["caught_at"] = 5.0;
    d["buildings"][1]["bribe"] = 0.0;
    d["buildings"][2]["caught_at"] = 5.0;  // a real one, due long ago
    d["buildings"][2]["bribe"] = 800.0;
    write_save(d.dump());
    auto g = make();
    ASSERT_EQ(g->buildings.size(), 3u);
    EXPECT_EQ(g->get(1)->caught_at, 0.0);
    EXPECT_EQ(g->get(2)->caught_at, 0.0);
    EXPECT_EQ(g->get(3)->caught_at, 5.0);
    EXPECT_EQ(g->caught_bribes(), std::vector<int>{3});
    // The dropped visit must also stay out of the next save, where the field is left out and not
    // written as zero.
    EXPECT_FALSE(g->save_data()["buildings"][0].contains("caught_at"));

    // Nor is a record changed in memory ever listed.
    g->get(1)->caught_at = 5.0;
    // House 1 now has a time but still no bribe, so caught_bribes has to test the bribe itself and
    // cannot rely on the clean-up done at load.
    EXPECT_EQ(g->caught_bribes(), std::vector<int>{3});
}

// Mixes bad records into otherwise good arrays. Each record is judged alone, so the good ones
// before and after it still load.
TEST_F(Damaged, MalformedRecordsInsideArrays) {
    json d = good_save();
    d["buildings"].push_back(7);
    d["buildings"].push_back({{"uid", 1},
                              {"id", "casita"},
                              {"x", 40},
                              {"z", 40},
                              {"rot", 0},
                              {"built_at", 1.0},
                              {"ready_at", 0.0},
                              {"contract", -1}});  // dup uid
    // 1e300 is a valid JSON number but far outside int, and converting such a double to int is
    // undefined in C++. The range has to be checked before the conversion.
    d["buildings"].push_back({{"uid", 1e300},
                              {"id", "casita"},
                              {"x", -1e300},
                              {"z", 40},
                              {"rot", 0},
                              {"built_at", 1.0},
                              {"ready_at", 0.0},
                              {"contract", -1}});
    // Of the six entries only the first and the last are pairs of numbers on the map. A good one
    // comes last to show that reading goes on after the bad ones.
    d["roads"] = {{31, 31}, {1}, "x", {1, "y"}, {500, 500}, {32, 32}};
    d["bills"].push_back("nope");
    // Bills are read more leniently than buildings: the plain string is dropped, but this object
    // is kept with id 0 and an empty kind. With the original bill that makes two.
    d["bills"].push_back({{"id", "x"}, {"kind", 5}});
    write_save(d.dump());
    auto g = make();
    EXPECT_EQ(g->buildings.size(), 3u);
    EXPECT_EQ(g->roads, (TileSet{{31, 31}, {32, 32}}));
    ASSERT_EQ(g->bills().size(), 2u);
    EXPECT_EQ(Staging::bills(*g)[1].id, 0);
    EXPECT_EQ(Staging::bills(*g)[1].kind, "");
    // However many records are bad, one load leaves one copy of the file.
    EXPECT_EQ(broken_files().size(), 1u);
}

// Puts 200,000 nested arrays into the two free-form objects, director and stats. They must be
// refused while the city around them loads.
TEST_F(Damaged, DeeplyNestedRecordsAreRefused) {
    std::string deep;
    for (int i = 0; i < 200000; ++i) deep += "[";
    for (int i = 0; i < 200000; ++i) deep += "]";
    json d = good_save();
    // The good values go first, so that the keys appended below are not repeated ones.
    d.erase("director");
    d.erase("stats");
    std::string text = d.dump();
    text.pop_back();  // the closing brace
    // The nesting is joined on as text because dump calls itself once per level, and would need a
    // very deep stack to write it.
    text += ",\"director\":{\"x\":" + deep + "},\"stats\":{\"y\":" + deep + "}}";
    write_save(text);
    auto g = make();
    EXPECT_EQ(g->buildings.size(), 3u);
    EXPECT_EQ(g->director_data(), json::object());
    EXPECT_FALSE(g->stats.contains("y"));
    // Saving dumps the whole state, so this also shows that none of the deep values was kept.
    EXPECT_TRUE(g->save_game());
}

// Covers a file cut in half, an empty one, valid JSON that is not an object, a trailing comma and
// bytes that are not UTF-8. In each case the file is moved with its content unchanged, and a new
// game starts.
TEST_F(Damaged, UnreadableFilesAreMovedAsideBeforeANewGame) {
    const std::string full = good_save().dump();
    const std::string cases[] = {
        full.substr(0, full.size() / 2), "", "[1, 2, 3]", "42", "\"text\"", "{\"coins\": 5,}",
        std::string("\xff\xfe{", 3)};
    for (const auto& text : cases) {
        SCOPED_TRACE(text.substr(0, 40));
        write_save(text);
        log.clear();
        auto g = make();
        EXPECT_EQ(g->buildings.size(), 4u);
        const auto moved = broken_files();
        ASSERT_EQ(moved.size(), 1u);
        EXPECT_EQ(read_file(dir.file(moved[0])), text);
        // The file was moved, not copied: nothing is left under the save's name until the new game
        // is first saved.
        EXPECT_FALSE(file_exists(dir.file("tevra.json")));
        // The name holds the time to the second. It is the same in every round because the
        // fixture's clock stands still and the previous file is removed at the end of the round.
        EXPECT_EQ(moved[0], "tevra.broken-20231114-221320.json");
        ASSERT_FALSE(log.empty());
        EXPECT_NE(log.back().find(moved[0]), std::string::npos);
        ASSERT_TRUE(g->set_aside());
        EXPECT_EQ(g->set_aside()->path, dir.file(moved[0]));
        // Partial is false when the whole file was given up, and true when a city was loaded from
        // it with some records dropped.
        EXPECT_FALSE(g->set_aside()->partial);
        // The first save of the new game must write its own file and leave the one set aside as it
        // was.
        g->save_game();
        EXPECT_EQ(read_file(dir.file(moved[0])), text);
        std::filesystem::remove(dir.file(moved[0]));
    }
}

// A city of n one-tile buildings, one per tile in reading order.
json big_city(int n) {
    // Tile i lies at x = i % MAP and z = i / MAP, so i = MAP begins the second row. Up to MAP *
    // MAP buildings fit without overlap.
    json d = good_save();
    json bs = json::array();
    for (int i = 0; i < n; ++i)
        bs.push_back({{"uid", i + 1},
                      {"id", i % 2 ? "arbol" : "muro"},
                      {"x", i % MAP},
                      {"z", i / MAP},
                      {"rot", 0},
                      {"built_at", 1.0},
                      {"ready_at", 0.0},
                      {"contract", -1}});
    d["buildings"] = bs;
    d["next_uid"] = n + 1;
    // The road and water tiles of the good save would lie under the buildings, so both lists are
    // emptied.
    d["roads"] = json::array();
    d["water"] = json::array();
    return d;
}

TEST_F(Damaged, ASaveWithoutItsBuildingsListIsMovedAsideNotOverwritten) {
    // One changed byte in a 2,000-building city.
    std::string text = big_city(2000).dump();
    const auto at = text.find("\"buildings\"");
    ASSERT_NE(at, std::string::npos);
    // Counting from the opening quote, offset 9 is the final s, so the key becomes buildingz. The
    // text is still valid JSON, and only the missing list can give the damage away.
    text[at + 9] = 'z';
    write_save(text);
    auto g = make();
    EXPECT_EQ(g->buildings.size(), 4u);  // a new town
    const auto moved = broken_files();
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(read_file(dir.file(moved[0])), text);
    ASSERT_FALSE(log.empty());
    EXPECT_NE(log.back().find(moved[0]), std::string::npos) << log.back();
    g->save_game();
    EXPECT_EQ(read_file(dir.file(moved[0])), text);

    // An empty list is a town with nothing built yet, not damage.
    std::filesystem::remove(dir.file(moved[0]));
    // A list that is present but empty must not be mistaken for a missing one, or every untouched
    // town would be set aside at start.
    json empty = good_save();
    empty["buildings"] = json::array();
    write_save(empty.dump());
    make();
    EXPECT_TRUE(broken_files().empty());
}

// Adds extra buildings after the three good ones and checks which are dropped. The earlier record
// keeps the tile: a casita at (27, 27) meets house 1, which covers 26 to 27 both ways, and an
// arbol at (30, 27) meets house 2, which covers x = 29 to 30.
TEST_F(Damaged, BuildingsThatCannotStandOnTheMapAreDropped) {
    const auto building = [](int uid, const char* id, int x, int z) {
        return json{{"uid", uid}, {"id", id},        {"x", x},          {"z", z},
                    {"rot", 0},   {"built_at", 1.0}, {"ready_at", 0.0}, {"contract", -1}};
    };
    const struct {
        const char* what;
        std::vector<json> extra;
        int dropped;
    } cases[] = {
        {"on the same tile", {building(10, "casita", 26, 26)}, 1},
        {"overlapping", {building(10, "casita", 27, 27), building(11, "arbol", 30, 27)}, 2},
        {"over the edge", {building(10, "casita", 71, 40), building(11, "casita", 40, 71)}, 2},
        {"beside, not on", {building(10, "casita", 26, 28), building(11, "arbol", 27, 27)}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        json d = good_save();
        for (const json& b : c.extra) d["buildings"].push_back(b);
        write_save(d.dump());
        log.clear();
        auto g = make();
        // For the last case this is 3 + 2 - 1 = 4: the casita at z = 28 starts just below house 1
        // and stays, while the arbol at (27, 27) falls inside it.
        EXPECT_EQ(g->buildings.size(), 3u + c.extra.size() - c.dropped);
        // Every tile of a kept building must lead back to that building, so a dropped one may not
        // leave its uid on the map.
        for (const auto& b : g->buildings)
            for (const Tile t : g->tiles_of(b)) EXPECT_EQ(g->building_at(t), b.uid);
        EXPECT_THAT(log, ::testing::Contains(::testing::HasSubstr(std::to_string(c.dropped) +
                                                                  " edificios no caben")));
        const auto copied = broken_files();
        ASSERT_EQ(copied.size(), 1u);
        // The copy holds the text as it was written, dropped buildings included, so nothing is
        // lost from the player's file.
        EXPECT_EQ(read_file(dir.file(copied[0])), d.dump());
        std::filesystem::remove(dir.file(copied[0]));
    }
}

TEST_F(Damaged, MoreBuildingsThanTilesLoadNoMoreThanTheMapHolds) {
    // Every tile taken, and then each again: the file claims twice what the map can hold.
    json d = big_city(MAP * MAP);
    for (int i = 0; i < MAP * MAP; ++i) {
        // A copy, not a reference: push_back on the same array may move its elements.
        json b = d["buildings"][i];
        // The uid is new, so the taken tile is the only reason left to drop the building.
        b["uid"] = MAP * MAP + i + 1;
        d["buildings"].push_back(b);
    }
    write_save(d.dump());
    auto g = make();
    EXPECT_EQ(g->buildings.size(), static_cast<std::size_t>(MAP * MAP));
    EXPECT_THAT(log, ::testing::Contains(
                         ::testing::HasSubstr(std::to_string(MAP * MAP) + " edificios no caben")));
    EXPECT_EQ(broken_files().size(), 1u);
    // A completely full map must still fit into an export code.
    EXPECT_FALSE(g->export_code("1234").empty());
}

// The text of a save whose list repeats one building `n` times (a forged or runaway file).
std::string repeated_buildings(std::size_t n) {
    json d = good_save();
    d["buildings"] = json::array();
    std::string text = d.dump();
    const std::string one =
        R"({"uid":1,"id":"arbol","x":5,"z":5,"rot":0,"built_at":1.0,"ready_at":0.0,)"
        R"("contract":-1,"up":0,"damaged":false})";
    // The search text is 13 characters long, so the position lands between the two brackets of the
    // empty list.
    const auto at = text.find("\"buildings\":[") + 13;
    std::string list;
    // Reserves one comma per record, one more than needed. Working on text avoids building a
    // million JSON objects just to dump them.
    list.reserve(n * (one.size() + 1));
    for (std::size_t i = 0; i < n; ++i) {
        if (i) list += ',';
        list += one;
    }
    text.insert(at, list);
    return text;
}

TEST_F(Damaged, ASaveFarLargerThanAnyCityIsSetAsideUnread) {
    const std::string text = repeated_buildings(1'000'000);  // about 100 MB
    // Each record takes 110 bytes with its comma, so a million make about 110,000,000, above the
    // 100,663,296 of this check. It guards the test's own premise should the record be shortened.
    ASSERT_GT(text.size(), 96u << 20);
    write_save(text);
    auto g = make();
    EXPECT_EQ(g->buildings.size(), 4u);  // a new town
    EXPECT_FALSE(file_exists(dir.file("tevra.json")));
    const auto moved = broken_files();
    ASSERT_EQ(moved.size(), 1u);
    // Comparing sizes is enough here and avoids reading the whole file back.
    EXPECT_EQ(file_size(dir.file(moved[0])), text.size());
    ASSERT_TRUE(g->set_aside());
    EXPECT_EQ(g->set_aside()->path, dir.file(moved[0]));
    EXPECT_FALSE(g->set_aside()->partial);
    EXPECT_THAT(log, ::testing::Contains(::testing::HasSubstr("demasiado grande")));
}

TEST_F(Damaged, BuildingsBeyondWhatTheMapHoldsAreDroppedAndTheCityStarts) {
    // Every tile once, then the same building over and over: about 20 MB.
    json d = big_city(MAP * MAP);
    std::string text = d.dump();
    const std::string extra = repeated_buildings(200'000);
    // Finds the list by its first record, which begins with uid only in the handwritten text; dump
    // sorts keys, so the other lists begin differently.
    const auto list = extra.find("[{\"uid\"");
    const auto end = extra.find("}]", list);
    // Inserts between the last record's brace and the list's closing bracket. The piece taken runs
    // from the first opening brace to the last closing one, hence the length end - list.
    text.insert(text.find("}]", text.find("\"buildings\"")) + 1,
                "," + extra.substr(list + 1, end - list));
    write_save(text);
    auto g = make();
    EXPECT_EQ(g->buildings.size(), static_cast<std::size_t>(MAP * MAP));
    EXPECT_THAT(log, ::testing::Contains(::testing::HasSubstr("200000 edificios no caben")));
    ASSERT_TRUE(g->set_aside());
    // The city did load, so this is a copy of a file used in part, not one given up whole.
    EXPECT_TRUE(g->set_aside()->partial);
    EXPECT_EQ(read_file(g->set_aside()->path), text);
    EXPECT_TRUE(g->save_game());
}

// JSON text may name a key twice, but the parsed object holds it once, so the loss has to be
// noticed during parsing. The house still loads; only the copy shows that something was wrong.
TEST_F(Damaged, ARepeatedKeyInABuildingIsDamage) {
    std::string text = good_save().dump();
    const auto at = text.find("\"uid\":2");
    ASSERT_NE(at, std::string::npos);
    text.insert(at, "\"x\":60,");  // the reader keeps one x and loses the other
    write_save(text);
    auto g = make();
    EXPECT_EQ(g->buildings.size(), 3u);
    const auto copied = broken_files();
    ASSERT_EQ(copied.size(), 1u);
    EXPECT_EQ(read_file(dir.file(copied[0])), text);
}

// The clock does not move between the two starts, so both files ask for the same name. The second
// must not replace the first.
TEST_F(Damaged, SecondBrokenFileInTheSameSecondGetsItsOwnName) {
    write_save("{");
    make();
    write_save("[");
    make();
    EXPECT_EQ(broken_files().size(), 2u);
}

// Null, a number, an array and a string are refused, and the running game keeps its four
// buildings.
TEST_F(Damaged, LoadDataRejectsNonObjects) {
    auto g = make();
    for (const json& d : {json(), json(3), json::array(), json("x")}) EXPECT_FALSE(g->load_data(d));
    EXPECT_EQ(g->buildings.size(), 4u);
}

TEST_F(Damaged, FailedWriteLeavesThePreviousSave) {
    auto g = make();
    ASSERT_TRUE(g->save_game());
    const auto before = read_file(dir.file("tevra.json"));
    // Roads on every tile make the next save much longer than the one on disk, so that it runs
    // into the limit set below.
    for (int x = 0; x < MAP; ++x)
        for (int z = 0; z < MAP; ++z) g->roads.insert({x, z});
    g->mark_dirty();

    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    // Going over the file size limit raises SIGXFSZ, which ends the process by default. Ignored,
    // it lets the write fail with an error that save_game can report.
    const auto old_handler = signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    // Only the soft limit is lowered; the hard one stays as it was, so the old value can be put
    // back without privileges.
    small.rlim_cur = before->size() + 16;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool ok = g->save_game();
    // The limit and the handler hold for the whole process, so they are restored before anything
    // is checked.
    setrlimit(RLIMIT_FSIZE, &old);
    signal(SIGXFSZ, old_handler);

    EXPECT_FALSE(ok);
    EXPECT_TRUE(g->is_dirty());  // retried by the next timer
    EXPECT_EQ(read_file(dir.file("tevra.json")), before);
    // A failed save has to remove its own temporary file as well.
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
        EXPECT_EQ(e.path().filename().string().find(".tmp-"), std::string::npos);
    EXPECT_TRUE(g->save_game());
    EXPECT_FALSE(g->is_dirty());
}

// Kills a process that saves without pause, at random moments, and loads what it left. Whichever
// save was under way, the file on disk must be a complete one, old or new.
TEST_F(Damaged, KilledWhileSavingAlwaysLeavesALoadableSave) {
    std::size_t road_count = 0;
    {
        auto g = make();
        for (int x = 0; x < CHUNKS; ++x)
            for (int z = 0; z < CHUNKS; ++z) Staging::unlocked(*g).insert({x, z});
        for (int x = 0; x < MAP; ++x)
            for (int z = 0; z < 20; ++z) g->roads.insert({x, z});
        // Counted after the inserts, since the new game may already have roads among these tiles.
        road_count = g->roads.size();
        ASSERT_TRUE(g->save_game());
    }
    // A fixed seed gives the same delays on each run, though where a kill lands still depends on
    // the machine.
    std::mt19937 pick(7);
    for (int round = 0; round < 50; ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        // The child never leaves this loop, so it cannot go on to run the rest of the tests as a
        // second copy of the program.
        if (child == 0) {
            auto g = make();
            for (long long i = 0;; ++i) {
                // A new amount each time makes every save differ from the one before.
                Staging::coins(*g) = i;
                g->save_game();
            }
        }
        // Waits up to 30 ms, so that kills fall during start-up as well as at various points of a
        // save.
        usleep(std::uniform_int_distribution<unsigned>(0, 30000)(pick));
        kill(child, SIGKILL);
        int status = 0;
        // Waits until the child is really gone; before that it could still be changing the
        // directory being checked.
        waitpid(child, &status, 0);
        const auto text = read_file(dir.file("tevra.json"));
        ASSERT_TRUE(text) << "round " << round;
        // With exceptions turned off, torn text gives a discarded value, which is not an object
        // and fails the next check.
        const json d = json::parse(*text, nullptr, false);
        ASSERT_TRUE(d.is_object()) << "round " << round;
        auto g = make();
        // The full number of roads shows that the city was loaded whole and not replaced by a new
        // game.
        ASSERT_EQ(g->roads.size(), road_count) << "round " << round;
        ASSERT_TRUE(broken_files().empty());
    }
    // Temporary files of killed writers are cleared at start.
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
        EXPECT_EQ(e.path().filename().string().find(".tmp-"), std::string::npos);
}

}  // namespace
}  // namespace tevra::testing
