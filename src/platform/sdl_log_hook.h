#pragma once
// Routes SDL's own warnings and errors into the session log.
#include <functional>
#include <string>

#include "core/signal.h"

namespace tevra {

// is_error false for a warning; `place` is the call stack, one frame per line.
using ProblemSink =
    std::function<void(bool is_error, const std::string& message, const std::string& place)>;

// From now on every SDL warning, error and critical message (from any thread) also goes to
// `sink`; all messages keep going to SDL's previous output. Dropping the handle restores SDL's
// previous output and priorities. Only one route can be active at a time.
[[nodiscard]] Connection route_sdl_log(ProblemSink sink);

}  // namespace tevra
