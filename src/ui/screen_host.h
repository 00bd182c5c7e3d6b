#pragma once
// What a screen may ask of the HUD that holds it: dialogs and toasts, work after the frame,
// the frame's own refreshes and panels. Screens are handed the subsystems they read and drive
// when they are made; this is their only way back to the HUD, so no screen reaches anything
// else through it.
#include <functional>
#include <string>
#include <vector>

#include "game/tile.h"
#include "ui/dialog.h"
#include "ui/widgets.h"

namespace tevra::ui {

class Toolkit;

// The column of the HUD's main buttons, which the panels beside it leave room for.
inline constexpr float MAIN_COLUMN_W = 250.0f;

// Where the HUD's frame lies this frame, in HUD units. An upright window stacks the frame:
// the top bar in two rows, the goal folded to a line, the main buttons as a bar along the
// bottom, and the shop, the info panel and dialogs full width above that bar.
struct FrameLayout {
    bool portrait = false;
    float left = 0.0f, top = 0.0f, right = 0.0f, bottom = 0.0f;  // inside the safe area
    float bar_top = 0.0f;   // upright: where the bottom bar begins
    float head_end = 0.0f;  // upright: where the top bar and its second row end
};

class ScreenHost {
  public:
    virtual ~ScreenHost() = default;

    // Shows a modal dialog, or queues it behind the visible one.
    virtual void dialog(std::string title, DialogBody body, std::vector<DialogButton> buttons) = 0;
    // Hides the visible dialog without touching the queue and shows this one instead.
    virtual void swap_dialog(std::string title, DialogBody body,
                             std::vector<DialogButton> buttons) = 0;
    virtual void close_dialog() = 0;
    // Closes the visible dialog and every queued one.
    virtual void clear_dialogs() = 0;
    virtual bool dialog_shown() const = 0;
    virtual void toast(const std::string& text) = 0;
    // Ends the toast at once if it still says `text` (a newer one stays).
    virtual void end_toast(const std::string& text) = 0;
    // An advisor's portrait beside their name and words; without buttons, "Entendido".
    virtual void advisor_say(const std::string& who, const std::string& title,
                             const std::string& text, const std::string& mood = "ok",
                             std::function<void(Toolkit&)> extra = {},
                             std::vector<DialogButton> buttons = {}) = 0;
    // Runs `f` once the dialogs have drawn: a control in a dialog's body must not close or
    // replace its own dialog while the body is being drawn.
    virtual void later(std::function<void()> f) = 0;

    // Names the control just drawn, for box_of.
    virtual void remember(const std::string& name) = 0;
    virtual Box box_of(const std::string& name) const = 0;
    // Insets of the safe area, in HUD units.
    virtual float inset_left() const = 0;
    virtual float inset_right() const = 0;
    virtual float inset_top() const = 0;
    virtual float inset_bottom() const = 0;
    virtual const FrameLayout& layout() const = 0;

    virtual void refresh_top() = 0;
    virtual void refresh_weather() = 0;
    virtual void refresh_info() = 0;
    // Hides the shop and the info panel (or leaves photo mode).
    virtual void close_panels() = 0;
    virtual void ask_chunk(Tile chunk) = 0;
    virtual void ask_area_contract() = 0;
    // The full-screen 3D viewer of an item at an upgrade level, over everything.
    virtual void show_model(const std::string& id, int up = 0) = 0;
};

}  // namespace tevra::ui
