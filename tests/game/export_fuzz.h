#pragma once
// One fuzzing step of the export-code reader, shared by the libFuzzer target and the seeded
// run in the normal tests: any bytes as a pasted code, never a crash, only the known answers.
#include <cstddef>
#include <cstdint>
#include <string>

namespace tevra {
class Game;
}

namespace tevra::testing {

inline constexpr const char* FUZZ_PASSWORD = "1234";
// Imports `size` bytes as a code into `game`; returns the import's answer.
std::string fuzz_import_code(Game& game, const std::uint8_t* data, std::size_t size);

}  // namespace tevra::testing
