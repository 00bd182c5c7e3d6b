/*
 * Keeps the look of each weather in a fixed table and works out from it, with no scene involved,
 * the values one moment needs. A preset, or two of them mixed by blend, goes into sky_light, which
 * tints it for dusk and night and places the sun. The presets are built on first use and handed
 * out by const reference, so callers share one copy. Lightning alone keeps state between calls:
 * sun_energy only reads what the last update left, so update has to run first in a frame.
 */
#include "world/weather_look.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "render/material.h"

namespace tevra::world {

namespace {

glm::vec3 rgb(const char* text) {
    return glm::vec3(render::hex(text));
}

WeatherLook look(const char* top, const char* hor, float sun, const char* sun_c, float fog,
                 float amb, bool rain, bool snow, float clouds = 0.0f, float dark = 0.0f) {
    return {rgb(top), rgb(hor), sun, rgb(sun_c), fog, amb, rain, snow, clouds, dark};
}

struct Preset {
    WeatherId id;
    WeatherLook look;
};

// weather_preset picks a row by the enum's number without looking at its id, so the rows must
// stand in the order WeatherId declares them.
const std::array<Preset, 7>& presets() {
    static const std::array<Preset, 7> table{{
        {WeatherId::Sun,
         look("#3d8ee0", "#bfe0f5", 1.25f, "#fff4e0", 0.0012f, 0.65f, false, false)},
        {WeatherId::Clouds,
         look("#7b93ab", "#c9d3dc", 0.7f, "#eef2f6", 0.0022f, 0.8f, false, false, 0.4f, 0.55f)},
        {WeatherId::Rain,
         look("#5d6d7e", "#a3aeb8", 0.45f, "#dfe6ee", 0.004f, 0.75f, true, false, 0.46f, 0.65f)},
        {WeatherId::Storm,
         look("#3a4250", "#7d8794", 0.3f, "#d0d8e4", 0.005f, 0.6f, true, false, 0.52f, 0.75f)},
        {WeatherId::Heat, look("#4a9be8", "#f5e2b8", 1.6f, "#ffe2b0", 0.0025f, 0.7f, false, false)},
        {WeatherId::Snow,
         look("#9fb3c8", "#e6edf3", 0.7f, "#f2f6ff", 0.003f, 0.95f, false, true, 0.4f, 0.4f)},
        {WeatherId::Fog,
         look("#a9b4bf", "#d9dee3", 0.55f, "#eef0f2", 0.012f, 0.85f, false, false, 0.3f, 0.3f)},
    }};
    return table;
}

constexpr float NIGHT_SUN = 0.12f;
constexpr float NIGHT_AMB = 0.22f;

}  // namespace

const WeatherLook& weather_preset(WeatherId id) {
    const Preset& p = presets()[static_cast<std::size_t>(id)];
    return p.look;
}

const WeatherLook& night_look() {
    static const WeatherLook n =
        look("#0a1430", "#26365c", NIGHT_SUN, "#8fa8ff", 0.0f, NIGHT_AMB, false, false);
    return n;
}

glm::vec3 dusk_sun() {
    return rgb("#ff9a4a");
}

glm::vec3 dusk_horizon() {
    return rgb("#ffb27a");
}

glm::vec3 dusk_top() {
    return rgb("#d98a8f");
}

WeatherLook blend(const WeatherLook& a, const WeatherLook& b, float t) {
    // Starting from b takes its rain and snow flags at once, even at t = 0.
    WeatherLook out = b;
    out.top = glm::mix(a.top, b.top, t);
    out.hor = glm::mix(a.hor, b.hor, t);
    out.sun = a.sun + (b.sun - a.sun) * t;
    out.sun_c = glm::mix(a.sun_c, b.sun_c, t);
    out.fog = a.fog + (b.fog - a.fog) * t;
    out.amb = a.amb + (b.amb - a.amb) * t;
    out.clouds = a.clouds + (b.clouds - a.clouds) * t;
    out.cloud_dark = a.cloud_dark + (b.cloud_dark - a.cloud_dark) * t;
    return out;
}

SkyLight sky_light(const WeatherLook& w, double daylight, double phase) {
    const WeatherLook& night = night_look();
    const float day = std::clamp(static_cast<float>(daylight), 0.0f, 1.0f);
    SkyLight s;
    s.night = 1.0f - day;
    // A triangle over daylight: 0.5 gives 0.7, 0.25 and 0.75 give 0.35, full day or night gives 0.
    s.dusk = std::clamp(1.0f - std::abs(day - 0.5f) * 2.0f, 0.0f, 1.0f) * 0.7f;
    // Dusk is mixed in before night, so full night covers both: at daylight 0.5 the horizon takes
    // 42% of the dusk tint, then half of the night colour.
    s.horizon = glm::mix(glm::mix(w.hor, dusk_horizon(), s.dusk * 0.6f), night.hor, s.night);
    // A rose glow over the sky at sunset, which the sea and the ambient light pick up.
    s.top = glm::mix(glm::mix(w.top, dusk_top(), s.dusk * 0.45f), night.top, s.night);
    // The low sun stays orange through the dusk and only then gives way to the moonlight.
    const float moon = glm::smoothstep(0.5f, 1.0f, s.night);
    s.sun_colour = glm::mix(glm::mix(w.sun_c, dusk_sun(), s.dusk), night.sun_c, moon);
    s.sun_energy = w.sun + (NIGHT_SUN - w.sun) * s.night;
    s.fog = w.fog;
    s.ambient = w.amb + (NIGHT_AMB - w.amb) * s.night;
    const float ph = static_cast<float>(phase);
    // At night the moonlight comes from high up, so shadows stay short.
    const float elevation =
        day > 0.05f ? 15.0f + 55.0f * std::max(0.0f, std::sin(glm::two_pi<float>() * ph)) : 60.0f;
    // By day, phase 0.25 gives a pitch of -70 and a yaw of -35; phase 0.5 gives -15 and -50.
    s.pitch_deg = -elevation;
    s.yaw_deg = -35.0f - 60.0f * (ph - 0.25f);
    return s;
}

int rain_count(int quality, bool mobile) {
    static constexpr int BY_LEVEL[3] = {350, 1400, 1400};
    // The clamp keeps a quality outside 0 to 2 from indexing past the table.
    return mobile ? BY_LEVEL[0] : BY_LEVEL[std::clamp(quality, 0, 2)];
}

int snow_count(int quality, bool mobile) {
    // Flakes are cheap to draw and a thin fall does not read as snow: desktops keep them all.
    (void)quality;
    return mobile ? 450 : 2200;
}

bool Lightning::update(float dt, bool storm, Random& rng) {
    bool strike = false;
    if (storm) {
        bolt_ -= dt;
        if (bolt_ <= 0.0f) {
            // The new wait drops any overrun, so one long frame gives a single strike at most.
            bolt_ = static_cast<float>(rng.uniform(4.0, 12.0));
            flash_ = FLASH;
            strike = true;
        }
    }
    // Reset on each call; the flash ticks outside the storm test, so one already started plays out
    // after the storm ends.
    lit_ = -1.0f;
    if (flash_ > 0.0f) {
        flash_ -= dt;
        // Bright for 0.08 s, back for 0.08 s: about two flickers per flash.
        lit_ = std::fmod(flash_, FLICKER) > FLICKER * 0.5f ? 1.0f : 0.0f;
    }
    return strike;
}

float Lightning::sun_energy(float normal) const {
    if (lit_ < 0.0f) return -1.0f;
    return lit_ > 0.0f ? BRIGHT : normal;
}

}  // namespace tevra::world
