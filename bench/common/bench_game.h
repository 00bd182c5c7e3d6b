#pragma once
// A Game for benchmarks: its own temporary data directory, a manual clock, no sound, and every
// land chunk bought, so each benchmark only lays out the city it measures.
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "core/audio.h"
#include "core/clock.h"
#include "game/game.h"

namespace tevra::bench {

class BenchGame {
  public:
    BenchGame() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "tevra-bench-XXXXXX").string();
        if (!mkdtemp(tmpl.data())) std::abort();
        dir = tmpl;
        game = std::make_unique<Game>(GameEnv{clock, audio, dir, PlatformInfo{}, 1, {}});
        for (int x = 0; x < CHUNKS; ++x)
            for (int z = 0; z < CHUNKS; ++z) game->unlocked.insert({x, z});
    }
    ~BenchGame() {
        game.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    BenchGame(const BenchGame&) = delete;
    BenchGame& operator=(const BenchGame&) = delete;

    ManualClock clock;
    SilentAudio audio;
    std::string dir;
    std::unique_ptr<Game> game;
};

}  // namespace tevra::bench
