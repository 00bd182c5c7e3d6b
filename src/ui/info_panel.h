#pragma once
// The panel of the selected building along the bottom: what it is, what it does to its
// neighbours, its state and what it will pay, and a row with every action that applies to it
// now. What it shows is read from Game in one pure step, so tests can check it without drawing.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/game.h"
#include "ui/dialog.h"
#include "ui/palette.h"
#include "ui/screen_host.h"
#include "ui/toolkit.h"
#include "ui/widgets.h"
#include "world/city.h"

namespace tevra::ui {

enum class InfoAction : std::uint8_t {
    Collect,
    Contracts,
    Cancel,
    Repair,
    Trial,
    Desokupa,
    Expropriate,
    SpeedUp,
    Upgrade,
    Move,
    Sell,
};

struct InfoButton {
    std::string label;
    Style style = Style::Navy;
    bool enabled = true;
    InfoAction action = InfoAction::Move;
};

struct InfoView {
    std::string title;
    BuildingState state = BuildingState::Done;
    std::string status;  // one or two lines
    std::uint32_t status_color = TEXT;
    std::string details;  // one fact per line
    std::string key;      // everything that decides the buttons
    std::vector<InfoButton> buttons;
};

// What the panel shows for building `uid`; nothing when no building has that uid.
std::optional<InfoView> read_info(const Game& g, int uid);
// 2.0 -> "2", 0.96 -> "1", 1.5 -> "1,5".
std::string short_amount(double v);

class InfoPanel {
  public:
    InfoPanel(Game& game, world::City& city, Toolkit& ui, ScreenHost& host,
              std::function<void(int)> show_contracts)
        : game_(game),
          city_(city),
          ui_(ui),
          host_(host),
          show_contracts_(std::move(show_contracts)) {}

    // 0 hides the panel; any other uid shows it, rebuilding the buttons.
    void show(int uid);
    // Re-reads the texts; the buttons change only when their key does.
    void refresh();
    bool open() const { return uid_ != 0; }
    int uid() const { return uid_; }
    const InfoView& view() const { return view_; }
    const std::vector<InfoButton>& buttons() const { return buttons_; }
    // What tapping a button of the row does (confirmations open as dialogs).
    void press(InfoAction a);
    void draw();
    // Screen boxes of the buttons as last drawn, in order, and of the close button.
    const std::vector<Box>& button_boxes() const { return boxes_; }
    Box close_box() const { return close_box_; }

  private:
    void ask_cancel();
    void ask_sell();

    Game& game_;
    world::City& city_;
    Toolkit& ui_;
    ScreenHost& host_;
    std::function<void(int)> show_contracts_;
    int uid_ = 0;
    std::string state_key_;
    InfoView view_;
    std::vector<InfoButton> buttons_;
    std::vector<Box> boxes_;
    Box close_box_;
    float body_need_ = 0.0f;  // upright: the height the body took, as last drawn
};

}  // namespace tevra::ui
