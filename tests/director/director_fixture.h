#pragma once
// A seeded game in a temporary data directory with a director on the same manual clock,
// recording what the director announces.
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "director/director.h"
#include "game/staging.h"
#include "support/game_fixture.h"

namespace tevra::testing {

class DirectorTest : public GameTest {
  protected:
    void SetUp() override {
        game_ = make();
        start();
    }
    void TearDown() override {
        conns_.clear();
        director_.reset();
        game_.reset();
    }
    // A new director over the current game, as the app makes one at start.
    void start(std::uint64_t seed = 7, Http* http = nullptr, bool real = false,
               const std::string& host = "") {
        conns_.clear();
        director_.reset();
        director_ = std::make_unique<Director>(DirectorEnv{g(), clock, http, seed, real, host});
        conns_.push_back(
            d().event_started.connect([this](const std::string& id, const EventInfo& info) {
                started.push_back(id);
                infos.push_back(info);
            }));
        conns_.push_back(
            d().event_ended.connect([this](const std::string& id) { ended.push_back(id); }));
        conns_.push_back(
            d().weather_changed.connect([this](WeatherId id) { weathers.push_back(name_of(id)); }));
    }
    // Houses in a row on the bought land, built at once.
    std::vector<int> add_houses(int n, const std::string& id = "casita") {
        std::vector<int> out;
        for (int i = 0; i < n; ++i)
            out.push_back(Staging::place(g(), id, 13 + (i % 10) * 2, 13 + (i / 10) * 2, 0, true));
        return out;
    }
    // Built buildings along the starting town's roads (the row z = 34 under the town hall and
    // the column x = 35), one per id and at most 14, so they can sign contracts, earn and be
    // squatted. The starting casita (uid 2, on its first contract) stays where it is.
    std::vector<int> linked(const std::vector<std::string>& ids) {
        static constexpr Tile spots[] = {{28, 35}, {30, 35}, {36, 35}, {38, 35}, {40, 35},
                                         {42, 35}, {28, 32}, {32, 32}, {40, 32}, {42, 32},
                                         {33, 37}, {33, 39}, {36, 37}, {36, 39}};
        EXPECT_LE(ids.size(), std::size(spots));
        std::vector<int> out;
        for (std::size_t i = 0; i < ids.size() && i < std::size(spots); ++i) {
            const int uid = Staging::place(g(), ids[i], spots[i].x, spots[i].z, 0, true);
            const Building* b = g().get(uid);
            EXPECT_TRUE(b && g().state_of(*b) == BuildingState::Idle) << ids[i];
            out.push_back(uid);
        }
        return out;
    }
    std::vector<int> linked_houses(int n, const std::string& id = "casita") {
        return linked(std::vector<std::string>(static_cast<std::size_t>(n), id));
    }
    // An event's weight in the draw now; 0 when it cannot be drawn.
    double weight(const std::string& id) const {
        for (const auto& [k, w] : director_->event_weights())
            if (k == id) return w;
        return 0.0;
    }
    bool logged(const std::string& line) const {
        for (const auto& l : log)
            if (l == line) return true;
        return false;
    }

    Game& g() { return *game_; }
    Director& d() { return *director_; }

    std::unique_ptr<Game> game_;
    std::unique_ptr<Director> director_;
    std::vector<std::string> started, ended, weathers;
    std::vector<EventInfo> infos;

  private:
    std::vector<Connection> conns_;
};

}  // namespace tevra::testing
