#pragma once
// A new game in a temporary directory with the model library and the city scene built on it.
#include <gtest/gtest.h>

#include <optional>

#include "models/library.h"
#include "support/game_fixture.h"
#include "world/building_views.h"
#include "world/city.h"

namespace tevra::world {

class TownTest : public ::testing::Test {
  protected:
    testing::TempDir dir;
    ManualClock clock{1'700'000'000.0};
    testing::RecordingAudio audio;
    std::unique_ptr<Game> game =
        std::make_unique<Game>(GameEnv{clock, audio, dir.path(), {}, 42, {}});
    models::ModelLibrary models;
    std::vector<std::string> log;
    // Made on demand, before the scene in member order: the scene makes it inactive on leaving.
    std::optional<Director> director;
    City city{*game, models, [this](const std::string& l) { log.push_back(l); }};

    // A director the scene follows.
    Director& follow_director() {
        director.emplace(DirectorEnv{*game, clock, nullptr, 5, false, ""});
        city.follow(*director);
        return *director;
    }
    // How often a sound was played since the audio's record was last cleared.
    int plays(const std::string& name) const {
        int n = 0;
        for (const auto& p : audio.plays) n += p.name == name;
        return n;
    }
    // Rebuild counts of every chunk.
    std::map<std::pair<int, int>, int> counts(const ChunkLayer& l) const {
        std::map<std::pair<int, int>, int> out;
        for (int x = 0; x < CHUNKS; ++x)
            for (int z = 0; z < CHUNKS; ++z) out[{x, z}] = l.rebuilds(x, z);
        return out;
    }
    // Chunks rebuilt since `before`.
    ChunkSet rebuilt(const ChunkLayer& l, const std::map<std::pair<int, int>, int>& before) const {
        ChunkSet out;
        for (const auto& [k, n] : counts(l))
            if (n != before.at(k)) out.insert(k);
        return out;
    }
    // Any road tile of the start town, and a free unlocked tile beside no road.
    Tile free_tile(int cx, int cz) const {
        for (int x = cx * CHUNK + 2; x < (cx + 1) * CHUNK - 1; ++x)
            for (int z = cz * CHUNK + 2; z < (cz + 1) * CHUNK - 1; ++z) {
                bool ok = game->is_free({x, z});
                for (const Tile d : {Tile{1, 0}, Tile{-1, 0}, Tile{0, 1}, Tile{0, -1}})
                    ok = ok && game->is_free({x + d.x, z + d.z});
                if (ok) return {x, z};
            }
        return {-1, -1};
    }
    // A free tile with free neighbours in some unlocked chunk.
    Tile free_tile() const {
        for (const Tile c : game->unlocked())
            if (const Tile t = free_tile(c.x, c.z); t.x >= 0) return t;
        return {-1, -1};
    }
};

}  // namespace tevra::world
