/*
 * Shapes a progress value with an easing curve, and steps a number through delay, motion and a
 * stop that lands exactly on the target.
 */
#include "ui/tween.h"

#include <algorithm>

namespace tevra::ui {

float ease(Ease e, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (e) {
        case Ease::Linear:
            return t;
        case Ease::OutCubic: {
            const float u = 1.0f - t;
            return 1.0f - u * u * u;
        }
        case Ease::InCubic:
            return t * t * t;
        // Halfway, u is -0.5 and the result is 1 - 0.338 + 0.425, about 1.09: past the target
        // before it settles back to 1.
        case Ease::OutBack: {
            constexpr float c1 = 1.70158f, c3 = c1 + 1.0f;
            const float u = t - 1.0f;
            return 1.0f + c3 * u * u * u + c1 * u * u;
        }
    }
    return t;
}

void Tween::start(float from, float to, float duration, float delay, Ease e) {
    from_ = from;
    to_ = to;
    duration_ = std::max(duration, 0.0f);
    delay_ = std::max(delay, 0.0f);
    elapsed_ = 0.0f;
    ease_ = e;
    value_ = from;
    running_ = true;
    if (duration_ == 0.0f && delay_ == 0.0f) set(to);
}

void Tween::set(float value) {
    from_ = to_ = value_ = value;
    running_ = false;
}

bool Tween::update(float dt) {
    if (!running_) return false;
    elapsed_ += std::max(dt, 0.0f);
    const float t = elapsed_ - delay_;
    if (t < 0.0f) return true;
    // A zero duration with a delay also ends here, before the division below could divide by it.
    if (t >= duration_) {
        set(to_);
        return false;
    }
    value_ = from_ + (to_ - from_) * ease(ease_, t / duration_);
    return true;
}

}  // namespace tevra::ui
