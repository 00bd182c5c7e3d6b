#pragma once
// A game whose roads the test lays out by hand, and traffic on it with a seeded random source.
#include <gtest/gtest.h>

#include <initializer_list>

#include "support/game_fixture.h"
#include "world/traffic.h"

namespace tevra::world {

class TrafficTest : public testing::GameTest {
  protected:
    std::unique_ptr<Game> game = make();
    models::ModelKit kit;
    render::Node root;
    std::unique_ptr<Traffic> traffic;

    // Replaces the start town's roads with these.
    void lay(const std::vector<Tile>& roads) {
        game->roads.clear();
        game->roads.insert(roads.begin(), roads.end());
    }
    // A street of n tiles from `from` in direction `step`.
    static std::vector<Tile> street(Tile from, Tile step, int n) {
        std::vector<Tile> out;
        for (int i = 0; i < n; ++i) out.push_back({from.x + step.x * i, from.z + step.z * i});
        return out;
    }
    // A crossing at j with arms of `arm` tiles in all four directions.
    static std::vector<Tile> cross(Tile j, int arm) {
        std::vector<Tile> out{j};
        for (const Tile d : {Tile{1, 0}, Tile{-1, 0}, Tile{0, 1}, Tile{0, -1}}) {
            auto s = street({j.x + d.x, j.z + d.z}, d, arm);
            out.insert(out.end(), s.begin(), s.end());
        }
        return out;
    }
    // Traffic on the laid roads; without spawning only the agents put by hand move.
    Traffic& start(bool spawning = false, uint64_t seed = 7, int happiness = 60) {
        TrafficSetup s;
        s.seed = seed;
        s.spawning = spawning;
        s.happiness = [happiness] { return happiness; };
        traffic = std::make_unique<Traffic>(*game, kit, root, std::move(s));
        return *traffic;
    }
    // Steps the traffic for `secs` in frames of dt (a power of two keeps sums exact).
    void run(float secs, float dt = 1.0f / 32.0f) {
        for (float t = 0.0f; t < secs; t += dt) traffic->update(dt);
    }
    const Agent* agent(int id) const {
        for (const Agent& a : traffic->agents())
            if (a.id == id) return &a;
        return nullptr;
    }
};

}  // namespace tevra::world
