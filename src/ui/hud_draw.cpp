// Drawing of the HUD frame: the top bar, its second row, the goal panel and the main buttons,
// then the screens, the modal dialog and the toast over everything.
#include <imgui_internal.h>

#include <algorithm>

#include "core/format.h"
#include "core/tr.h"
#include "render/renderer.h"
#include "ui/draw.h"
#include "ui/hud.h"
#include "ui/hud_pieces.h"
#include "ui/icon.h"
#include "ui/model_viewer.h"
#include "ui/photo_mode.h"
#include "ui/screens.h"
#include "ui/shop.h"
#include "ui/thumbnails.h"

namespace tevra::ui {
using namespace hud_pieces;
namespace {

// Walk mode's stick in the bottom-left corner (under a finger while held), touch screens only.
void draw_walk_stick(const world::City& city, ImVec2 viewport) {
    const world::Walker* w = city.interaction().walker();
    // The width check also guards the division below, which has no scale to give without a scene
    // width.
    if (!w || !world::Walker::touch() || w->screen.x <= 0.0f) return;
    // One factor, taken from the widths, serves both axes, so the circles stay round. A viewport
    // 1280 wide over a scene 2560 wide gives 0.5, and a stick base at (300, 900) lands at (150,
    // 450).
    const float k = viewport.x / w->screen.x;  // scene pixels to HUD units
    const glm::vec2 b = w->stick_base() * k, n = w->knob() * k;
    const float r = world::Walker::STICK * k;
    // The background list is painted beneath all ImGui windows, so panels cover the stick and not
    // the other way round.
    ImDrawList* dl = ImGui::GetBackgroundDrawList();
    dl->AddCircleFilled({b.x, b.y}, r, IM_COL32(255, 255, 255, 31), 48);
    dl->AddCircle({b.x, b.y}, r, IM_COL32(255, 255, 255, 115), 48, 3.0f);
    dl->AddCircleFilled({n.x, n.y}, 0.42f * r, IM_COL32(255, 255, 255, 128), 32);
}

}  // namespace

// The order carries data: insets and layout_ come first, draw_top_bar sets second_row_y_ for the
// row and the goal, the goal and the main buttons leave their boxes, and the toast reads those
// last. A piece moved ahead of its source would work with an old value or an emptied box.
void Hud::draw() {
    Toolkit& ui = env_.ui;
    boxes_.clear();
    // Emptied, so that a goal panel or button column left out of this frame takes no room from the
    // toast. goal_bottom_ is not reset: the tests below need to know where the goal ended even
    // after frames in which it was hidden.
    goal_box_ = main_box_ = {};
    if (ui.viewport().x != last_viewport_.x || ui.viewport().y != last_viewport_.y)
        safe_area_from_display();
    update_insets();
    lay_out();
    if (photo_->on()) {
        // The picture is the city: the panel, any dialog and the toasts alone.
        photo_->draw(ui);
        dialogs_.draw(ui);
        screens_->after_frame();
        place_toast();
        note_panels();
        if (!first_frame_done_) end_of_first_frame();
        return;
    }
    draw_walk_stick(env_.city, ui.viewport());
    if (layout_.portrait) {
        draw_top_bar_portrait();
        draw_second_row();
    } else {
        draw_top_bar();
        draw_second_row();
    }
    if (building_) {
        screens_->draw_action_bar();
    } else if (layout_.portrait) {
        // Stacked: the sheet or the panel above the bottom bar, the goal line under the top
        // bar when it stays clear of them.
        const ImGuiWindow* info = ImGui::FindWindowByName("##info");
        // The upper edge of what lies lowest: the open shop, else the info panel, else the bottom
        // bar. The info panel is drawn further down, so its position here dates from an earlier
        // frame; until ImGui has made that window, the lookup gives null and the bar's top stands
        // in.
        const float below = shop_->open()                   ? shop_->top()
                            : screens_->info_open() && info ? info->Pos.y
                                                            : layout_.bar_top;
        // A hidden goal keeps its old goal_bottom_, so the answer does not flip from frame to
        // frame while the sheet stays put. With neither shop nor panel open the goal is drawn
        // without this test.
        if (goal_bottom_ <= below - ROW_GAP || (!shop_->open() && !screens_->info_open()))
            draw_goal_portrait();
        if (shop_->open())
            shop_->draw();
        else
            screens_->draw_info();
        draw_bottom_bar();
        if (!shop_->open() && !screens_->info_open() && !env_.city.home_in_view())
            draw_home_button();
    } else {
        // The shop, two rows of tabs over its cards, may need the goal panel's room.
        if (!shop_->open() || goal_bottom_ <= shop_->top()) draw_goal();
        if (shop_->open()) {
            shop_->draw();
            if (shop_->leaves_column()) draw_main_buttons();
        } else {
            draw_main_buttons();
            screens_->draw_info();
            if (!screens_->info_open() && !env_.city.home_in_view()) draw_home_button();
        }
    }
    if (thumbs_) thumbs_->step();
    if (layout_.portrait)
        dialogs_.set_room({{layout_.left, layout_.top}, {layout_.right, layout_.bar_top - ROW_GAP}},
                          true);
    else
        dialogs_.set_room(
            {{inset_l_, inset_t_}, {ui.viewport().x - inset_r_, ui.viewport().y - inset_b_}},
            false);
    dialogs_.draw(ui);
    if (viewer_) viewer_->draw(ui, env_.app.renderer);
    screens_->after_frame();
    // Only now are the dialog's panel, the goal box and the button column settled for the toast to
    // keep clear of, and the windows begun whose Active flag note_panels reads.
    place_toast();
    note_panels();
    if (!first_frame_done_) end_of_first_frame();
}

// Near the top, under the second row and beside the goal panel, clear of the main buttons.
// Over a dialog it moves above or below the panel, and waits while neither has room, so it
// never hides what the dialog says.
void Hud::place_toast() {
    Toolkit& ui = env_.ui;
    const ImVec2 vp = ui.viewport();
    toast_box_ = {};
    toast_waits_ = false;
    if (!toast_.visible() || toast_.text().empty()) return;
    auto show = [&](float top, float left, float right) {
        const float w = right - left;
        const ImVec2 sz = toast_.size(ui, w);
        const float cx = (left + right) * 0.5f;
        toast_.draw(ui, top, w, cx);
        toast_box_ = {{cx - sz.x * 0.5f, top}, {cx + sz.x * 0.5f, top + sz.y}};
    };
    const float left = inset_l_ + MARGIN, right = vp.x - inset_r_ - MARGIN;
    if (viewer_) {
        toast_waits_ = true;
        return;
    }
    if (dialogs_.visible()) {
        // The free heights over and under the panel, less a margin at both ends. With a margin of
        // 10 and the panel's top at 120, above is 100; a toast 40 high then starts at 10 + 30 =
        // 40, midway between the screen's top and the panel.
        const Box p = dialogs_.panel_box();
        const float h = toast_.size(ui, right - left).y;
        const float above = p.min.y - 2.0f * MARGIN, below = vp.y - p.max.y - 2.0f * MARGIN;
        if (h <= above)
            show(MARGIN + (above - h) * 0.5f, left, right);
        else if (h <= below)
            show(p.max.y + MARGIN + (below - h) * 0.5f, left, right);
        else
            toast_waits_ = true;
        return;
    }
    if (layout_.portrait) {
        // Upright: under the goal line, across the screen.
        const bool goal = goal_box_.max.y > goal_box_.min.y;
        // Without a goal line the toast goes under the header, whose end draw_second_row has
        // already pushed down if it needed two lines.
        show((goal ? goal_box_.max.y : layout_.head_end) + ROW_GAP, left, right);
        return;
    }
    const float top = second_row_y_ + BTN_H + ROW_GAP;
    const float from = goal_box_.max.x > goal_box_.min.x ? goal_box_.max.x + MARGIN : left;
    show(top, from, right);
    // Overlap can be judged only once show has filled toast_box_. The column hangs in the
    // bottom-right corner, so its top and left edges are enough to compare with; on a hit the
    // strip ends a margin before it.
    const bool on_buttons = main_box_.max.x > main_box_.min.x &&
                            toast_box_.max.y > main_box_.min.y &&
                            toast_box_.max.x > main_box_.min.x;
    if (on_buttons) show(top, from, main_box_.min.x - MARGIN);
}

// Reads the panels back from ImGui by window name, so a name here must match the one its panel is
// begun with, or the panel silently drops out of panel_rects. ImGui keeps windows from earlier
// frames, hence the Active test; Hidden leaves out those begun but not shown yet.
void Hud::note_panels() {
    panels_.clear();
    for (const char* name : {"##top", "##second_row", "##goal", "##main", "##shop", "##info",
                             "##action_bar", "##action_label", "##photo"}) {
        const ImGuiWindow* w = ImGui::FindWindowByName(name);
        if (!w || !w->Active || w->Hidden) continue;
        panels_.push_back({w->Pos, {w->Pos.x + w->Size.x, w->Pos.y + w->Size.y}});
    }
}

std::vector<world::ScreenRect> Hud::panel_rects() const {
    const float k = env_.ui.ui_scale();
    std::vector<world::ScreenRect> out;
    for (const Box& b : panels_)
        out.push_back({{b.min.x * k, b.min.y * k}, {b.max.x * k, b.max.y * k}});
    return out;
}

// Maps the covers registered with the toolkit to output pixels. An output 1920 wide over a
// viewport of 1280 gives kx 1.5, so a cover starting at x 200 starts at pixel 300. The floor of 1
// avoids dividing by zero while the viewport has no size.
std::vector<render::LabelCover> Hud::label_covers(int w, int h) const {
    const ImVec2 vp = env_.ui.viewport();
    const float kx = static_cast<float>(w) / std::max(1.0f, vp.x);
    const float ky = static_cast<float>(h) / std::max(1.0f, vp.y);
    std::vector<render::LabelCover> out;
    for (const Toolkit::Cover& c : env_.ui.covers())
        out.push_back(
            {{c.min.x * kx, c.min.y * ky}, {c.max.x * kx, c.max.y * ky}, c.rounding * ky});
    return out;
}

void Hud::draw_top_bar() {
    Toolkit& ui = env_.ui;
    const ImVec2 vp = ui.viewport();
    const float left = inset_l_ + MARGIN, right = vp.x - inset_r_ - MARGIN;
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {12.0f, 10.0f});
    begin_panel("##top", {left, layout_.top}, {.size = {right - left, TOP_H}, .alpha = 0.9f});
    ImDrawList* dl = ImGui::GetWindowDrawList();
    const ImVec2 o = ImGui::GetCursorScreenPos();
    const float h = TOP_H - 20.0f;

