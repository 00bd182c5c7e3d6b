#pragma once
// The one modal dialog of the HUD: a dimmer over everything, a panel with a title, a body that
// scrolls when it is taller than the screen and a row of buttons. Requests made while a dialog
// shows wait in a queue and come up one after the other as buttons close them.
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "ui/toolkit.h"
#include "ui/tween.h"
#include "ui/widgets.h"

namespace tevra::ui {

// A screen box in HUD units.
struct Box {
    ImVec2 min{0.0f, 0.0f}, max{0.0f, 0.0f};
    ImVec2 centre() const { return {(min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f}; }
};

struct DialogButton {
    DialogButton(std::string l, std::function<void()> a = {}, Style s = Style::Navy,  // NOLINT
                 bool leave = false)
        : label(std::move(l)), action(std::move(a)), style(s), leave(leave) {}
    std::string label;
    std::function<void()> action;  // may be empty; runs after the dialog has closed
    Style style = Style::Navy;
    // The way out that Escape and a phone's back take, marked where it has an action of its
    // own; otherwise the last button without an action is.
    bool leave = false;
};

// A text (one wrapping, centred label) or a ready-made control drawn in the body as it is.
struct DialogBody {
    DialogBody() = default;
    DialogBody(std::string t) : text(std::move(t)) {}  // NOLINT: a text is the usual body
    DialogBody(const char* t) : text(t) {}             // NOLINT
    DialogBody(std::function<void(Toolkit&)> c) : control(std::move(c)) {}  // NOLINT
    std::string text;
    std::function<void(Toolkit&)> control;
    // A warning under the text, in red (only with a text body).
    std::string alert;
};

struct DialogRequest {
    std::string title;
    DialogBody body;
    std::vector<DialogButton> buttons;
};

class Dialogs {
  public:
    static constexpr float FADE_IN = 0.15f, QUICK_FADE_IN = 0.04f;
    static constexpr float TEXT_W = 520.0f;       // text bodies wrap here (480 at least)
    static constexpr float BUTTON_W = 150.0f;     // narrowest dialog button
    static constexpr float ROOM_MARGIN = 230.0f;  // title, buttons and margins
    static constexpr float MIN_BODY = 160.0f;     // a body never scrolls in less
    static constexpr int SETTLE_FRAMES = 2;       // laid out unseen before fading in
    static constexpr float SIDE_ROOM = 80.0f;     // screen left beside the panel
    static constexpr float SCROLL_BAR_W = 14.0f;
    // The widest body a screen of `viewport_w` HUD units holds, scroll bar included.
    static float widest_body(float viewport_w) { return viewport_w - SIDE_ROOM - SCROLL_BAR_W; }

    // Shows the dialog, or queues it behind the visible one.
    void show(DialogRequest r);
    // Closes the visible dialog and brings up the next queued one.
    void close();
    // Hides the visible dialog without touching the queue and shows `r` at once.
    void swap(DialogRequest r);
    // Closes everything: the visible dialog and every queued one.
    void clear();
    // Escape or back: presses the way out (see DialogButton::leave). A dialog whose every
    // choice changes something has none and stays; false then, or when none shows.
    bool leave();
    // Index of the visible dialog's way out, -1 when it has none.
    int leave_index() const;

    void update(float dt) { fade_.update(dt); }
    // Where the panel may lie: centred in the box at the width it needs (an empty box: the
    // whole screen), or with `fill` (an upright screen) as wide as the box, at its bottom.
    void set_room(Box room, bool fill) { room_ = room, fill_ = fill; }
    // Less motion: dialogs come up almost at once.
    void set_quick(bool on) { quick_ = on; }
    // Draws the dimmer and the dialog; a pressed button closes it and then runs its action.
    void draw(Toolkit& ui);

    bool visible() const { return visible_; }
    const std::string& title() const { return current_.title; }
    const DialogRequest& current() const { return current_; }
    std::size_t queued() const { return queue_.size(); }
    float alpha() const { return fade_.value(); }
    // The body's fitted height and the height its content needs (0 before the first frame).
    float body_height() const { return body_h_; }
    float body_need() const { return need_; }
    // Screen box of the visible dialog's buttons, in order (for tests and the pictures).
    const std::vector<Box>& button_boxes() const { return boxes_; }
    // Box of the body's scroll area, and of the whole panel.
    Box body_box() const { return body_box_; }
    Box panel_box() const { return panel_box_; }

  private:
    void open(DialogRequest r);
    void press(std::size_t i);
    float fitted_height(float viewport_h) const;

    bool visible_ = false;
    DialogRequest current_;
    std::deque<DialogRequest> queue_;
    Tween fade_{0.0f};
    float need_ = 0.0f, need_w_ = 0.0f, body_h_ = 0.0f;
    bool to_top_ = false;
    bool quick_ = false;
    int settle_ = 0;
    int serial_ = 0;  // a fresh ImGui id per dialog, so scroll state never carries over
    std::vector<Box> boxes_;
    Box body_box_;
    Box panel_box_;
    Box room_;
    bool fill_ = false;
    float chrome_ = 0.0f;  // the panel's height beside its body, as last drawn
};

}  // namespace tevra::ui
