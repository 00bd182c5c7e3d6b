#pragma once
// What each shop card says, worked out from the catalogue and the game as it stands: the
// item cards of a building tab and the land cards, with their colours, locks and the reason a
// tap would be refused. Pure data, so the shop's rules are tested without drawing.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/game.h"
#include "game/tile.h"
#include "ui/palette.h"

namespace tevra::ui {

// One icon-and-text piece of a card line; either part may be empty.
struct CardPiece {
    std::string icon;
    std::string text;
};

struct ShopCard {
    std::string id;  // the item; empty for a land card
    Tile chunk{0, 0};
    std::string name;  // gold title, translated
    std::vector<CardPiece> stats;
    std::vector<CardPiece> xp;     // experience and build time
    std::vector<CardPiece> price;  // price, level lock or "Construido"
    std::uint32_t price_color = TEXT;
    bool locked = false;  // below the item's level: the picture is darkened
    Refusal block;        // what a tap answers with; allowed starts placement
    // Land cards only.
    std::string size;
    std::string level;
    std::uint32_t level_color = TEXT;
};

// The tab keys in shop order: the catalogue's tabs, then "land".
const std::vector<std::string>& shop_tabs();
// A tab's translated label.
std::string shop_tab_label(std::string_view tab);

std::vector<ShopCard> item_cards(const Game& g, std::string_view tab);
std::vector<ShopCard> land_cards(const Game& g);
// Where a land chunk lies from the town hall, as a compass point: "Norte", "Sureste", ...
std::string compass(const Game& g, Tile chunk);

}  // namespace tevra::ui