    // Level badge: the star with the level on it, the XP bar and its caption.
    const float star = 58.0f;
    level_badge(ui, dl, o, star, top_.level);
    ImGui::Dummy({star, h});
    remember("level");
    ImGui::SameLine(0.0f, 10.0f);
    ImGui::BeginGroup();
    ImGui::Dummy({1.0f, 4.0f});
    label(ui, strf(tr("Nivel %d"), top_.level), GOLD, Font::Small);
    ImGui::PushFont(ui.font(Font::Small));
    progress_bar(top_.xp_fraction, {220.0f, 22.0f}, rgb(XP_BLUE), top_.xp_caption.c_str());
    ImGui::PopFont();
    remember("xp");
    ImGui::EndGroup();

    // The four pills, centred in the room between the badge and the menu button.
    const std::vector<std::pair<std::string, Piece>> pills = {
        {"coins", {"coin", top_.coins, GOLD}},
        {"lux", {"lux", top_.lux, TEXT}},
        {"pop", {"pop", top_.pop, top_.pop_color}},
        {"worth", {"worth", top_.worth, TEXT}},
    };
    // Widths come first, since centring needs the total; pieces without a draw list only measures.
    // Contents 70 wide need 98 and are raised to 110, contents 130 wide give 158. Each pill counts
    // a gap of 10 after it.
    std::vector<float> widths;
    float total = 0.0f;
    for (const auto& [name, p] : pills) {
        widths.push_back(std::max(110.0f, pieces(ui, nullptr, {}, PILL_H, {p}) + 28.0f));
        total += widths.back() + 10.0f;
    }
    const float menu_w = 110.0f;
    // GetItemRectMax means the group just ended, so no ImGui item may be added in between.
    const float from = ImGui::GetItemRectMax().x + 20.0f, to = right - 12.0f - menu_w - 20.0f;
    // With from 300, to 1100 and a total of 600, x is 400. A total of 900 would give 250, over the
    // level group, so max holds the pills at from and they run on to the right instead.
    float x = std::max(from, from + (to - from - total) * 0.5f);
    for (std::size_t i = 0; i < pills.size(); ++i) {
        const ImVec2 a{x, o.y + (h - PILL_H) * 0.5f}, b{x + widths[i], a.y + PILL_H};
        draw::rect(dl, a, b, WELL, PILL_H * 0.5f);
        pieces(ui, dl, {a.x + 12.0f, a.y}, PILL_H, {pills[i].second});
        // The pills are painted and are no ImGui items, so their boxes are entered by hand under
        // the names box_of is asked for.
        boxes_.emplace_back(pills[i].first, Box{a, b});
        x += widths[i] + 10.0f;
    }

