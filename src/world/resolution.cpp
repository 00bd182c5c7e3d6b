/*
 * Turns a quality level's scale into the drawn 3D scale and adjusts it to the frame rate. apply()
 * sets the base and resets the factor; frame() averages the rate over windows of two seconds and
 * moves the factor after enough slow or fast ones in a row. The result is base times factor, with
 * MIN_SCALE as its floor.
 */
#include "world/resolution.h"

#include <algorithm>
#include <cmath>

#include "core/format.h"
#include "core/tr.h"

namespace tevra::world {

namespace {
constexpr double WINDOW_SECS = 2.0;
constexpr double SLOW_FPS = 28.0, FAST_FPS = 50.0;
constexpr int SLOW_WINDOWS = 2, FAST_WINDOWS = 5;
constexpr double STEP = 0.1, LOWEST_FACTOR = 0.6;
}  // namespace

double pixel_cap(int width, int height) {
    // The floor of one pixel avoids dividing by zero for an empty window. The root below is needed
    // because the scale applies to both axes: 2560 x 1440 gives about 0.75.
    const double px = std::max(1.0, static_cast<double>(width) * static_cast<double>(height));
    return std::sqrt(MAX_PIXELS / px);
}

void ResolutionScaler::apply(double level_scale, int width, int height) {
    _base_scale = std::min(level_scale, pixel_cap(width, height));
    _scale_k = 1.0;
    scale_ = std::max(MIN_SCALE, _base_scale);
}

std::string ResolutionScaler::frame(double dt) {
    _fps_t += dt;
    ++_fps_frames;
    if (_fps_t < WINDOW_SECS) return "";
    const double fps = _fps_frames / _fps_t;
    _fps_t = 0.0;
    _fps_frames = 0;
    _fps_low = fps < SLOW_FPS ? _fps_low + 1 : 0;
    _fps_high = fps > FAST_FPS ? _fps_high + 1 : 0;
    double k = _scale_k;
    if (_fps_low >= SLOW_WINDOWS) {
        // Two slow windows take 1.0 to 0.9; clearing the streak makes the next step wait for two
        // more.
        k = std::max(LOWEST_FACTOR, _scale_k - STEP);
        _fps_low = 0;
    } else if (_fps_high >= FAST_WINDOWS) {
        k = std::min(1.0, _scale_k + STEP);
        _fps_high = 0;
    }
    if (std::abs(k - _scale_k) < 1e-6) return "";
    _scale_k = k;
    // Under the floor the factor still moves, but the picture does not: nothing to say.
    const double old = scale_;
    scale_ = std::max(MIN_SCALE, _base_scale * k);
    if (std::abs(scale_ - old) < 1e-6) return "";
    return strf(N_("Resolución 3D: %d %% (%.0f FPS)"),
                static_cast<int>(std::lround(scale_ * 100.0)), fps);
}

}  // namespace tevra::world
