/*
 * Makes a current GL context on a hidden 64x64 window by trying video drivers in turn, each
 * through driver, window, then context. The first to pass all three is returned already current;
 * failures are gathered into one message.
 */
#include "render/gl_context.h"

#include <SDL.h>

#include <cstdlib>
#include <vector>

namespace tevra::render {

// The context goes before the window it was made on; null checks let a half-built object be
// destroyed.
HeadlessContext::~HeadlessContext() {
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(static_cast<SDL_Window*>(window_));
    if (quit_video_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::unique_ptr<HeadlessContext> HeadlessContext::create(std::string* error, Api api) {
    std::string why;
    std::vector<const char*> drivers = {"offscreen", nullptr};
    // A forced driver replaces the whole list, so nothing else is tried if it fails.
    if (const char* forced = std::getenv("SDL_VIDEODRIVER")) drivers = {forced};
    for (const char* driver : drivers) {
        if (SDL_VideoInit(driver) != 0) {
            why += std::string(driver ? driver : "default") + ": " + SDL_GetError() + "; ";
            continue;
        }
        std::unique_ptr<HeadlessContext> c(new HeadlessContext());
        c->quit_video_ = true;
        bool es = api == Api::Gles;
        // SDL reads these attributes when it creates the window and context, so they must be set
        // first.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                            es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
        SDL_Window* w =
            SDL_CreateWindow("tevra", 0, 0, 64, 64, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (!w) {
            why += std::string("window: ") + SDL_GetError() + "; ";
            SDL_VideoQuit();
            continue;
        }
        c->window_ = w;
        c->context_ = SDL_GL_CreateContext(w);
        if (!c->context_) {
            why += std::string("context: ") + SDL_GetError() + "; ";
            continue;  // the destructor closes the window and the driver
        }
        SDL_GL_MakeCurrent(w, static_cast<SDL_GLContext>(c->context_));
        return c;
    }
    // Holds one reason per failed driver, in order; on success `error` is left untouched.
    if (error) *error = why;
    return nullptr;
}

void HeadlessContext::make_current() {
    SDL_GL_MakeCurrent(static_cast<SDL_Window*>(window_), static_cast<SDL_GLContext>(context_));
}

}  // namespace tevra::render
