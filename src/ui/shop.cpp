/*
 * Draws the shop panel in immediate mode and turns a tap on a card into an action in the city.
 * toggle() and set_tab() call fill(), which rebuilds cards_ for the current tab and then has
 * fit_lines() choose text sizes shared by the whole tab; the drawing methods read those results
 * each frame. The tab row is drawn before the cards, so a tab picked there already supplies the
 * cards drawn below it in the same frame. rewind_ and reveal_tab_ carry a scroll request from a
 * tab change to the next drawing of each row, which clears them.
 */
#include "ui/shop.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/format.h"
#include "core/tr.h"
#include "ui/draw.h"
#include "ui/icon.h"
#include "ui/thumbnails.h"
#include "ui/widgets.h"

namespace tevra::ui {
namespace {

constexpr float MARGIN = 10.0f;
// Padding inside the panel: draw() pushes it as the window padding and top() counts it twice, so
// the computed height and the real one agree.
constexpr float PAD = 12.0f;
constexpr float ZOOM_H = 42.0f;  // the magnifier button under a card
constexpr float GAP = 14.0f;     // between cards
constexpr float BAR = 16.0f;     // the card row's scroll bar
constexpr float CLOSE_W = 58.0f;

// A line of icon-and-text pieces centred in `width` from `at`, drawn at `shrink` times its
// font and icon sizes; returns its height.
float centred_line(Toolkit& ui, ImDrawList* dl, ImVec2 at, float width,
                   const std::vector<CardPiece>& ps, std::uint32_t color, Font font,
                   float icon = 20.0f, float shrink = 1.0f) {
    ImFont* f = ui.font(font);
    const float full = ui.font_size(font);
    // The height comes from the unshrunk sizes, so a scaled line takes as much room as a full one
    // and the lines below it stay level from tab to tab.
    const float h = std::max(icon, full);
    const float gaps = Shop::line_gaps(ps);
    const float natural = Shop::line_width(f, full, icon, ps);
    const float fs = full * shrink;
    icon *= shrink;
    // Gaps are taken out before shrinking and put back whole, the way line_scale() works out the
    // scale. With natural 220, gaps 16 and shrink 0.84 the line is 16 + 204 * 0.84 = 187.4 px
    // wide.
    const float total = gaps + (natural - gaps) * shrink;
    // A line wider than `width` starts at the left edge, so what overflows does so on the right.
    float x = at.x + std::max(0.0f, (width - total) * 0.5f);
    for (const CardPiece& p : ps) {
        if (!p.icon.empty()) {
            draw_icon(dl, p.icon, {x, at.y + (h - icon) * 0.5f}, icon);
            x += icon + 4.0f;
        }
        if (!p.text.empty()) {
            dl->AddText(f, fs, {x, at.y + (h - fs) * 0.5f}, rgb(color), p.text.c_str());
            x += f->CalcTextSizeA(fs, 1e6f, 0.0f, p.text.c_str()).x + 8.0f;
        }
    }
    return h;
}

// A magnifier drawn as a ring and a handle, for the "Ampliar" button.
void magnifier(ImDrawList* dl, ImVec2 c, float r, ImU32 col) {
    // The ring sits up and left of the centre, and its edge crosses the diagonal at -0.2 + 0.62 *
    // 0.707 = 0.24 of r, so a handle starting at 0.25 of r joins it.
    dl->AddCircle({c.x - r * 0.2f, c.y - r * 0.2f}, r * 0.62f, col, 20, r * 0.24f);
    dl->AddLine({c.x + r * 0.25f, c.y + r * 0.25f}, {c.x + r * 0.85f, c.y + r * 0.85f}, col,
                r * 0.3f);
}

}  // namespace

float Shop::line_gaps(const std::vector<CardPiece>& ps) {
    // Starts at -8 to cancel the space after the last text. Two icon-and-text pieces give -8 + 12
    // + 12 = 16, a lone text gives 0, and an empty line stays at -8. The 4 and 8 must match the
    // advances in centred_line().
    float gaps = -8.0f;
    for (const CardPiece& p : ps)
        gaps += (p.icon.empty() ? 0.0f : 4.0f) + (p.text.empty() ? 0.0f : 8.0f);
    return gaps;
}

float Shop::line_width(ImFont* f, float fs, float icon, const std::vector<CardPiece>& ps) {
    float total = line_gaps(ps);
    for (const CardPiece& p : ps) {
        if (!p.icon.empty()) total += icon;
        if (!p.text.empty()) total += f->CalcTextSizeA(fs, 1e6f, 0.0f, p.text.c_str()).x;
    }
    return total;
}

float Shop::line_scale(float natural, float gaps, float width) {
    // Only glyphs and icons shrink. Half a pixel to spare, so rounding never tips the last
    // piece into being cut.
    const float scaled = natural - gaps;
    // An empty line has natural and gaps both at -8, so there is nothing to scale; returning 1
    // avoids a division by zero and leaves the tab's shared scale alone.
    if (scaled <= 0.0f) return 1.0f;
    // A 220 px line with 16 px of gaps in 188 px gives (188 - 0.5 - 16) / 204 = 0.84. A smaller
    // result than MIN_LINE_SCALE is raised to it, so a very long line can still be wider than
    // `width`.
    return std::clamp((width - 0.5f - gaps) / scaled, MIN_LINE_SCALE, 1.0f);
}

std::vector<std::string> Shop::name_lines(ImFont* f, float fs, const std::string& name) {
    std::vector<std::string> out;
    const float width = CARD_W - 16.0f;
    const char* p = name.c_str();
    const char* end = p + name.size();
    while (p < end) {
        // The wrap call takes a scale relative to the font's own size, not a pixel size, hence the
        // division.
        const char* brk = f->CalcWordWrapPositionA(fs / f->FontSize, p, end, width);
        // When not even one glyph fits, the break is p itself; stepping past it keeps the loop
        // moving.
        if (brk == p) ++brk;
        // Spaces around a break are dropped from both lines, since they would count in the
        // measured width and push the centred text off the middle. An empty name gives no lines at
        // all.
        std::string line(p, brk);
        while (!line.empty() && line.back() == ' ') line.pop_back();
        out.push_back(line);
        p = brk;
        while (p < end && *p == ' ') ++p;
    }
    return out;
}

bool Shop::upright() const {
    return host_.layout().portrait;
}

float Shop::tab_h() const {
    return upright() ? BTN_H : TAB_H;
}

float Shop::zoom_h() const {
    return upright() ? BTN_H : ZOOM_H;
}

// Two rows of tabs, or upright one row under the finger's size.
float Shop::tabs_h() const {
    return upright() ? tab_h() + 6.0f : TAB_H * 2.0f + 6.0f;
}

float Shop::bottom() const {
    return upright() ? host_.layout().bar_top - 8.0f
                     : ui_.viewport().y - host_.inset_bottom() - MARGIN;
}

bool Shop::leaves_column() const {
    if (upright()) return false;
    const ImVec2 vp = ui_.viewport();
    // The three margins are left of the shop, between shop and column, and right of the column.
    // What remains is exactly the width the shop gets from right(), so the column is kept only if
    // the shop still has MIN_W.
    return vp.x - host_.inset_left() - host_.inset_right() - 3.0f * MARGIN - MAIN_COLUMN_W >= MIN_W;
}

float Shop::right() const {
    if (upright()) return host_.layout().right;
    const ImVec2 vp = ui_.viewport();
    const float edge = vp.x - host_.inset_right() - MARGIN;
    return leaves_column() ? edge - MAIN_COLUMN_W - MARGIN : edge;
}

float Shop::top() const {
    const float row_h = CARD_H + 6.0f + zoom_h() + BAR;
    // Adds up what draw() stacks: padding, tabs, the 10 px item spacing, the card row and 8 px to
    // spare. In landscape that is 24 + 94 + 10 + 340 + 8 = 476. Item cards set the row height even
    // on the land tab, so the panel keeps its size when tabs change.
    const float h = PAD * 2.0f + tabs_h() + 10.0f + row_h + 8.0f;
    return bottom() - h;
}

void Shop::fit_lines() {
    Toolkit& ui = ui_;
    // Without fonts nothing can be measured, so the sizes keep their previous values.
    if (!ui.ready()) return;
    ImFont* bold = ui.font(Font::Bold);
    ImFont* small = ui.font(Font::Small);
    const float bfs = ui.font_size(Font::Bold), sfs = ui.font_size(Font::Small);
    // Must equal the width draw_card() gives the stat and experience lines, or the scale chosen
    // here would not fit them there.
    const float line_w = CARD_W - 8.0f;
    name_size_ = bfs;
    stat_scale_ = xp_scale_ = 1.0f;
    for (const ShopCard& c : cards_) {
        // The name shrinks, all cards alike, until every one fits its two lines.
        while (name_size_ > bfs * MIN_LINE_SCALE &&
               name_lines(bold, name_size_, c.name).size() > NAME_LINES)
            name_size_ -= 1.0f;
        auto scale = [&](const std::vector<CardPiece>& ps) {
            return line_scale(line_width(small, sfs, LINE_ICON, ps), line_gaps(ps), line_w);
        };
        // The smallest scale wins, so the most crowded line sets it for the tab. Land cards have
        // no stat or experience pieces and leave both scales at 1.
        stat_scale_ = std::min(stat_scale_, scale(c.stats));
        xp_scale_ = std::min(xp_scale_, scale(c.xp));
    }
}

void Shop::toggle() {
    if (open_) {
        open_ = false;
        return;
    }
    host_.close_panels();
    city_.interaction().cancel_mode();
    city_.interaction().select(0);
    // Set after close_panels(), so the shop ends up open even if that call closes it too.
    open_ = true;
    rewind_ = reveal_tab_ = true;
    fill();
}

void Shop::set_tab(const std::string& tab) {
    // Picking the tab already shown changes nothing, so its card row keeps its scroll position.
    if (tab == tab_) return;
    tab_ = tab;
    rewind_ = reveal_tab_ = true;
    fill();
}

void Shop::fill() {
    cards_ = tab_ == "land" ? land_cards(game_) : item_cards(game_, tab_);
    // Has to follow every rebuild of cards_, because the shared sizes depend on the names and
    // lines of exactly these cards.
    fit_lines();
}

void Shop::draw() {
    if (!open_) return;
    Toolkit& ui = ui_;
    const float left = host_.inset_left() + MARGIN, right = this->right();
    const float card_h = tab_ == "land" ? LAND_H : CARD_H + 6.0f + zoom_h();
    const float row_h = CARD_H + 6.0f + zoom_h() + BAR;
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {PAD, PAD});
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, {8.0f, 10.0f});
    begin_panel("##shop", {left, top()}, {.size = {right - left, bottom() - top()}});
    const float inner = right - left - PAD * 2.0f;
    draw_tabs(inner - CLOSE_W - 10.0f);
    ImGui::SameLine(0.0f, 10.0f);
    // Closing only clears the flag. The rest of this frame is still drawn, which keeps each begin
    // and push paired with its end and pop.
    if (btn(ui, "X##shop_close",
            {.min_width = CLOSE_W, .style = Style::Red, .height = tabs_h(), .font = Font::Title}))
        open_ = false;
    draw_cards(inner, std::max(card_h, row_h));
    end_panel();
    ImGui::PopStyleVar(2);
}

