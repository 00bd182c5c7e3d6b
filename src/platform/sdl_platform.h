#pragma once
// Device and run facts from SDL2 and the OS: platform kind, OS, graphics adapter, screen,
// memory, frame rate, data directory, build flavour and system language.
#include <string>

#include "core/platform.h"

namespace tevra {

class SdlPlatform final : public Platform {
  public:
    // Fills in everything known before a window exists; the display facts come later.
    // `data_dir` empty means the user's data directory.
    explicit SdlPlatform(std::string data_dir = "");

    const PlatformInfo& info() const override { return info_; }
    long long memory_used() const override;
    // Bytes the device has free now (Linux MemAvailable) and in all; 0 when unknown.
    long long memory_available() const;
    long long memory_physical() const;
    double fps() const override { return fps_; }
    std::string data_dir() const override { return data_dir_; }

    // Records the outcome of opening the display: headless when no window came up.
    void set_display(bool headless, const std::string& gpu_name);
    // Counts a rendered frame for the frame rate.
    void frame(double dt);
    // The window's edges hidden by notches, rounded corners and system bars, in window
    // points: the browser's env(safe-area-inset-*) on the web, none elsewhere (a phone's
    // display reports its own through SDL).
    struct Insets {
        float left = 0.0f, top = 0.0f, right = 0.0f, bottom = 0.0f;
    };
    Insets safe_insets() const;

  private:
    PlatformInfo info_;
    std::string data_dir_;
    double fps_ = 0.0, fps_time_ = 0.0;
    int fps_frames_ = 0;
};

// `$XDG_DATA_HOME/tevra` (or SDL's equivalent on other systems), created when missing.
std::string user_data_dir();
// The first language of the user's preferences ("es", "en", "ca", ...), or "" when unknown.
std::string preferred_language();
// Run-time assets beside the binary (`../assets` or `assets`), or "" when none are there.
std::string find_asset_dir();

}  // namespace tevra
