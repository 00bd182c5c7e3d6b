/*
 * Runs the game rules against a recording audio device and keeps what they announce, so that a
 * test can act and then compare lists. SetUp builds the game first and connects the listeners
 * afterwards, so no announcement from start-up is recorded. Signals other than toasts add a line
 * to one shared list in order of arrival, such as "level 2" or "chunk 3,2". The game exists only
 * between SetUp and TearDown.
 */
#pragma once
// A starting town with a log of what the rules announced: notifications in order, toasts and
// sounds.
#include <memory>
#include <string>
#include <vector>

#include "game/staging.h"
#include "support/game_fixture.h"

namespace tevra::testing {

class RulesTest : public GameTest {
  protected:
    void SetUp() override {
        game_ = make(&audio);
        audio.plays.clear();
        // Each listener holds its own copy of note, since the local one is gone once SetUp
        // returns.
        auto note = [this](std::string what) { events.push_back(std::move(what)); };
        conns_.push_back(g().toast.connect([this](const std::string& s) { toasts.push_back(s); }));
        conns_.push_back(g().stats_changed.connect([note] { note("stats"); }));
        conns_.push_back(g().goal_changed.connect([note] { note("goal"); }));
        conns_.push_back(
            g().level_up.connect([this, note](int l, const std::vector<std::string>& ids) {
                note("level " + std::to_string(l));
                level_ups.push_back({l, ids});
            }));
        conns_.push_back(g().roads_changed.connect([this, note](const std::vector<Tile>& ts) {
            note("roads");
            // Roads and water share this field, which keeps only the last report; events tells
            // which of the two it was.
            changed_tiles = ts;
        }));
        conns_.push_back(g().water_changed.connect([this, note](const std::vector<Tile>& ts) {
            note("water");
            changed_tiles = ts;
        }));
        conns_.push_back(g().chunk_unlocked.connect(
            [note](Tile c) { note("chunk " + std::to_string(c.x) + "," + std::to_string(c.z)); }));
    }
    void TearDown() override {
        // The connections go while the game still exists, because the signals they belong to are
        // its members.
        conns_.clear();
        game_.reset();
    }

    Game& g() { return *game_; }
    std::vector<std::string> sounds() const {
        std::vector<std::string> out;
        for (const auto& p : audio.plays) out.push_back(p.name);
        return out;
    }
    // A candidate record, as the placement ghost passes it.
    static Building candidate(const std::string& id, int x, int z, int rot = 0) {
        Building b;
        b.id = id;
        b.x = x;
        b.z = z;
        b.rot = rot;
        return b;
    }
    // Takes every building off the map, the starting town's included.
    void clear_buildings() {
        for (int uid : g().buildings.uids()) {
            Staging::remove(g(), uid);
        }
    }

    RecordingAudio audio;
    std::vector<std::string> toasts;
    std::vector<std::string> events;
    std::vector<std::pair<int, std::vector<std::string>>> level_ups;
    std::vector<Tile> changed_tiles;

  private:
    std::unique_ptr<Game> game_;
    std::vector<Connection> conns_;
};

}  // namespace tevra::testing
