// tevra: the game.
#include <SDL.h>

#include <cstdio>
#include <exception>

#include "app/app.h"
#include "app/quit_signal.h"

int main(int, char*[]) {
    tevra::install_quit_signals();
    try {
        tevra::App app;
        return app.run();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tevra: %s\n", e.what());
        return 1;
    }
}
