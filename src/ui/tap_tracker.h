#pragma once
// Tap versus drag: a press that travels more than SHOP_TAP pixels before it is released is a
// drag (it scrolls), never a tap (an action). Pure state, fed with pointer positions, so the
// HUD, the city and the tests share one rule.
#include <cstdint>

namespace tevra::ui {

struct Point {
    float x = 0.0f;
    float y = 0.0f;
};

// What a finished press turned out to be.
enum class Gesture : std::uint8_t {
    None,   // nothing was pressed, or the press was cancelled / released outside
    Tap,    // released within the travel limit: the control's action runs
    Drag,   // travelled more than the limit: it scrolled, no action
    Multi,  // a second finger joined: a pinch or two-finger gesture, no action
};

// Tracks one press of the primary pointer (the mouse or the first finger) and counts the
// other fingers that join it. Ids are the caller's: e.g. 0 for the mouse, finger ids else.
class TapTracker {
  public:
    static constexpr float SHOP_TAP = 14.0f;

    // Area inside which a release may count as a tap (the window); empty means everywhere.
    void set_bounds(float width, float height);

    void press(std::int64_t id, Point at);
    void move(std::int64_t id, Point at);
    // Returns the outcome when the last pointer of the press lifts, None before that.
    Gesture release(std::int64_t id, Point at);
    // Focus lost, window left while pressed, or a dialog took over: the press is no tap.
    void cancel();

    bool held() const { return pointers_ > 0; }
    bool primary(std::int64_t id) const { return held() && id == primary_id_; }
    // Path length of the primary pointer since the press, and along each axis.
    float travel() const { return travel_; }
    float travel_x() const { return travel_x_; }
    float travel_y() const { return travel_y_; }
    // True once the current (or last) press passed the limit or became multi-finger.
    bool dragging() const { return travel_ > SHOP_TAP || multi_; }
    bool multi() const { return multi_; }
    int pointers() const { return pointers_; }
    // Outcome of the most recent finished press (None while one is held).
    Gesture last() const { return last_; }

  private:
    bool inside(Point p) const;

    std::int64_t primary_id_ = 0;
    Point last_pos_{};
    float travel_ = 0.0f, travel_x_ = 0.0f, travel_y_ = 0.0f;
    int pointers_ = 0;
    bool multi_ = false;
    bool cancelled_ = false;
    float width_ = 0.0f, height_ = 0.0f;
    Gesture last_ = Gesture::None;
};

}  // namespace tevra::ui
