/*
 * Gathers facts about the device and the run from SDL, the OS and, on the web, the browser. The
 * constructor fills in what needs no window, a later call adds the display facts, and a per-frame
 * call feeds the frame rate. Memory figures are read afresh on each query. The free functions at
 * the end find the data directory, the language and the assets.
 */
#include "platform/sdl_platform.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <SDL.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <utility>

#include "core/fs.h"

namespace tevra {

namespace {

std::string first_line(const std::string& path) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    const char* space = " \t\r";
    // Trims both ends: for "  abc " the first kept index is 2 and the last is 4, so 3 characters
    // remain. A missing file reads as an empty line and gives "".
    const size_t from = line.find_first_not_of(space);
    if (from == std::string::npos) return "";
    return line.substr(from, line.find_last_not_of(space) - from + 1);
}

PlatformKind platform_kind() {
    const std::string p = SDL_GetPlatform();
    if (p == "Android" || p == "iOS") return PlatformKind::mobile;
    if (p == "Emscripten") return PlatformKind::web;
    return PlatformKind::desktop;
}

}  // namespace

SdlPlatform::SdlPlatform(std::string data_dir)
    : data_dir_(data_dir.empty() ? user_data_dir() : std::move(data_dir)) {
    info_.kind = platform_kind();
#ifdef __EMSCRIPTEN__
    // Desktop browsers allow it; some phone browsers and embedding frames do not.
    info_.can_fullscreen =
        EM_ASM_INT({
            return (document.fullscreenEnabled || document.webkitFullscreenEnabled) ? 1 : 0;
        }) != 0;
    // A phone or tablet (an iPad says it is a Mac, but has a touch screen).
    info_.web_mobile_browser =
        EM_ASM_INT({
            var ua = navigator.userAgent || "";
            var apple_tablet = ua.indexOf("Macintosh") >= 0 && navigator.maxTouchPoints > 1;
            return (new RegExp("Android|iPhone|iPad|iPod").test(ua) || apple_tablet) ? 1 : 0;
        }) != 0;
#else
    info_.can_fullscreen = info_.kind == PlatformKind::desktop;
#endif
    info_.os_name = SDL_GetPlatform();
    struct utsname u {};
    if (::uname(&u) == 0) info_.os_version = u.release;
    info_.device_model = first_line("/sys/devices/virtual/dmi/id/product_name");
#ifdef NDEBUG
    info_.debug_build = false;
#else
    info_.debug_build = true;
#endif
}

// In the web build the script writes straight into the array: its byte address is divided by 4
// because HEAPF32 is indexed in floats. A missing element leaves all four at zero.
SdlPlatform::Insets SdlPlatform::safe_insets() const {
    Insets in;
#ifdef __EMSCRIPTEN__
    // The page's probe element is padded by the four insets (shell.html).
    float v[4] = {};
    // clang-format off
    EM_ASM({
        var e = document.getElementById("safe-area");
        if (!e) return;
        var s = getComputedStyle(e);
        var at = $0 >> 2;
        HEAPF32[at] = parseFloat(s.paddingLeft) || 0;
        HEAPF32[at + 1] = parseFloat(s.paddingTop) || 0;
        HEAPF32[at + 2] = parseFloat(s.paddingRight) || 0;
        HEAPF32[at + 3] = parseFloat(s.paddingBottom) || 0;
    }, v);
    // clang-format on
    in = {v[0], v[1], v[2], v[3]};
#endif
    return in;
}

void SdlPlatform::set_display(bool headless, const std::string& gpu_name) {
    info_.headless = headless;
    info_.gpu_name = headless ? "" : gpu_name;
    SDL_DisplayMode mode{};
    if (!headless && SDL_GetDesktopDisplayMode(0, &mode) == 0) {
        info_.screen_w = mode.w;
        info_.screen_h = mode.h;
    } else {
        // A headless run or a failed query clears any size recorded earlier.
        info_.screen_w = info_.screen_h = 0;
    }
}

void SdlPlatform::frame(double dt) {
    ++fps_frames_;
    fps_time_ += dt;
    // Averages over at least half a second to steady the figure: 30 frames in 0.5 s give 60. Until
    // the first such span ends the rate reads 0.
    if (fps_time_ >= 0.5) {
        fps_ = fps_frames_ / fps_time_;
        fps_frames_ = 0;
        fps_time_ = 0.0;
    }
}

long long SdlPlatform::memory_used() const {
    // statm: total and resident size in pages.
    std::ifstream in("/proc/self/statm");
    long long total = 0, resident = 0;
    if (!(in >> total >> resident)) return 0;
    // Pages to bytes: 1000 resident pages of 4096 bytes are 4096000.
    return resident * ::sysconf(_SC_PAGESIZE);
}

long long SdlPlatform::memory_available() const {
    // The value is in kB, so 2048 becomes 2097152 bytes; atoll skips the padding before the number
    // and stops at the unit. Without the file or the line the result is 0.
    std::ifstream in("/proc/meminfo");
    const std::string key = "MemAvailable:";
    for (std::string line; std::getline(in, line);)
        if (line.rfind(key, 0) == 0) return std::atoll(line.c_str() + key.size()) * 1024;  // kB
    return 0;
}

long long SdlPlatform::memory_physical() const {
    // SDL reports MiB. Widening before the multiplication matters: 4096 MiB is already too many
    // bytes for a 32-bit int.
    return static_cast<long long>(SDL_GetSystemRAM()) * 1048576LL;
}

// Trailing slashes are stripped before the directory is created, but a lone "/" is kept.
std::string user_data_dir() {
    std::string dir;
    if (char* p = SDL_GetPrefPath("", "tevra")) {
        dir = p;
        SDL_free(p);
    }
    if (dir.empty()) dir = "tevra-data";  // no home directory at all: keep files beside us
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    make_dirs(dir);
    return dir;
}

std::string preferred_language() {
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (!locales) return "";
    // Copied before the free below, which releases the strings together with the array.
    std::string lang = locales[0].language ? locales[0].language : "";
    SDL_free(locales);
    return lang;
}

std::string find_asset_dir() {
    char* base = SDL_GetBasePath();
    if (!base) return "";
    const std::string dir = base;
    // SDL allocated this string, so SDL frees it, once the copy is made.
    SDL_free(base);
    // The build tree's copy, one beside the binary, then an installed game's.
    for (const char* rel : {"../assets", "assets", TEVRA_INSTALLED_ASSETS}) {
        const std::string candidate = path_join(dir, rel);
        // Either entry is enough to accept a candidate, and the first match wins.
        if (file_exists(path_join(candidate, "locale")) || file_exists(path_join(candidate, "sfx")))
            return candidate;
    }
    return "";
}

}  // namespace tevra
