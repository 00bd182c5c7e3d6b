/*
 * Feeds bytes to Game::import_code, either as they come or packed into a first-form code, and
 * hands back the message. Both paths go through one check that aborts the process on any answer
 * but success or the four known refusals. FuzzGame supplies the game and a directory of its own.
 */
#include "export_fuzz.h"

#include <cstdlib>
#include <filesystem>

#include "core/tr.h"
#include "export_format.h"
#include "game/game.h"

namespace tevra::testing {
namespace {

// Any other answer, or none, is a fault worth stopping the fuzzer for.
std::string checked(std::string answer) {
    const bool known = answer.empty() || answer == tr("Eso no es un código de partida de Tevra") ||
                       answer == tr("No hay ninguna partida que importar") ||
                       answer == tr("Contraseña incorrecta o partida dañada") ||
                       answer == tr("La partida importada está vacía");
    if (!known) std::abort();
    return answer;
}

}  // namespace

std::string fuzz_import_code(Game& game, const std::uint8_t* data, std::size_t size) {
    const std::string code(reinterpret_cast<const char*>(data), size);
    return checked(game.import_code(code, FUZZ_PASSWORD).message());
}

std::string fuzz_import_save_text(Game& game, const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string code = seal(zstd(text), static_cast<std::uint32_t>(size), FUZZ_PASSWORD);
    return checked(game.import_code(code, FUZZ_PASSWORD).message());
}

FuzzGame::FuzzGame() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "tevra-fuzz-XXXXXX").string();
    // mkdtemp writes the real name over the X's in place, so dir is copied only afterwards.
    if (::mkdtemp(tmpl.data()) == nullptr) std::abort();
    dir = tmpl;
    game = std::make_unique<Game>(GameEnv{clock, audio, dir, PlatformInfo{}, 1, {}});
}

FuzzGame::~FuzzGame() {
    // The game goes before its directory, and the error_code form keeps a failed removal from
    // throwing out of a destructor.
    game.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

}  // namespace tevra::testing
