#pragma once
// The weather effects: turn the director's weather and clock into what the player sees. Each
// weather change blends the sky, sun, ambient light and fog over a few seconds; time of day is
// applied every frame (dusk tints, night, the sun's path); rain and snow fall around the
// camera's point; clouds drift over the city and shade it; snow settles on what faces up and
// thaws after; storms strike lightning with thunder, a bolt in the sky lighting the scene from
// its side. The night factor goes out through a callback, only when it has really changed,
// since it touches every lit window.
#include <functional>
#include <optional>
#include <string>

#include "core/random.h"
#include "render/environment.h"
#include "render/node.h"
#include "world/weather_look.h"

namespace tevra {
class Director;
class Game;
}  // namespace tevra

namespace tevra::world {

class CameraRig;

// What the scene hands over.
struct WeatherParts {
    render::Environment& env;
    render::Sun& sun;
    const CameraRig& rig;  // rain and snow follow its point
    render::Node& root;    // the emitters go here
    Game& game;            // thunder, and the graphics quality
    bool mobile = false;
    std::function<void(float)> send_night;  // the models' lit windows and traffic
    std::uint64_t seed = 0;                 // lightning intervals; 0 takes entropy
};

// What the scene and its warm-up ask of the weather effects (tests stand in their own).
class WeatherEffects {
  public:
    virtual ~WeatherEffects() = default;
    // Changes to a weather, at once or blended over a few seconds.
    virtual void apply(WeatherId id, bool instant) = 0;
    // Forgets the night factor last sent, so the next light update sends it again.
    virtual void resend_night() = 0;
};

class WeatherFx final : public WeatherEffects {
  public:
    static constexpr float BLEND_SECS = 4.0f;
    static constexpr float NIGHT_STEP = 0.02f;         // smallest change of the night factor sent
    static constexpr float SNOW_SETTLE_SECS = 180.0f;  // from bare ground to a white cover
    static constexpr float SNOW_THAW_SECS = 180.0f;    // and back once the snow has stopped

    // Builds both emitters (off) and shows "sol" at noon until a director is followed.
    explicit WeatherFx(WeatherParts parts);
    ~WeatherFx() override;
    WeatherFx(const WeatherFx&) = delete;
    WeatherFx& operator=(const WeatherFx&) = delete;

    // Reads the weather and the clock from this director from now on, and shows its weather
    // at once. It must outlive the effects (or be followed by nullptr first).
    void follow(const Director* director);
    void apply(WeatherId id, bool instant) override;
    void resend_night() override { night_applied_ = -1.0f; }
    // One frame: the light, the emitters over the rig's point, lightning.
    void update(float dt);
    // Particle counts for the game's graphics quality (called with the scene's quality).
    void apply_quality();
    // Photo mode: shows this day phase (0.25 at noon) and this weather whatever the director
    // says; none of either goes back to the director's.
    void hold(std::optional<double> phase, std::optional<WeatherId> weather);

    WeatherId weather() const { return weather_; }
    // The blended values now (the six a weather change moves).
    const WeatherLook& current() const { return cur_; }
    const SkyLight& light() const { return light_; }
    const Lightning& lightning() const { return bolts_; }
    float night_applied() const { return night_applied_; }
    const render::Node& rain() const { return *rain_; }
    const render::Node& snow() const { return *snow_; }
    const render::Node& clouds() const { return *clouds_; }
    const render::Node& bolt() const { return *bolt_; }
    // Snow lying on upward faces: 0 bare to 1 white.
    float snow_cover() const { return snow_cover_; }

  private:
    WeatherParts parts_;
    const Director* director_ = nullptr;
    std::optional<double> held_phase_;
    bool held_weather_ = false;
    WeatherId weather_ = WeatherId::Sun;
    WeatherLook cur_, from_, to_;
    glm::vec3 ground_day_;        // the environment's lower sky by day; it darkens with the night
    float blend_t_ = BLEND_SECS;  // seconds into the running blend; BLEND_SECS when none runs
    SkyLight light_;
    Lightning bolts_;
    Random rng_;
    float night_applied_ = -1.0f;
    render::Node* rain_ = nullptr;
    render::Node* snow_ = nullptr;
    render::Node* clouds_ = nullptr;
    render::Node* bolt_ = nullptr;  // the jagged stroke of the last strike, shown while it flashes
    float bolt_pitch_ = -40.0f, bolt_yaw_ = 0.0f;  // where the strike's light comes from
    glm::vec2 drift_{0.0f};                        // how far the wind has carried the clouds
    float snow_cover_ = 0.0f;

    void build_emitters();
    void strike();
    void update_sky(float dt);
    void update_light();
    void advance_blend(float dt);
    double daylight() const;
    double day_phase() const;
};

}  // namespace tevra::world