// Two rows of equal tabs, in the bold font when they fit and the small one otherwise; a row
// still too wide scrolls, and the selected tab is brought into view.
void Shop::draw_tabs(float width) {
    Toolkit& ui = ui_;
    const std::vector<std::string>& tabs = shop_tabs();
    // An odd count puts the extra tab in the first row: nine tabs make rows of five and four. The
    // list has at least "land", so per_row is never zero in the division below.
    const std::size_t per_row = upright() ? tabs.size() : (tabs.size() + 1) / 2;
    constexpr float GAP_X = 8.0f, GAP_Y = 6.0f;
    auto widest = [&](Font f) {
        float w = 0.0f;
        for (const std::string& t : tabs)
            w = std::max(w,
                         ui.font(f)
                             ->CalcTextSizeA(ui.font_size(f), 1e6f, 0.0f, shop_tab_label(t).c_str())
                             .x);
        return w + ImGui::GetStyle().FramePadding.x * 2.0f + 2.0f;  // as wide as btn makes it
    };
    // A pixel to spare, so a row that fits never shows a scroll bar.
    const float room = std::floor((width - GAP_X * static_cast<float>(per_row - 1)) /
                                  static_cast<float>(per_row)) -
                       1.0f;
    // A `width` of 900 with five tabs a row gives floor((900 - 32) / 5) - 1 = 172 px of room.
    // Upright the bold font stays even when it doesn't fit, and the row scrolls.
    const Font font = upright() || widest(Font::Bold) <= room ? Font::Bold : Font::Small;
    const float tab_w = std::max(room, widest(font));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {0.0f, 0.0f});
    ImGui::PushStyleVar(ImGuiStyleVar_ScrollbarSize, 4.0f);
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, {GAP_X, GAP_Y});
    const float rows = upright() ? 1.0f : 2.0f;
    // The 6 px are added only when the tabs overflow, to make space for the 4 px scroll bar under
    // them.
    begin_scroll(ui, "##shop_tabs",
                 {width, tab_h() * rows + GAP_Y * (rows - 1.0f) + (tab_w > room ? 6.0f : 0.0f)},
                 Axis::Horizontal);
    // The choice is acted on after the loop, so all tabs of this frame are styled against the same
    // tab_ and set_tab() runs once the styles are popped.
    std::string picked;
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        const std::string& t = tabs[i];
        if (i % per_row != 0) ImGui::SameLine();
        const std::string label = shop_tab_label(t) + "##tab_" + t;
        if (btn(ui, label.c_str(),
                {.min_width = tab_w,
                 .style = t == tab_ ? Style::Gold : Style::Navy,
                 .height = tab_h(),
                 .font = font}))
            picked = t;
        if (t == tab_ && reveal_tab_) {
            // Scrolls to the item submitted last, so it must come straight after the selected
            // tab's button. The flag is cleared even when the row fits, and later frames leave the
            // player's scrolling alone.
            if (tab_w > room) ImGui::SetScrollHereX(0.5f);
            reveal_tab_ = false;
        }
    }
    end_scroll();
    ImGui::PopStyleVar(3);
    if (!picked.empty()) set_tab(picked);
}

