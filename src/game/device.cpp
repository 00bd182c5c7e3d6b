// The game clock (device time corrected by the server's) and the per-device settings file.
#include <algorithm>
#include <cmath>
#include <ctime>
#include <initializer_list>

#include "core/config.h"
#include "core/fs.h"
#include "core/tr.h"
#include "game/game.h"

namespace tevra {

namespace {

// Derives game time by adding _server_offset to the device's clock, and carries that offset
// between runs in the same config file as the graphics level and player preferences.
// set_server_offset updates it and calls save_device only for larger jumps; _load_device reads it
// back. Whole-number settings are clamped on both reading and writing, so an edited file cannot
// push them out of range. default_quality fills in when no graphics level is stored.
constexpr double OFFSET_JUMP = 2.0;  // seconds; smaller corrections stay silent

std::string lower(std::string s) {
    // std::tolower is undefined for negative values, which a plain char may hold, hence the cast
    // to unsigned char.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Whether an adapter's name, in any case, contains one of `parts` (lower case).
bool names_any(const std::string& adapter, std::initializer_list<const char*> parts) {
    const std::string gpu = lower(adapter);
    return std::any_of(parts.begin(), parts.end(),
                       [&](const char* p) { return gpu.find(p) != std::string::npos; });
}

}  // namespace

std::string Game::device_path() const {
    return path_join(env_.data_dir, "device.cfg");
}

double Game::server_time() const {
    return env_.clock.unix_now() + _server_offset;
}

std::string Game::today() const {
    // Floor rather than a bare cast, which would round times before the epoch up: -0.5 must become
    // -1, not 0.
    const double t = std::floor(server_time());
    const std::time_t secs = static_cast<std::time_t>(t);
    std::tm tm{};
    // The date is in UTC, so it does not depend on the device's time zone. gmtime_r fails when the
    // year does not fit, and the epoch's date stands in.
    if (!gmtime_r(&secs, &tm)) return "1970-01-01";
    char buf[16];
    std::strftime(buf, sizeof buf, "%Y-%m-%d", &tm);
    return buf;
}

void Game::set_server_offset(double offset) {
    // A NaN or infinite offset would spoil every later server_time, so the old one is kept.
    if (!std::isfinite(offset)) return;
    const double jump = std::abs(offset - _server_offset);
    _server_offset = offset;
    // The new offset already applies here; a small one is just not saved or announced. Going from
    // 10 to 11.5 is silent, from 10 to 13 is not.
    if (jump <= OFFSET_JUMP) return;
    save_device();
    // The offset is server minus device, so the sign is flipped: an offset of -5 is logged as the
    // device being 5 seconds ahead.
    log(strf(N_("Reloj del servidor: el dispositivo va %+d s"), round_i(-offset)));
    stats_changed.emit();
}

void Game::_load_device() {
    ConfigFile cfg;
    // Without a readable file only quality is set; prefs and the offset keep the values they had.
    if (!cfg.load(device_path())) {
        quality = default_quality();
        return;
    }
    quality = cfg.has("graphics", "quality")
                  ? static_cast<int>(std::clamp(cfg.get_int("graphics", "quality", 1), 0LL, 2LL))
                  : default_quality();
    const double off = cfg.get_real("clock", "server_offset", 0.0);
    _server_offset = std::isfinite(off) ? off : 0.0;
    const auto percent = [&cfg](const char* key, int def, int lo, int hi) {
        // Clamped as long long before narrowing, so a huge stored number ends at hi instead of
        // wrapping.
        return static_cast<int>(std::clamp<long long>(cfg.get_int("player", key, def), lo, hi));
    };
    prefs.ui_size = percent("ui_size", 100, UI_SIZE_MIN, UI_SIZE_MAX);
    prefs.music_volume = percent("music_volume", 100, 0, 100);
    prefs.effects_volume = percent("effects_volume", 100, 0, 100);
    prefs.reduce_motion = cfg.get_bool("player", "reduce_motion", false);
    prefs.safe_colours = cfg.get_bool("player", "safe_colours", false);
}

bool Game::save_device() {
    // Re-read first so sections owned by others ([network], ...) survive.
    ConfigFile cfg;
    // A failed load is ignored, since on a first run there is no file yet and the save below
    // creates it.
    cfg.load(device_path());
    cfg.set_int("graphics", "quality", std::clamp(quality, 0, 2));
    cfg.set_real("clock", "server_offset", _server_offset);
    cfg.set_int("player", "ui_size", std::clamp(prefs.ui_size, UI_SIZE_MIN, UI_SIZE_MAX));
    cfg.set_int("player", "music_volume", std::clamp(prefs.music_volume, 0, 100));
    cfg.set_int("player", "effects_volume", std::clamp(prefs.effects_volume, 0, 100));
    cfg.set_bool("player", "reduce_motion", prefs.reduce_motion);
    cfg.set_bool("player", "safe_colours", prefs.safe_colours);
    return cfg.save(device_path());
}

int Game::default_quality() const {
    const PlatformInfo& p = env_.platform;
    switch (p.kind) {
        case PlatformKind::web:
            return p.web_mobile_browser || software_renderer(p.gpu_name) ? 0 : 1;
        case PlatformKind::desktop:
            // On the CPU the high level runs at a few frames a second.
            return software_renderer(p.gpu_name) ? 0 : 2;
        case PlatformKind::mobile:
            break;
    }
    // Only mobile gets this far. Parts match whole families: "adreno (tm) 61" takes in 610 to 619
    // but not 640, and a name matching none gets level 1.
    const bool weak =
        names_any(p.gpu_name, {"mali-g5", "mali-g3", "mali-t", "mali-4", "powervr", "adreno (tm) 5",
                               "adreno (tm) 4", "adreno (tm) 61", "adreno (tm) 60"});
    return weak ? 0 : 1;
}

}  // namespace tevra
