/*
 * Opens the SDL window with its OpenGL context and wraps the few SDL calls the rest of the program
 * needs from it. Opening goes in stages: a display check, the SDL video subsystem, context
 * attributes, window, context, then swap interval. A failed stage undoes the earlier ones and
 * leaves its reason in `why`. The object owns both handles and the video subsystem, and its
 * destructor releases them in reverse order.
 */
#include "app/window.h"

#include <epoxy/gl.h>

#include <cstdlib>

#include "render/gl.h"

namespace tevra {

namespace {

// A light Mediterranean sky blue.
constexpr float SKY[3] = {0.55f, 0.78f, 0.95f};

// Without any display server the X11/Wayland drivers cannot work; an explicit SDL driver
// choice (offscreen rendering, say) is always tried.
bool display_available() {
#ifdef __EMSCRIPTEN__
    return true;  // the page's canvas
#endif
    // Being set is enough here, even to an empty value.
    if (std::getenv("SDL_VIDEODRIVER")) return true;
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    // An empty DISPLAY or WAYLAND_DISPLAY counts as unset.
    return (x && *x) || (w && *w);
}

}  // namespace

std::unique_ptr<Window> Window::open(const std::string& title, std::string& why, int width,
                                     int height) {
    if (!display_available()) {
        why = "no display";
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        why = SDL_GetError();
        return nullptr;
    }
#ifdef __EMSCRIPTEN__
    // WebGL 2, which is OpenGL ES 3.0.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
#else
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
#endif
    // These attributes only affect windows and contexts created afterwards, so they have to come
    // before SDL_CreateWindow.
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, width, height, flags);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) {
        // The error is read before the cleanup, whose own SDL calls could replace it.
        why = SDL_GetError();
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // Adaptive vsync where offered, plain vsync otherwise.
    const bool vsync = SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0;
    return std::unique_ptr<Window>(new Window(window, context, vsync));
}

Window::~Window() {
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::string Window::renderer_name() const {
    return render::adapter_name();
}

int Window::refresh_hz() const {
    SDL_DisplayMode mode;
    const int display = SDL_GetWindowDisplayIndex(window_);
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
    return mode.refresh_rate;
}

void Window::drawable_size(int& w, int& h) const {
    SDL_GL_GetDrawableSize(window_, &w, &h);
}

void Window::clear_to_sky() {
    int w = 0, h = 0;
    drawable_size(w, h);
    // Set on each call, so drawing follows a resized window or a move to a screen of another
    // density.
    glViewport(0, 0, w, h);
    glClearColor(SKY[0], SKY[1], SKY[2], 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

void Window::present() {
    SDL_GL_SwapWindow(window_);
}

void Window::set_fullscreen(bool on) {
    SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

bool Window::fullscreen() const {
    // The desktop flag includes the SDL_WINDOW_FULLSCREEN bit, so a nonzero result covers both
    // kinds of fullscreen.
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

}  // namespace tevra

namespace tevra {

void Window::set_icon(int width, int height, const unsigned char* rgba) {
    // The surface borrows `rgba` with rows of width * 4 bytes; freeing it leaves the caller's
    // pixels alone.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<unsigned char*>(rgba), width, height, 32, width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) return;
    SDL_SetWindowIcon(window_, s);
    SDL_FreeSurface(s);
}

}  // namespace tevra
