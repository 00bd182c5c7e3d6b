#pragma once
// The 3D resolution: the quality level's scale capped to a pixel budget, and a frame-rate
// watcher that lowers it while frames are slow and raises it again when they are fast.
#include <string>

namespace tevra::world {

inline constexpr double MAX_PIXELS = 2100000.0;  // most 3D pixels drawn per frame
inline constexpr double MIN_SCALE = 0.5;

// Largest scale that keeps a width x height window within MAX_PIXELS.
double pixel_cap(int width, int height);

class ResolutionScaler {
  public:
    // A new quality level's scale on a window of this size; resets the slow-frame factor.
    void apply(double level_scale, int width, int height);
    // Adds one frame. Returns the log line when the scale changed, else "".
    std::string frame(double dt);

    double scale() const { return scale_; }
    double factor() const { return _scale_k; }
    double base() const { return _base_scale; }

  private:
    double _base_scale = 1.0, _scale_k = 1.0, _fps_t = 0.0;
    int _fps_frames = 0, _fps_low = 0, _fps_high = 0;
    double scale_ = 1.0;
};

}  // namespace tevra::world
