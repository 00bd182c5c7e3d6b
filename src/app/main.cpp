// tevra: the game.
#include <SDL.h>

#include <cstdio>
#include <exception>

#include "app/app.h"
#include "app/quit_signal.h"
#include "core/command_line.h"

namespace {

const char* USAGE =
    "Usage: tevra [--help] [--version]\n"
    "\n"
    "Tevra, a city builder: grow a seaside town into a great city. The town is kept in\n"
    "$XDG_DATA_HOME/tevra/ (by default ~/.local/share/tevra/).\n"
    "\n"
    "  --help     show this text\n"
    "  --version  show the version\n";

}  // namespace

int main(int argc, char* argv[]) {
    // Answered before anything starts, so asking for help opens no window.
    if (const auto answered = tevra::answer_help_or_version(argc, argv, {"tevra", USAGE}))
        return *answered;
    if (argc > 1) {
        std::fprintf(stderr, "tevra: unknown option %s\n\n%s", argv[1], USAGE);
        return 2;
    }
    // Installed before App exists, so a signal during the start sets the flag instead of killing
    // the process.
    tevra::install_quit_signals();
    try {
        // Built inside the try so that a failed start is reported as well; leaving the block
        // destroys it before the message prints.
        tevra::App app;
        return app.run();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tevra: %s\n", e.what());
        return 1;
    }
}
