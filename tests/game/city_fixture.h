#pragma once
// A starting town cleared down to the town hall and its roads, with a rich, high-level player,
// a recording audio device, a controllable director and a log of every notification.
#include <memory>
#include <string>
#include <vector>

#include "data/catalog.h"
#include "game/staging.h"
#include "support/game_fixture.h"

namespace tevra::testing {

// Director factors set by the test.
class FakeDirector final : public DirectorLink {
  public:
    double cost = 1.0, sell = 1.0, income = 1.0, xp = 1.0;
    double cost_mult() const override { return cost; }
    double sell_mult() const override { return sell; }
    double income_mult(Category) const override { return income; }
    double xp_mult() const override { return xp; }
    nlohmann::json to_dict() const override { return nlohmann::json::object(); }
    void from_dict(const nlohmann::json&) override {}
    void reset() override {}
};

class CityTest : public GameTest {
  protected:
    RecordingAudio audio;
    std::unique_ptr<Game> g;
    std::vector<std::string>
        events;  // "added 5", "changed 5", "removed 5", "stats", "goal", "toast ..."
    std::vector<Connection> conns;

    void SetUp() override { fresh(); }

    // Starts again from a cleared town (for tables whose cases each need their own city).
    void fresh() {
        conns.clear();
        g.reset();
        clear_log();
        g = make(&audio);
        for (int uid : {2, 3, 4}) drop(uid);
        Staging::level(*g) = 60;
        Staging::coins(*g) = 10'000'000;
        Staging::lux(*g) = 1000;
        listen();
        clear_log();
    }

    void listen() {
        conns.push_back(g->building_added.connect(
            [this](int uid) { events.push_back("added " + std::to_string(uid)); }));
        conns.push_back(g->building_removed.connect(
            [this](int uid) { events.push_back("removed " + std::to_string(uid)); }));
        conns.push_back(g->building_changed.connect(
            [this](int uid) { events.push_back("changed " + std::to_string(uid)); }));
        conns.push_back(g->stats_changed.connect([this] { events.push_back("stats"); }));
        conns.push_back(g->goal_changed.connect([this] { events.push_back("goal"); }));
        conns.push_back(
            g->toast.connect([this](const std::string& t) { events.push_back("toast " + t); }));
    }

    // Removes a building without any rule (test setup only).
    void drop(int uid) { Staging::remove(*g, uid); }

    // A finished building, placed without any rule.
    Building& place(const std::string& id, int x, int z, int rot = 0) {
        return *g->get(Staging::place(*g, id, x, z, rot, true));
    }

    std::vector<std::string> toasts() const {
        std::vector<std::string> out;
        for (const auto& e : events)
            if (e.rfind("toast ", 0) == 0) out.push_back(e.substr(6));
        return out;
    }
    std::vector<std::string> sounds() const {
        std::vector<std::string> out;
        for (const auto& p : audio.plays) out.push_back(p.name);
        return out;
    }
    void clear_log() {
        events.clear();
        audio.plays.clear();
    }
    // The whole saved state, to show that a refusal changed nothing.
    nlohmann::json snapshot() const { return g->save_data(); }
};

}  // namespace tevra::testing
