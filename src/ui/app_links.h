#pragma once
// What the app lends the HUD and its screens beside the subsystems: its log, restarting the
// scene, quitting, what draws pictures, and a few facts about the platform.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "core/enum_names.h"

namespace tevra::render {
class Renderer;
}
namespace tevra::models {
class ModelLibrary;
}

namespace tevra::ui {

// A screen the HUD can be asked to open as it starts. The text names are the ones logs use.
enum class Screen : std::uint8_t { None, Settings };
inline constexpr std::array<std::string_view, 2> SCREEN_NAMES{"", "settings"};
constexpr std::string_view screen_name(Screen s) {
    return enum_name(SCREEN_NAMES, s);
}

struct AppLinks {
    std::function<void(const std::string&)> log;  // the session log
    std::function<void()> restart;                // rebuilds the city scene (and the HUD)
    std::function<void()> quit;                   // saves and leaves the game
    bool mobile = false;                          // honour the display's safe area
    // What draws the shop's pictures and the model viewer; none when headless.
    render::Renderer* renderer = nullptr;
    models::ModelLibrary* models = nullptr;
    // The previous run's crash report ("" when none or dismissed) and its dismissal.
    std::function<std::string()> crash_report = {};
    std::function<void()> dismiss_report = {};
    // The session log as a report, for the settings' copy button.
    std::function<std::string()> session_report = {};
    // A screen the next HUD opens first, left by this one across a scene restart (the
    // settings after a language change); none keeps nothing.
    Screen* next_screen = nullptr;
    // The settings offer full screen (desktops, browsers that allow it).
    bool fullscreen = true;
    // Leaves the game without saving again (the player agreed after a failed save).
    std::function<void()> quit_unsaved = {};
    // Where photos are written ("": the data directory).
    std::string photo_dir = {};
};

}  // namespace tevra::ui
