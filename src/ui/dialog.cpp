#include "ui/dialog.h"

#include <imgui_internal.h>

#include <algorithm>
#include <vector>

#include "core/format.h"
#include "ui/palette.h"

namespace tevra::ui {

void Dialogs::show(DialogRequest r) {
    if (visible_) {
        queue_.push_back(std::move(r));
        return;
    }
    open(std::move(r));
}

void Dialogs::open(DialogRequest r) {
    current_ = std::move(r);
    visible_ = true;
    need_ = need_w_ = body_h_ = chrome_ = 0.0f;
    to_top_ = true;
    ++serial_;
    boxes_.clear();
    fade_.set(0.0f);
    settle_ = SETTLE_FRAMES;
}

void Dialogs::close() {
    visible_ = false;
    current_ = {};
    boxes_.clear();
    if (queue_.empty()) return;
    DialogRequest next = std::move(queue_.front());
    queue_.pop_front();
    open(std::move(next));
}

void Dialogs::swap(DialogRequest r) {
    visible_ = false;
    open(std::move(r));
}

void Dialogs::clear() {
    queue_.clear();
    visible_ = false;
    current_ = {};
    boxes_.clear();
}

float Dialogs::fitted_height(float viewport_h) const {
    const float room = viewport_h - ROOM_MARGIN;
    if (need_ <= 0.0f) return std::max(MIN_BODY, room);  // first frame: measure in full room
    return std::min(need_, std::max(MIN_BODY, room));
}

void Dialogs::draw(Toolkit& ui) {
    if (!visible_) return;
    // The first frames lay the dialog out unseen (its size follows what it drew the frame
    // before); the fade starts once it has settled.
    const bool settling = settle_ > 0;
    const float a = settling ? 0.0f : fade_.value();
    dimmer(ui, "##dimmer", a);
    const ImVec2 vp = ui.viewport();
    const bool boxed = room_.max.x > room_.min.x && room_.max.y > room_.min.y;
    const bool fixed = boxed && fill_;
    const Box area = boxed ? room_ : Box{{0.0f, 0.0f}, vp};
    constexpr float PAD_X = 26.0f;
    ImGui::PushID(serial_);
    // The panel fades in with the dimmer, background and contents alike.
    // ImGui skips the contents of fully transparent windows, and the settling frames must
    // measure them: never quite zero.
    ImGui::PushStyleVar(ImGuiStyleVar_Alpha, std::clamp(a, 0.01f, 1.0f));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {PAD_X, 20.0f});
    // A window's own background alpha replaces the style's alpha instead of multiplying it,
    // so the fade is applied to it here too (else the empty panel shows while settling).
    if (fixed)
        begin_panel("##dialog", {(room_.min.x + room_.max.x) * 0.5f, room_.max.y},
                    {.pivot = {0.5f, 1.0f},
                     .size = {room_.max.x - room_.min.x, 0.0f},
                     .alpha = 0.95f * a,
                     .front = true});
    else
        begin_panel("##dialog", area.centre(),
                    {.pivot = {0.5f, 0.5f}, .alpha = 0.95f * a, .front = true});

    // The panel is as wide as the wider of the body and the button row.
    const std::size_t n = current_.buttons.size();
    const float gap = ImGui::GetStyle().ItemSpacing.x;
    float row_w = 0.0f;
    std::vector<float> widths;
    ImGui::PushFont(ui.font(Font::Bold));
    for (const DialogButton& b : current_.buttons) {
        widths.push_back(std::max(BUTTON_W, ImGui::CalcTextSize(b.label.c_str()).x + 36.0f));
        row_w += widths.back() + gap;
    }
    ImGui::PopFont();
    row_w = std::max(0.0f, row_w - gap);
    // A ready-made control is as wide as it drew itself last frame.
    const float body_w = current_.body.control ? need_w_ : TEXT_W;
    const float inner_w =
        fixed ? room_.max.x - room_.min.x - 2.0f * PAD_X - SCROLL_BAR_W
              : std::min(area.max.x - area.min.x - SIDE_ROOM, std::max(body_w, row_w));

    // Title, centred in gold; wrapped when the panel is narrower than it.
    ImGui::PushFont(ui.font(Font::Title));
    const float tw = ImGui::CalcTextSize(current_.title.c_str()).x;
    ImGui::PopFont();
    if (tw <= inner_w) {
        ImGui::PushFont(ui.font(Font::Title));
        ImGui::SetCursorPosX(ImGui::GetCursorPosX() + std::max(0.0f, (inner_w - tw) * 0.5f));
        ImGui::PushStyleColor(ImGuiCol_Text, rgb(GOLD));
        ImGui::TextUnformatted(current_.title.c_str());
        ImGui::PopStyleColor();
        ImGui::PopFont();
    } else {
        label_wrapped(ui, current_.title, inner_w, GOLD, Font::Title, true);
    }
    ImGui::Dummy({inner_w, 6.0f});

