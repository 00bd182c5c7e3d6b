#pragma once
// A seeded game in a temporary data directory with a director on the same manual clock,
// recording what the director announces.
#include <memory>
#include <string>
#include <vector>

#include "../game/fixture.h"
#include "director/director.h"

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
            d().event_started.connect([this](const std::string& id, const nlohmann::json& info) {
                started.push_back(id);
                infos.push_back(info);
            }));
        conns_.push_back(
            d().event_ended.connect([this](const std::string& id) { ended.push_back(id); }));
        conns_.push_back(
            d().weather_changed.connect([this](const std::string& id) { weathers.push_back(id); }));
    }
    // Houses in a row on the bought land, built at once.
    std::vector<int> add_houses(int n, const std::string& id = "casita") {
        std::vector<int> out;
        for (int i = 0; i < n; ++i)
            out.push_back(g()._add(id, 13 + (i % 10) * 2, 13 + (i / 10) * 2, 0, true));
        return out;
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
    std::vector<nlohmann::json> infos;

  private:
    std::vector<Connection> conns_;
};

}  // namespace tevra::testing
