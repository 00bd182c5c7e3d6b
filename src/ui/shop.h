#pragma once
// The shop along the bottom of the screen: a row of tabs over a sideways row of cards. A card
// tap never buys: it closes the shop and hands the item to the scene, which places or paints
// it; a land card asks before buying its chunk. Both rows follow the finger, and a press that
// travels more than 14 px is a scroll, never a purchase.
#include <string>
#include <vector>

#include "game/game.h"
#include "game/tile.h"
#include "ui/screen_host.h"
#include "ui/shop_cards.h"
#include "ui/toolkit.h"
#include "world/city.h"

struct ImFont;

namespace tevra::ui {

class Thumbnails;

class Shop {
  public:
    static constexpr float CARD_W = 196.0f, CARD_H = 276.0f, LAND_H = 250.0f;
    static constexpr float THUMB = 120.0f;
    // A card's stat and experience lines shrink down to this scale before they are cut.
    static constexpr float MIN_LINE_SCALE = 0.75f;
    static constexpr float LINE_ICON = 18.0f;  // icon size on those lines at full scale

    // Width of a line of icon-and-text pieces in font f at size fs, with icons `icon` px wide,
    // and the part of it that is gaps between pieces (they keep their size when a line shrinks).
    static float line_width(ImFont* f, float fs, float icon, const std::vector<CardPiece>& ps);
    static float line_gaps(const std::vector<CardPiece>& ps);
    // The scale, down to MIN_LINE_SCALE, at which a line `natural` px wide with `gaps` px of
    // gaps fits `width`; 1 when it fits as is.
    static float line_scale(float natural, float gaps, float width);

    static constexpr float TAB_H = 44.0f;   // two rows of tabs
    static constexpr float MIN_W = 620.0f;  // narrowest shop beside the main buttons
    static constexpr float NAME_LINES = 2;  // a card's name wraps onto this many lines at most

    // `thumbs` draws the cards' pictures; none without a renderer.
    Shop(Game& game, world::City& city, Toolkit& ui, ScreenHost& host, const Thumbnails* thumbs)
        : game_(game), city_(city), ui_(ui), host_(host), thumbs_(thumbs) {}

    // The panel's top edge and its right edge in HUD units for this viewport (it leaves the
    // main buttons their column when the screen is wide enough).
    float top() const;
    float right() const;
    bool leaves_column() const;
    // One size for each kind of line on every card of the tab, so neighbours read alike: the
    // name's font size (whole on at most two lines) and the scale of the stat and
    // experience lines (whole on one).
    float name_size() const { return name_size_; }
    float stat_scale() const { return stat_scale_; }
    float xp_scale() const { return xp_scale_; }
    // The name wrapped into lines at font size fs for a card's width.
    static std::vector<std::string> name_lines(ImFont* f, float fs, const std::string& name);

    // Closes when open; otherwise closes the other panels, ends any mode, deselects and opens
    // on the remembered tab.
    void toggle();
    void close() { open_ = false; }
    bool open() const { return open_; }
    // Rebuilds the cards of the tab, so prices, colours and locks follow money and level.
    void fill();
    void set_tab(const std::string& tab);
    const std::string& tab() const { return tab_; }
    const std::vector<ShopCard>& cards() const { return cards_; }
    // Lays the panel out for this frame (only while open).
    void draw();

  private:
    // Upright the shop is a sheet above the bottom bar, its controls of a finger's size.
    bool upright() const;
    float tab_h() const;
    float zoom_h() const;
    float tabs_h() const;
    float bottom() const;
    void draw_tabs(float width);
    void draw_cards(float width, float height);
    void draw_card(const ShopCard& c, std::size_t i);
    void tap(const ShopCard& c);

    Game& game_;
    world::City& city_;
    Toolkit& ui_;
    ScreenHost& host_;
    const Thumbnails* thumbs_;
    bool open_ = false;
    std::string tab_ = "house";
    std::vector<ShopCard> cards_;
    bool rewind_ = false;      // a new tab starts at its first card
    bool reveal_tab_ = false;  // scroll the selected tab into view
    float name_size_ = 22.0f, stat_scale_ = 1.0f, xp_scale_ = 1.0f;
    void fit_lines();
};

}  // namespace tevra::ui