    // The body scrolls when it needs more room than the screen has; dragging anywhere on it,
    // buttons included, scrolls it (a drag is never a press).
    // A panel filling its box knows what its title and buttons took the frame before.
    const float area_h = area.max.y - area.min.y;
    const float last_body = body_h_;  // what this frame's auto-sized panel was measured with
    body_h_ = fixed && chrome_ > 0.0f ? std::min(need_ > 0.0f ? need_ : 1e6f,
                                                 std::max(MIN_BODY * 0.5f, area_h - chrome_))
                                      : fitted_height(area_h);
    const ImVec2 body_at = ImGui::GetCursorScreenPos();
    begin_scroll(ui, "##body", {inner_w + (need_ > body_h_ ? SCROLL_BAR_W : 0.0f), body_h_});
    if (to_top_) ImGui::SetScrollY(0.0f);
    if (current_.body.control)
        current_.body.control(ui);
    else
        label_wrapped(ui, current_.body.text, inner_w, TEXT, Font::Body, true);
    if (!current_.body.control && !current_.body.alert.empty()) {
        ImGui::Dummy({inner_w, 4.0f});
        label_wrapped(ui, current_.body.alert, inner_w, RED, Font::Body, true);
    }
    // What the content reaches, without the spacing the cursor keeps after its last item.
    const ImGuiWindow* body = ImGui::GetCurrentWindow();
    need_ = body->DC.CursorMaxPos.y - body->DC.CursorStartPos.y;
    need_w_ = body->DC.CursorMaxPos.x - body->DC.CursorStartPos.x;
    end_scroll();
    body_box_ = {body_at, {body_at.x + inner_w, body_at.y + body_h_}};
    to_top_ = false;

    // The button row, centred. In a fixed panel the buttons share each row's width, and a
    // row too wide for the panel goes on over more rows.
    ImGui::Dummy({inner_w, 8.0f});
    const float row_room = fixed ? inner_w + SCROLL_BAR_W : inner_w;
    std::vector<std::size_t> row_start{0};
    float run = 0.0f;
    for (std::size_t i = 0; i < n; ++i) {
        const float add = widths[i] + (i > row_start.back() ? gap : 0.0f);
        if (fixed && i > row_start.back() && run + add > row_room) {
            row_start.push_back(i);
            run = widths[i];
        } else {
            run += add;
        }
    }
    row_start.push_back(n);
    int pressed = -1;
    boxes_.clear();
    for (std::size_t r = 0; r + 1 < row_start.size(); ++r) {
        const std::size_t from = row_start[r], to = row_start[r + 1];
        const float count = static_cast<float>(to - from);
        float natural = -gap;
        for (std::size_t i = from; i < to; ++i) natural += widths[i] + gap;
        // A fixed panel's row fills its width, the room left over shared out evenly.
        const float extra = fixed ? std::max(0.0f, (row_room - natural) / count) : 0.0f;
        const float used = natural + extra * count;
        ImGui::SetCursorPosX(ImGui::GetCursorPosX() + std::max(0.0f, (row_room - used) * 0.5f));
        for (std::size_t i = from; i < to; ++i) {
            const DialogButton& b = current_.buttons[i];
            if (i > from) ImGui::SameLine();
            ImGui::PushID(static_cast<int>(i));
            const float w = fixed ? widths[i] + extra : BUTTON_W;
            if (btn(ui, b.label.c_str(), w, b.style)) pressed = static_cast<int>(i);
            boxes_.push_back({ImGui::GetItemRectMin(), ImGui::GetItemRectMax()});
            ImGui::PopID();
        }
    }
    const ImVec2 pos = ImGui::GetWindowPos(), size = ImGui::GetWindowSize();
    panel_box_ = {pos, {pos.x + size.x, pos.y + size.y}};
    chrome_ = fixed && last_body > 0.0f ? size.y - last_body : 0.0f;
    end_panel();
    ImGui::PopStyleVar(2);
    ImGui::PopID();
    if (settling && --settle_ == 0)
        fade_.start(0.0f, 1.0f, quick_ ? QUICK_FADE_IN : FADE_IN, 0.0f, Ease::OutCubic);
    if (pressed < 0 || settling) return;  // nothing unseen can be pressed
    press(static_cast<std::size_t>(pressed));
}

void Dialogs::press(std::size_t i) {
    // Close first: the action may open the next dialog itself.
    std::function<void()> action = current_.buttons[i].action;
    close();
    if (action) action();
}

int Dialogs::leave_index() const {
    if (!visible_) return -1;
    const auto& b = current_.buttons;
    for (std::size_t i = 0; i < b.size(); ++i)
        if (b[i].leave) return static_cast<int>(i);
    for (std::size_t i = b.size(); i-- > 0;)
        if (!b[i].action) return static_cast<int>(i);
    return -1;
}

bool Dialogs::leave() {
    const int i = leave_index();
    if (i < 0) return false;
    press(static_cast<std::size_t>(i));
    return true;
}

}  // namespace tevra::ui
