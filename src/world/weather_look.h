#pragma once
// What each weather looks like, and the pure arithmetic of the sky: presets, blends, the light
// of a moment of the day, particle counts and the lightning clock. No scene, no GL, so every
// rule here is tested on its own.
#include <glm/glm.hpp>
#include <string>

#include "core/random.h"
#include "data/weather_events.h"

namespace tevra::world {

// The six values a weather change blends, plus whether it rains or snows. Colours are sRGB.
struct WeatherLook {
    glm::vec3 top{0.0f};    // sky top
    glm::vec3 hor{0.0f};    // horizon
    float sun = 0.0f;       // sun energy
    glm::vec3 sun_c{0.0f};  // sun colour
    float fog = 0.0f;       // fog density
    float amb = 0.0f;       // ambient energy
    bool rain = false, snow = false;
    float clouds = 0.0f;      // cloud cover, 0 clear to 1 overcast
    float cloud_dark = 0.0f;  // share of the sun a thick cloud takes away
};

// The preset of a weather.
const WeatherLook& weather_preset(WeatherId id);
// Night: sky top, horizon, sun energy and colour, ambient energy (fog is never changed by night).
const WeatherLook& night_look();
// Dusk tints of the sun colour, of the horizon and of the sky above.
glm::vec3 dusk_sun();
glm::vec3 dusk_horizon();
glm::vec3 dusk_top();

// Linear blend of the six values and the clouds from `a` (t = 0) to `b` (t = 1), colours
// channel by channel; rain and snow are `b`'s.
WeatherLook blend(const WeatherLook& a, const WeatherLook& b, float t);

// The light of one moment: the weather's current values at a daylight (1 day, 0 night) and a
// phase of the game day (0 to 1).
struct SkyLight {
    glm::vec3 top{0.0f}, horizon{0.0f}, sun_colour{0.0f};
    float sun_energy = 0.0f, fog = 0.0f, ambient = 0.0f;
    float pitch_deg = 0.0f, yaw_deg = 0.0f;
    float night = 0.0f;  // 1 - daylight
    float dusk = 0.0f;   // 0 in full day and full night, 0.7 at daylight 0.5
};
SkyLight sky_light(const WeatherLook& w, double daylight, double phase);

// Live rain drops and snow flakes at a graphics quality (0 low, 1 medium, 2 high): the low
// level draws the small counts that mobile and web builds keep to at every level.
int rain_count(int quality, bool mobile);
int snow_count(int quality, bool mobile);

// Storm lightning: a countdown to the next bolt that runs only during storms and keeps its
// remainder between them, and the flash that flickers the sun.
class Lightning {
  public:
    static constexpr float FIRST = 6.0f;   // seconds of storm before the first bolt
    static constexpr float FLASH = 0.35f;  // seconds a flash lasts
    static constexpr float FLICKER = 0.16f;
    static constexpr float BRIGHT = 4.0f;  // sun energy while the flash is lit

    // Advances by dt; true when a bolt strikes now (the caller plays the thunder).
    bool update(float dt, bool storm, Random& rng);
    // Sun energy the flash asks for, or a negative number when no flash is running.
    float sun_energy(float normal) const;
    bool flashing() const { return flash_ > 0.0f; }
    float next_bolt() const { return bolt_; }
    float flash_left() const { return flash_; }

  private:
    float bolt_ = FIRST;
    float flash_ = 0.0f;
    float lit_ = -1.0f;  // the flash's energy for this frame, worked out before it ticks
};

}  // namespace tevra::world
