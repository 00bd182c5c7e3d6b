#pragma once
// Timed fades of opacity, scale or any other number, advanced by the frame's dt so that
// tests can drive them exactly. A tween may wait (`delay`) before it starts moving.
#include <cstdint>

namespace tevra::ui {

enum class Ease : std::uint8_t {
    Linear,
    OutCubic,  // fast start, soft landing: fades and slides
    InCubic,
    OutBack,  // slight overshoot: pop-in scale
};

// Shaped progress for t in [0, 1].
float ease(Ease e, float t);

// One number moving from `from` to `to` over `duration` seconds after `delay` seconds.
class Tween {
  public:
    Tween() = default;
    explicit Tween(float value) : from_(value), to_(value), value_(value) {}

    // Starts a new run, replacing any running one.
    void start(float from, float to, float duration, float delay = 0.0f, Ease e = Ease::Linear);
    // Jumps to `value` and stops.
    void set(float value);
    // Advances by dt seconds; returns true while still running.
    bool update(float dt);

    float value() const { return value_; }
    float target() const { return to_; }
    bool running() const { return running_; }

  private:
    float from_ = 0.0f, to_ = 0.0f, value_ = 0.0f;
    float duration_ = 0.0f, delay_ = 0.0f, elapsed_ = 0.0f;
    Ease ease_ = Ease::Linear;
    bool running_ = false;
};

// A message that shows fully opaque, holds, then fades out; restarting resets the hold.
class HoldFade {
  public:
    HoldFade(float hold, float fade) : hold_(hold), fade_(fade) {}
    void show() { alpha_.start(1.0f, 0.0f, fade_, hold_); }
    void hide() { alpha_.set(0.0f); }
    void set_fade(float secs) { fade_ = secs; }
    void update(float dt) { alpha_.update(dt); }
    float alpha() const { return alpha_.value(); }
    bool visible() const { return alpha_.value() > 0.0f; }

  private:
    float hold_, fade_;
    Tween alpha_{0.0f};
};

}  // namespace tevra::ui
