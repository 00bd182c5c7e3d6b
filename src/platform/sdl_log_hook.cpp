/*
 * Installs an SDL log callback that forwards each message to the previous output, then hands
 * warnings and worse to a sink with the call stack as their place. The state it needs lives in one
 * shared route, which also holds what is put back on disconnect.
 */
#include "platform/sdl_log_hook.h"

#include <SDL_log.h>

#include <memory>
#include <vector>

#if __has_include(<execinfo.h>)
#include <execinfo.h>

#include <cstdlib>
#define TEVRA_HAVE_BACKTRACE 1
#endif

namespace tevra {

namespace {

struct Route {
    ProblemSink sink;
    SDL_LogOutputFunction previous = nullptr;
    void* previous_data = nullptr;
    std::vector<SDL_LogPriority> priorities;
};

// "/lib/x/libSDL2.so.0(SDL_LogError+0x9d) [0x7f3e...]" -> "libSDL2.so.0(SDL_LogError+0x9d)"
[[maybe_unused]] std::string short_frame(const std::string& frame) {
    std::string f = frame.substr(0, frame.find(" ["));
    const auto paren = f.find('(');
    // Searches backwards from the parenthesis, so a slash inside the symbol is ignored; without a
    // parenthesis the whole text is searched.
    const auto slash = f.rfind('/', paren);
    return slash == std::string::npos ? f : f.substr(slash + 1);
}

std::string backtrace_text() {
#ifdef TEVRA_HAVE_BACKTRACE
    void* frames[32];
    const int n = ::backtrace(frames, 32);
    char** names = ::backtrace_symbols(frames, n);
    if (!names) return "";
    std::string out;
    // Frame 0 is this function and frame 1 the log callback; the caller's stack follows.
    for (int i = 2; i < n; ++i) {
        if (!out.empty()) out += '\n';
        out += short_frame(names[i]);
    }
    // The names share one allocation, so a single free releases them all.
    std::free(names);
    return out;
#else
    return "";
#endif
}

void SDLCALL on_log(void* data, int category, SDL_LogPriority priority, const char* message) {
    auto* route = static_cast<Route*>(data);
    if (route->previous) route->previous(route->previous_data, category, priority, message);
    if (priority < SDL_LOG_PRIORITY_WARN) return;
    std::string place = backtrace_text();
    // Without a usable stack the place is the category number, such as "SDL 3".
    if (place.empty()) place = "SDL " + std::to_string(category);
    route->sink(priority != SDL_LOG_PRIORITY_WARN, message ? message : "", place);
}

}  // namespace

Connection route_sdl_log(ProblemSink sink) {
    auto route = std::make_shared<Route>();
    route->sink = std::move(sink);
    SDL_LogGetOutputFunction(&route->previous, &route->previous_data);
    // SDL's own categories only pass critical messages by default; let warnings through.
    for (int c = 0; c < SDL_LOG_CATEGORY_CUSTOM; ++c) {
        const SDL_LogPriority p = SDL_LogGetPriority(c);
        route->priorities.push_back(p);
        // Only stricter categories are changed; one already set to pass more detail keeps its
        // level.
        if (p > SDL_LOG_PRIORITY_WARN) SDL_LogSetPriority(c, SDL_LOG_PRIORITY_WARN);
    }
    SDL_LogSetOutputFunction(on_log, route.get());
    // SDL holds just a raw pointer to the route; this capture keeps it alive while the
    // connection's function exists.
    return Connection([route] {
        SDL_LogSetOutputFunction(route->previous, route->previous_data);
        for (int c = 0; c < SDL_LOG_CATEGORY_CUSTOM; ++c) {
            SDL_LogSetPriority(c, route->priorities[static_cast<std::size_t>(c)]);
        }
    });
}

}  // namespace tevra
