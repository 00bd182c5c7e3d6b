#include "app/frame_pacer.h"

#include <algorithm>

namespace tevra {

FramePacer::FramePacer(bool vsync, int refresh_hz)
    : vsync_(vsync), period_(1.0 / (refresh_hz > 0 ? refresh_hz : DEFAULT_HZ)) {}

double FramePacer::rest(double interval, double busy, bool shown) {
    if (!shown) return std::max(0.0, HIDDEN_SECS - busy);
    if (vsync_ && probed_ < PROBE_FRAMES) {
        // Some drivers take the swap interval and never wait: most frames far quicker than
        // the display can show them give the claim away (slow frames prove nothing).
        if (interval < period_ * 0.7) ++quick_;
        if (++probed_ == PROBE_FRAMES && quick_ > PROBE_FRAMES / 2) vsync_ = false;
    }
    return vsync_ ? 0.0 : std::max(0.0, period_ - busy);
}

}  // namespace tevra
