#pragma once
// The bar along the bottom while the city is in a mode: one line of instructions (two with a
// placement warning) and the buttons that end or steer the mode.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/game.h"
#include "ui/dialog.h"
#include "ui/palette.h"
#include "ui/screen_host.h"
#include "ui/toolkit.h"
#include "ui/widgets.h"
#include "world/camera_rig.h"
#include "world/interaction.h"

namespace tevra::ui {

enum class BarAction : std::uint8_t { Erase, Done, Change, Rotate, Place, Cancel, Exit };

struct BarButton {
    std::string label;
    Style style = Style::Navy;
    bool enabled = true;
    BarAction action = BarAction::Done;
};

struct BarView {
    std::string label;  // hidden while walking
    std::uint32_t tint = TEXT;
    std::vector<BarButton> buttons;
};

class ActionBar {
  public:
    // `rig` places the instructions clear of the ghost on the screen.
    ActionBar(Game& game, world::Interaction& modes, const world::CameraRig& rig, Toolkit& ui,
              ScreenHost& host)
        : game_(game), modes_(modes), rig_(rig), ui_(ui), host_(host) {}

    // Refills the bar for the city's mode (on entering it and after changes within it).
    void fill();
    // The ghost moved or turned: "Colocar" follows `ok`, and a warning joins the label.
    void ghost_moved(bool ok);
    void press(BarAction a);
    void draw();
    const BarView& view() const { return view_; }
    const std::vector<Box>& button_boxes() const { return boxes_; }
    // Where the instructions stood this frame (empty while hidden), and whether they moved to
    // the top because what the player draws or places came under them at the bottom.
    Box label_box() const { return label_box_; }
    bool label_on_top() const { return label_top_; }

  private:
    // The screen point the player works at: the pointer, or the ghost when there is one.
    std::optional<ImVec2> work_point() const;
    std::string first_line_;
    BarView view_;
    std::vector<Box> boxes_;
    Game& game_;
    world::Interaction& modes_;
    const world::CameraRig& rig_;
    Toolkit& ui_;
    ScreenHost& host_;
    int filled_mode_ = -1;
    Box label_box_;
    bool label_top_ = false;
};

}  // namespace tevra::ui
