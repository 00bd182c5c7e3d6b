#pragma once
// The game window and its OpenGL 3.3 core context.
#include <SDL.h>

#include <memory>
#include <string>

namespace tevra {

class Window {
  public:
    // Opens a window of width x height points; nothing when there is no display or no GL 3.3
    // context, with the reason in `why`.
    static std::unique_ptr<Window> open(const std::string& title, std::string& why,
                                        int width = 1280, int height = 720);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Window* sdl() const { return window_; }
    SDL_GLContext gl() const { return context_; }
    Uint32 id() const { return SDL_GetWindowID(window_); }
    // Graphics adapter and driver as the GL context names them.
    std::string renderer_name() const;
    // Whether the platform took a swap interval (it may still not wait; see FramePacer).
    bool vsync() const { return vsync_; }
    // The display's refresh rate, 0 when unknown.
    int refresh_hz() const;
    // Drawable size in pixels (larger than the window size on high-density screens).
    void drawable_size(int& w, int& h) const;

    // Fills the frame with the sky colour: what shows before and behind the world.
    void clear_to_sky();
    void present();
    void set_fullscreen(bool on);
    // The icon the desktop shows for the window, from RGBA8 pixels, top row first.
    void set_icon(int width, int height, const unsigned char* rgba);
    bool fullscreen() const;

  private:
    Window(SDL_Window* window, SDL_GLContext context, bool vsync)
        : window_(window), context_(context), vsync_(vsync) {}
    SDL_Window* window_;
    SDL_GLContext context_;
    bool vsync_;
};

}  // namespace tevra
