// libFuzzer target for the export-code reader (built with clang and -DTEVRA_FUZZ=ON), and the
// step it shares with the seeded run in export_tests.
#include "export_fuzz.h"

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "core/audio.h"
#include "core/clock.h"
#include "core/tr.h"
#include "game/game.h"

namespace tevra::testing {

std::string fuzz_import_code(Game& game, const std::uint8_t* data, std::size_t size) {
    const std::string code(reinterpret_cast<const char*>(data), size);
    std::string answer = game.import_code(code, FUZZ_PASSWORD);
    const bool known = answer.empty() || answer == tr("Eso no es un código de partida de Tevra") ||
                       answer == tr("No hay ninguna partida que importar") ||
                       answer == tr("Contraseña incorrecta o partida dañada") ||
                       answer == tr("La partida importada está vacía");
    if (!known) std::abort();
    return answer;
}

}  // namespace tevra::testing

#ifdef TEVRA_FUZZER
namespace {

struct FuzzGame {
    std::string dir;
    tevra::ManualClock clock;
    tevra::SilentAudio audio;
    std::unique_ptr<tevra::Game> game;
    FuzzGame() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "tevra-fuzz-XXXXXX").string();
        dir = ::mkdtemp(tmpl.data());
        game = std::make_unique<tevra::Game>(
            tevra::GameEnv{clock, audio, dir, tevra::PlatformInfo{}, 1, {}});
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static FuzzGame fg;
    tevra::testing::fuzz_import_code(*fg.game, data, size);
    return 0;
}
#endif
