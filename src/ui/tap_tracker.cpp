/*
 * Classifies a press when its last pointer lifts: cancellation wins over multi-touch, which wins
 * over travel.
 */
#include "ui/tap_tracker.h"

#include <cmath>

namespace tevra::ui {

void TapTracker::set_bounds(float width, float height) {
    width_ = width;
    height_ = height;
}

bool TapTracker::inside(Point p) const {
    if (width_ <= 0.0f || height_ <= 0.0f) return true;
    return p.x >= 0.0f && p.y >= 0.0f && p.x < width_ && p.y < height_;
}

void TapTracker::press(std::int64_t id, Point at) {
    if (pointers_ > 0) {
        // A further finger: whatever this is, it is no longer a single tap.
        ++pointers_;
        multi_ = true;
        return;
    }
    pointers_ = 1;
    primary_id_ = id;
    last_pos_ = at;
    travel_ = travel_x_ = travel_y_ = 0.0f;
    multi_ = cancelled_ = false;
    last_ = Gesture::None;
}

void TapTracker::move(std::int64_t id, Point at) {
    if (!primary(id)) return;
    const float dx = at.x - last_pos_.x, dy = at.y - last_pos_.y;
    travel_x_ += std::fabs(dx);
    travel_y_ += std::fabs(dy);
    // Adds up the path, not the distance from the start: 8 pixels out and 8 back make 16, a drag.
    travel_ += std::hypot(dx, dy);
    last_pos_ = at;
}

Gesture TapTracker::release(std::int64_t id, Point at) {
    if (pointers_ == 0) return Gesture::None;
    if (id == primary_id_) {
        // Counts the final step too, so 10 pixels plus a last 5 exceed the limit of 14. This must
        // precede the decrement below, since move() ignores pointers once none is held.
        move(id, at);
        if (!inside(at)) cancelled_ = true;
    }
    if (--pointers_ > 0) return Gesture::None;
    if (cancelled_)
        last_ = Gesture::None;
    else if (multi_)
        last_ = Gesture::Multi;
    else if (travel_ > SHOP_TAP)
        last_ = Gesture::Drag;
    else
        last_ = Gesture::Tap;
    return last_;
}

void TapTracker::cancel() {
    if (pointers_ == 0) return;
    cancelled_ = true;
    // With the count at zero, the late release of a cancelled press returns None early.
    pointers_ = 0;
    last_ = Gesture::None;
}

}  // namespace tevra::ui
