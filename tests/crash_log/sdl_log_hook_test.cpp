// SDL's warnings and errors reach the session log; ordinary messages do not.
#include "platform/sdl_log_hook.h"

#include <SDL_log.h>
#include <gtest/gtest.h>

#include "log_fixture.h"

using namespace tevra;
using namespace tevra::test;

namespace {

struct Caught {
    bool is_error;
    std::string message;
    std::string place;
};

}  // namespace

TEST(SdlLogHook, PassesWarningsAndErrorsAndRestoresOnDisconnect) {
    // Kept for comparison, since the route may change what SDL lets through and must put it back.
    const SDL_LogPriority video_before = SDL_LogGetPriority(SDL_LOG_CATEGORY_VIDEO);
    std::vector<Caught> caught;
    {
        Connection route = route_sdl_log([&](bool e, const std::string& m, const std::string& p) {
            caught.push_back({e, m, p});
        });
        // An ordinary message has info priority, below a warning, and is not passed on.
        SDL_Log("hola");
        SDL_LogWarn(SDL_LOG_CATEGORY_VIDEO, "sin vsync %d", 1);
        SDL_LogError(SDL_LOG_CATEGORY_APPLICATION, "fallo");
        SDL_LogCritical(SDL_LOG_CATEGORY_AUDIO, "sin audio");
    }
    ASSERT_EQ(caught.size(), 3u);
    EXPECT_FALSE(caught[0].is_error);
    EXPECT_EQ(caught[0].message, "sin vsync 1");
    EXPECT_FALSE(caught[0].place.empty());
    EXPECT_TRUE(caught[1].is_error);
    // A critical message counts as an error; the flag tells just warnings from the rest.
    EXPECT_TRUE(caught[2].is_error);
    EXPECT_EQ(SDL_LogGetPriority(SDL_LOG_CATEGORY_VIDEO), video_before);
    // The route ended with its scope, so this message no longer reaches the callback.
    SDL_LogCritical(SDL_LOG_CATEGORY_VIDEO, "ya no");
    EXPECT_EQ(caught.size(), 3u);
}

TEST_F(LogTest, SdlErrorsBecomeOneLogLineWithTheirStack) {
    auto log = open();
    // Declared after the log and therefore destroyed before it, so the callback can't use a log
    // that is gone.
    Connection route = route_sdl_log(
        [&](bool e, const std::string& m, const std::string& p) { log->problem(e, m, p); });
    SDL_LogError(SDL_LOG_CATEGORY_RENDER, "contexto perdido");
    // Problems wait in memory until the frame ends; without this call the line would not be in the
    // file.
    log->update(0.016);
    const std::string line = texts().back();
    EXPECT_TRUE(line.starts_with("ERROR contexto perdido (")) << line;
    EXPECT_TRUE(line.ends_with(")"));
    // Two header lines and one for the error: the stack adds no lines of its own.
    EXPECT_EQ(session().size(), 3u);
}