    ImGui::SameLine(right - left - 12.0f - menu_w);
    if (btn(ui, tr("Menú"), menu_w)) show_settings();
    remember("menu");
    end_panel();
    ImGui::PopStyleVar();
    second_row_y_ = layout_.top + TOP_H + ROW_GAP;
}

// Measures, settles on one line or two, then draws from left to right: warning, event chips,
// bills, supplies, weather. Each width is the contents plus 14 on either side, and must be
// measured with the same pieces and fonts that are drawn later, or the text leaves its pill.
void Hud::draw_second_row() {
    Toolkit& ui = env_.ui;
    const ImVec2 vp = ui.viewport();
    const float right = vp.x - inset_r_ - MARGIN;
    constexpr float H = BTN_H;

    // Measure every piece first: the row is right-aligned.
    std::vector<float> chip_w;
    for (const EventChip& c : top_.chips)
        chip_w.push_back(pieces(ui, nullptr, {}, H, {{"", c.text, TEXT, Font::Small}}) + 28.0f);
    const std::vector<Piece> bills = {{"folder", std::to_string(top_.bills), top_.bills_color}};
    const std::vector<Piece> supplies = {
        {"power", strf("%d%%", top_.power), supply_color(top_.power)},
        {"water", strf("%d%%", top_.water), supply_color(top_.water)}};
    // The order counts: upright, pop_back takes the mood's word and front clears the weather's
    // name.
    std::vector<Piece> weather = {
        {top_.weather, top_.weather_name, TEXT, Font::Small, 32.0f},
        {top_.mood, std::to_string(top_.happiness), top_.happiness_color, Font::Bold, 30.0f},
        {"", top_.mood_word, top_.mood_color, Font::Small}};
    const float bills_w = pieces(ui, nullptr, {}, H, bills) + 28.0f;
    const float supplies_w = pieces(ui, nullptr, {}, H, supplies) + 28.0f;
    float weather_w = pieces(ui, nullptr, {}, H, weather) + 28.0f;
    // While the game cannot be saved, a red chip says why until a save succeeds.
    const std::string unsaved = env_.game.save_problem() == SaveProblem::None
                                    ? std::string()
                                    : strf(tr("Sin guardar: %s"), env_.game.save_problem_text());
    const std::vector<Piece> warning = {{"", unsaved, TEXT, Font::Small}};
    const float warning_w = unsaved.empty() ? 0.0f : pieces(ui, nullptr, {}, H, warning) + 28.0f;
    // Every chip brings its gap of 8, the last one too, which parts the chips from the bills.
    // Chips 100 and 150 wide give 266; on a line of their own that last gap goes, leaving 258.
    float chips_w = unsaved.empty() ? 0.0f : warning_w + 8.0f;
    for (const float w : chip_w) chips_w += w + 8.0f;
    // Upright and narrow, the mood's word and then the weather's name give way (their icons
    // stay), and the chips take a row of their own.
    const float room = right - layout_.left;
    // A call and not a value, so that it follows weather_w as pieces are dropped below. The 16 are
    // the two gaps between the three pills.
    auto own_w = [&] { return bills_w + supplies_w + weather_w + 16.0f; };
    bool split = false;
    if (layout_.portrait) {
        // Say the room is 500, the three pills 460 and the chips 200: 660 is too wide, so the
        // mood's word goes. If the pills then take 400, they fit alone and the weather's name
        // stays, but 600 with the chips still exceeds the room, so the row splits.
        if (own_w() + chips_w > room) {
            weather.pop_back();
            weather_w = pieces(ui, nullptr, {}, H, weather) + 28.0f;
        }
        if (own_w() > room) {
            weather.front().text.clear();
            weather_w = pieces(ui, nullptr, {}, H, weather) + 28.0f;
        }
        split = chips_w > 0.0f && own_w() + chips_w > room;
    }
    const float total = split ? std::max(own_w(), chips_w - 8.0f) : own_w() + chips_w;

    // A window without background or inputs of its own beyond its controls.
    const ImVec2 at{right - total, second_row_y_};
    ImGui::SetNextWindowPos(at);
    ImGui::SetNextWindowSize({total, split ? 2.0f * H + ROW_GAP : H});
    // Whatever is placed under the header later in the frame, such as an upright toast, must start
    // below the second line.
    if (split) layout_.head_end += H + ROW_GAP;
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {0.0f, 0.0f});
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, {8.0f, 0.0f});
    ImGui::Begin("##second_row", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                     ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoBackground |
                     ImGuiWindowFlags_NoNav | ImGuiWindowFlags_NoFocusOnAppearing);
    if (split) ImGui::SetCursorPosX(total - (chips_w - 8.0f));
    ImDrawList* dl = ImGui::GetWindowDrawList();
    if (!unsaved.empty()) {
        const ImVec2 p = ImGui::GetCursorScreenPos();
        const ImVec2 b{p.x + warning_w, p.y + H};
        const bool pressed = tapped(ui, "##unsaved", {warning_w, H});
        draw::rect(dl, p, b, rgb(ImGui::IsItemHovered() ? RED : CHIP_BAD, 0.97f), 12.0f);
        // The window has no background, so the warning and the chips register their own covers to
        // keep the city's labels from showing behind them.
        ui.add_cover(p, b, 12.0f);
        pieces(ui, dl, {p.x + 14.0f, p.y}, H, warning);
        remember("unsaved");
        if (pressed) {
            ui.clicked.emit();
            show_save_problem();
        }
        ImGui::SameLine();
    }
    for (std::size_t i = 0; i < top_.chips.size(); ++i) {
        const ImVec2 p = ImGui::GetCursorScreenPos();
        const float ch = 40.0f;
        const ImVec2 a{p.x, p.y + (H - ch) * 0.5f}, b{p.x + chip_w[i], a.y + ch};
        draw::rect(dl, a, b, rgb(top_.chips[i].good ? CHIP_GOOD : CHIP_BAD, 0.95f), ch * 0.5f);
        ui.add_cover(a, b, ch * 0.5f);
        pieces(ui, dl, {a.x + 14.0f, a.y}, ch, {{"", top_.chips[i].text, TEXT, Font::Small}});
        ImGui::Dummy({chip_w[i], H});
        ImGui::SameLine();
    }
    if (split) ImGui::SetCursorPos({total - own_w(), H + ROW_GAP});
    // Read before the button, which moves the cursor on. The contents are then painted over the
    // button, as ImGui draws in the order of the calls.
    const ImVec2 bp = ImGui::GetCursorScreenPos();
    if (pill_button(ui, "##bills", {bills_w, H})) show_archive();
    pieces(ui, dl, {bp.x + 14.0f, bp.y}, H, bills);
    remember("bills");
    ImGui::SameLine();
    const ImVec2 sp = ImGui::GetCursorScreenPos();
    if (pill_button(ui, "##supplies", {supplies_w, H})) show_supplies();
    pieces(ui, dl, {sp.x + 14.0f, sp.y}, H, supplies);
    remember("supplies");
    ImGui::SameLine();
    const ImVec2 wp = ImGui::GetCursorScreenPos();
    if (pill_button(ui, "##weather", {weather_w, H})) show_advisors();
    // Taken at once, while the weather button is still the last item.
    const bool hovered = ImGui::IsItemHovered();
    pieces(ui, dl, {wp.x + 14.0f, wp.y}, H, weather);
    remember("weather");
    if (hovered && top_.weather_real) {
        // The row runs with zero padding, which the tooltip window would otherwise inherit.
        ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {10.0f, 6.0f});
        ImGui::BeginTooltip();
        label(ui, tr("(tiempo real de Barcelona)"), TEXT, Font::Small);
        ImGui::EndTooltip();
        ImGui::PopStyleVar();
    }
    ImGui::End();
    ImGui::PopStyleVar(2);
}

