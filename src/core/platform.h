#pragma once
// Facts about the device and run, filled in by the platform layer.
#include <string>

namespace tevra {

enum class PlatformKind { desktop, mobile, web };

struct PlatformInfo {
    PlatformKind kind = PlatformKind::desktop;
    std::string os_name = "Linux";
    std::string os_version;
    std::string device_model;
    std::string gpu_name;  // graphics adapter, empty when headless
    int screen_w = 0, screen_h = 0;
    bool headless = true;  // no display: rules only
    bool debug_build = false;
    bool web_mobile_browser = false;  // web build running on Android or iOS
    // The window can go full screen: desktops, and browsers that allow it (a phone's app
    // always fills the screen).
    bool can_fullscreen = true;
};

// Whether a graphics adapter's name (in any case) is one that draws on the CPU.
bool software_renderer(const std::string& adapter);

class Platform {
  public:
    virtual ~Platform() = default;
    virtual const PlatformInfo& info() const = 0;
    // Resident memory of the process in bytes.
    virtual long long memory_used() const = 0;
    virtual double fps() const = 0;
    // The per-user data directory (ends without a slash).
    virtual std::string data_dir() const = 0;
};

// A fixed platform for tests and headless tools.
class StaticPlatform final : public Platform {
  public:
    StaticPlatform(std::string data_dir, PlatformInfo info = {})
        : info_(std::move(info)), dir_(std::move(data_dir)) {}
    const PlatformInfo& info() const override { return info_; }
    PlatformInfo& mutable_info() { return info_; }
    long long memory_used() const override { return 0; }
    double fps() const override { return 0.0; }
    std::string data_dir() const override { return dir_; }

  private:
    PlatformInfo info_;
    std::string dir_;
};

}  // namespace tevra
