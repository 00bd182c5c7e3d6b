#pragma once
// SIGTERM, SIGINT and SIGHUP ask the game to save and quit. The handler only sets a flag; the
// frame loop acts on it, since nothing else is safe inside a signal handler.
namespace tevra {

void install_quit_signals();
bool quit_signalled();

}  // namespace tevra
