#pragma once
// The contract picker: a grid of contract cards, for one building (what each contract would
// pay, its investment, experience and grace) and for the area brush (name and experience).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/game.h"
#include "ui/screen_host.h"
#include "ui/toolkit.h"
#include "world/interaction.h"

namespace tevra::ui {

struct ContractCard {
    std::string name;
    std::string income;  // "+1.234"; empty on the area picker
    std::string invest;  // "Inversión 120"; empty without an investment
    std::uint32_t invest_color = 0;
    std::string xp;  // "+3 XP · gracia 30 min"
    std::uint32_t color = 0;
    bool enabled = true;
};

// Border colour of the contract at `idx` in the contract table.
std::uint32_t contract_color(std::size_t idx);
// One card per contract; `b` null for the area picker.
std::vector<ContractCard> read_cards(const Game& g, const Building* b);
// Draws the grid at the cursor; the index tapped, or -1.
int contract_cards(Toolkit& ui, const std::vector<ContractCard>& cards);

class ContractPicker {
  public:
    ContractPicker(Game& game, world::Interaction& modes, ScreenHost& host)
        : game_(game), modes_(modes), host_(host) {}

    void show_contracts(int uid);
    void ask_area_contract();
    void on_area_signed(const AreaSigning& result);
    // The text of the toast after an area signing.
    static std::string area_toast(const AreaSigning& result);
    // Runs a card's pick once the dialog that drew it is done drawing.
    void after_frame();

  private:
    Game& game_;
    world::Interaction& modes_;
    ScreenHost& host_;
    std::function<void()> pending_;
};

}  // namespace tevra::ui