void Shop::draw_cards(float width, float height) {
    Toolkit& ui = ui_;
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {0.0f, 0.0f});
    ImGui::PushStyleVar(ImGuiStyleVar_ScrollbarSize, 10.0f);
    begin_scroll(ui, "##shop_cards", {width, height}, Axis::Horizontal);
    if (rewind_) {
        ImGui::SetScrollX(0.0f);
        rewind_ = false;
    }
    if (cards_.empty() && tab_ == "land") {
        ImGui::Dummy({1.0f, 90.0f});
        ImGui::SetCursorPosX(24.0f);
        label(ui, tr("Ya has comprado toda la isla."), MUTED, Font::Title);
    }
    for (std::size_t i = 0; i < cards_.size(); ++i) {
        draw_card(cards_[i], i);
        ImGui::SameLine(0.0f, GAP);
    }
    // The last card leaves a SameLine pending. This tiny item takes it up, so the scroll width
    // includes the gap after that card.
    if (!cards_.empty()) ImGui::Dummy({1.0f, 1.0f});
    end_scroll();
    ImGui::PopStyleVar(2);
}

void Shop::draw_card(const ShopCard& c, std::size_t i) {
    Toolkit& ui = ui_;
    const bool land = c.id.empty();
    const float ch = land ? LAND_H : CARD_H;
    ImGui::BeginGroup();
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, {8.0f, 6.0f});
    const ImVec2 a = ImGui::GetCursorScreenPos();
    // Land cards have an empty id, so the index is what keeps the widget ids of two cards with the
    // same name apart.
    const std::string id = c.name + "##card" + std::to_string(i) + c.id;
    const bool hit = tapped(ui, id.c_str(), {CARD_W, ch});
    // Both calls ask about the item submitted last, so they must stay directly behind tapped().
    const bool hover = ImGui::IsItemHovered(), held = ImGui::IsItemActive();
    ImDrawList* dl = ImGui::GetWindowDrawList();
    const ImVec2 b{a.x + CARD_W, a.y + ch};
    draw::rect(dl, a, b, rgb(held ? 0x222a4d : hover ? 0x36427a : NAVY2, 0.97f), 14.0f);
    draw::rect(dl, a, b, rgb(hover ? GOLD : 0x3d4880, hover ? 0.9f : 0.8f), 14.0f, 1.5f);

    // The name, whole, on one or two centred lines in a block two lines high on every card.
    float y = a.y + 8.0f;
    ImFont* bold = ui.font(Font::Bold);
    const float nfs = name_size_, line_h = nfs * 1.05f;
    const std::vector<std::string> lines = name_lines(bold, nfs, c.name);
    // A single line moves down by half a line: at 22 px, line_h is 23.1 and the offset 11.55. The
    // advance after the loop is always two lines, so everything below the name starts at the same
    // height on each card.
    float ny = y + (NAME_LINES - static_cast<float>(lines.size())) * line_h * 0.5f;
    for (const std::string& l : lines) {
        const float nw = bold->CalcTextSizeA(nfs, 1e6f, 0.0f, l.c_str()).x;
        dl->AddText(bold, nfs, {a.x + (CARD_W - nw) * 0.5f, ny}, rgb(GOLD), l.c_str());
        ny += line_h;
    }
    y += NAME_LINES * line_h + 6.0f;

    if (land) {
        // A patch of island ground with its sign, in place of a picture.
        const ImVec2 g0{a.x + 38.0f, y + 6.0f}, g1{a.x + CARD_W - 38.0f, y + 96.0f};
        draw::rect(dl, g0, g1, rgb(0x5f9e45), 12.0f);
        draw::rect(dl, {g0.x + 8.0f, g0.y + 8.0f}, {g1.x - 8.0f, g1.y - 8.0f}, rgb(0x78b657), 8.0f);
        const float sx = (g0.x + g1.x) * 0.5f;
        dl->AddRectFilled({sx - 2.5f, y + 34.0f}, {sx + 2.5f, y + 82.0f}, rgb(0x7a5a3a));
        draw::rect(dl, {sx - 30.0f, y + 18.0f}, {sx + 30.0f, y + 50.0f}, rgb(0xf4efe2), 4.0f);
        draw_icon(dl, "coin", {sx - 12.0f, y + 22.0f}, 24.0f);
        y += 104.0f;
        y += centred_line(ui, dl, {a.x, y}, CARD_W, {{"", c.size}}, MUTED, Font::Small) + 6.0f;
        y += centred_line(ui, dl, {a.x, y}, CARD_W, {{"", c.level}}, c.level_color, Font::Bold) +
             6.0f;
        centred_line(ui, dl, {a.x, y}, CARD_W, c.price, c.price_color, Font::Bold, 24.0f);
    } else {
        const ImVec2 t0{a.x + (CARD_W - THUMB) * 0.5f, y};
        const ImVec2 t1{t0.x + THUMB, t0.y + THUMB};
        // A soft stage under the picture.
        dl->AddCircleFilled({(t0.x + t1.x) * 0.5f, t0.y + THUMB * 0.55f}, THUMB * 0.5f,
                            rgb(0x3a4684, 0.9f), 40);
        const Thumbnails* th = thumbs_;
        // A handle of 0 means there is no picture to show, and the card then has just the stage.
        if (const unsigned tex = th ? th->get_thumb(c.id) : 0u; tex != 0) {
            const ImU32 tint = c.locked ? IM_COL32(89, 89, 102, 255) : IM_COL32_WHITE;
            // The v coordinates run from 1 to 0, which turns the picture over vertically, as a
            // texture whose first row is the bottom one needs.
            dl->AddImage(reinterpret_cast<ImTextureID>(static_cast<std::intptr_t>(tex)), t0, t1,
                         {0.0f, 1.0f}, {1.0f, 0.0f}, tint);
        }
        if (c.locked) {
            // A padlock over the darkened picture.
            const ImVec2 lc{t1.x - 16.0f, t0.y + 18.0f};
            dl->AddCircle({lc.x, lc.y - 3.0f}, 7.0f, rgb(TEXT), 16, 3.0f);
            draw::rect(dl, {lc.x - 11.0f, lc.y - 2.0f}, {lc.x + 11.0f, lc.y + 14.0f}, rgb(RED),
                       3.0f);
        }
        y += THUMB + 4.0f;
        y += centred_line(ui, dl, {a.x + 4.0f, y}, CARD_W - 8.0f, c.stats, MUTED, Font::Small,
                          LINE_ICON, stat_scale_) +
             4.0f;
        y += centred_line(ui, dl, {a.x + 4.0f, y}, CARD_W - 8.0f, c.xp, XP_BLUE, Font::Small,
                          LINE_ICON, xp_scale_) +
             6.0f;
        centred_line(ui, dl, {a.x, y}, CARD_W, c.price, c.price_color, Font::Bold, 24.0f);
    }
    if (!land) {
        ImGui::Dummy({CARD_W, 0.0f});
        // Read before the button is submitted, because the cursor moves on afterwards and the
        // magnifier is placed relative to the button's corner.
        const ImVec2 z = ImGui::GetCursorScreenPos();
        const std::string zoom = std::string(tr("Ampliar")) + "##zoom_" + c.id;
        if (btn(ui, zoom.c_str(), {.min_width = CARD_W, .height = zoom_h(), .font = Font::Small}))
            host_.show_model(c.id, 0);
        const float tw = ui.font(Font::Small)
                             ->CalcTextSizeA(ui.font_size(Font::Small), 1e6f, 0.0f, tr("Ampliar"))
                             .x;
        // btn centres its text, so half of the leftover width is where the text starts; the
        // magnifier's centre goes 16 px left of that.
        magnifier(ImGui::GetWindowDrawList(),
                  {z.x + (CARD_W - tw) * 0.5f - 16.0f, z.y + zoom_h() * 0.5f}, 10.0f, rgb(TEXT));
    }
    ImGui::PopStyleVar();
    ImGui::EndGroup();
    // Acts only once the group and style are closed, so what tap() sets off never runs in the
    // middle of the card's layout.
    if (hit) tap(c);
}

void Shop::tap(const ShopCard& c) {
    Game& g = game_;
    // A land card is never refused here, even with its price in red: it moves the camera to the
    // chunk and leaves the question to the host.
    if (c.id.empty()) {
        g.play(Sound::Click);
        open_ = false;
        const float s = static_cast<float>(CHUNK * 2);
        // The half steps aim at the middle of the chunk: chunk (1, 2) is focused at 1.5 and 2.5
        // chunk sides.
        city_.rig.focus({(c.chunk.x + 0.5f) * s, 0.0f, (c.chunk.z + 0.5f) * s}, 60.0f);
        host_.ask_chunk(c.chunk);
        return;
    }
    // The refusal is the one stored by the last fill(), not worked out anew. The shop stays open,
    // so another card can be chosen.
    if (c.block) {
        host_.toast(c.block.message());
        g.play(Sound::Error);
        return;
    }
    g.play(Sound::Click);
    open_ = false;
    // Clearing open_ leaves cards_ untouched, so c still refers to a live card here.
    city_.interaction().start_place(c.id);
}

}  // namespace tevra::ui