void Hud::draw_goal() {
    if (!goal_.visible) return;
    Toolkit& ui = env_.ui;
    constexpr float W = 330.0f;
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {16.0f, 12.0f});
    begin_panel("##goal", {inset_l_ + MARGIN, second_row_y_}, {.alpha = 0.9f});
    label(ui, tr("OBJETIVO"), SKY, Font::Bold);
    label_wrapped(ui, goal_.text, W, TEXT, Font::Body);
    ImGui::Dummy({W, 2.0f});
    progress_bar(goal_.fraction, {W, 8.0f}, rgb(goal_.claimable ? GREEN : SKY));
    ImGui::Dummy({1.0f, 1.0f});
    label(ui, goal_.progress, GOLD, Font::Small);
    remember("goal");
    if (goal_.claimable) {
        ImGui::Dummy({1.0f, 2.0f});
        if (btn(ui, tr("¡Cobrar!"), W, Style::Gold)) env_.game.claim_goal();
        remember("claim");
    }
    // Must be read before end_panel, while the goal is still the current window; draw_main_buttons
    // does likewise with main_box_.
    goal_box_ = window_box();
    goal_bottom_ = goal_box_.max.y;
    end_panel();
    ImGui::PopStyleVar();
}

// Far from the town (the town hall out of the free room), a way back in the bottom-left corner.
void Hud::draw_home_button() {
    Toolkit& ui = env_.ui;
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {0.0f, 0.0f});
    // Upright, above the bottom bar.
    const float bottom = layout_.portrait ? layout_.bar_top - ROW_GAP : layout_.bottom;
    begin_bare("##home", {inset_l_ + MARGIN, bottom}, {0.0f, 1.0f});
    if (btn(ui, tr("Volver al pueblo"), 220.0f)) env_.city.fly_home();
    remember("home");
    ImGui::End();
    ImGui::PopStyleVar();
}

