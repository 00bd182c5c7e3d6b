#pragma once
// Fuzzing steps of the export-code reader, shared by the libFuzzer targets and the seeded run
// in the normal tests: any bytes as a pasted code, or as the save text inside a sound code;
// never a crash, only the known answers.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "core/audio.h"
#include "core/clock.h"

namespace tevra {
class Game;
}

namespace tevra::testing {

inline constexpr const char* FUZZ_PASSWORD = "1234";
// Imports `size` bytes as a code into `game`; returns the import's answer.
std::string fuzz_import_code(Game& game, const std::uint8_t* data, std::size_t size);
// Seals `size` bytes as the save text of a code made with FUZZ_PASSWORD, so they get past the
// cipher and the compression to the JSON reader and the loader; returns the import's answer.
std::string fuzz_import_save_text(Game& game, const std::uint8_t* data, std::size_t size);

// A game in a temporary data directory that is removed again, for the libFuzzer entries.
struct FuzzGame {
    FuzzGame();
    ~FuzzGame();
    FuzzGame(const FuzzGame&) = delete;
    FuzzGame& operator=(const FuzzGame&) = delete;
    std::string dir;
    ManualClock clock{1'700'000'000.0};
    SilentAudio audio;
    std::unique_ptr<Game> game;
};

}  // namespace tevra::testing