void Hud::draw_main_buttons() {
    Toolkit& ui = env_.ui;
    const ImVec2 vp = ui.viewport();
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {0.0f, 0.0f});
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, {6.0f, 6.0f});
    begin_bare("##main", {vp.x - inset_r_ - MARGIN, layout_.bottom}, {1.0f, 1.0f});
    if (collect_n_ > 0) {
        if (btn(ui, strf(tr("Cobrar todo (%d)"), collect_n_).c_str(), COLUMN_W, Style::Gold))
            collect_all();
        remember("collect");
    }
    if (btn(ui, env_.game.show_timers ? tr("Ocultar tiempos") : tr("Ver tiempos"), COLUMN_W))
        toggle_timers();
    remember("timers");
    if (btn(ui, (skip_.label + "##skip").c_str(), COLUMN_W, Style::Green, skip_.enabled))
        ask_skip();
    remember("skip");
    if (btn(ui, tr("Firmar en zona"), COLUMN_W, Style::Green)) ask_area_contract();
    remember("area");
    if (btn(ui, tr("Asesores"), COLUMN_W)) show_advisors();
    remember("advisors");
    if (btn(ui, tr("Pasear"), COLUMN_W)) {
        close_panels();
        env_.city.interaction().start_walk();
    }
    remember("walk");
    if (btn(ui, tr("Calles"), COLUMN_W)) {
        close_panels();
        env_.city.interaction().start_road();
    }
    remember("roads");
    if (btn(ui, tr("Construir"),
            {.min_width = COLUMN_W, .style = Style::Gold, .height = BUILD_H, .font = Font::Title}))
        toggle_shop();
    remember("build");
    main_box_ = window_box();
    ImGui::End();
    ImGui::PopStyleVar(2);
}

}  // namespace tevra::ui
