#include "ui/portrait.h"

#include <algorithm>
#include <cfloat>

#include "core/tr.h"
#include "ui/draw.h"
#include "ui/palette.h"
#include "ui/widgets.h"

namespace tevra::ui {

const std::array<AdvisorName, 2> NAMES{
    {{"ivarn", N_("Ivarn, el arquitecto")}, {"lidra", N_("Lidra, la economista")}}};

std::string advisor_name(std::string_view who) {
    for (const AdvisorName& n : NAMES)
        if (n.id == who) return tr(n.name);
    return "";
}

namespace {

constexpr float PI = 3.14159265f;
constexpr std::uint32_t SKIN = 0xf1c9a5, NOSE = 0xdca886, MOUTH = 0x7a3b2a, EYE = 0x151515;

// Coordinates are fractions of the side from the top-left corner, as the faces are drafted.
class Sketch {
  public:
    Sketch(ImDrawList* dl, ImVec2 min, float s) : dl_(dl), o_(min), s_(s) {}
    ImVec2 at(float fx, float fy) const { return {o_.x + fx * s_, o_.y + fy * s_}; }
    float len(float f) const { return f * s_; }
    float stroke() const { return std::max(1.5f, 0.025f * s_); }
    ImDrawList* dl() const { return dl_; }

    void box(float x0, float y0, float x1, float y1, std::uint32_t c, float round = 0.0f) const {
        draw::rect(dl_, at(x0, y0), at(x1, y1), rgb(c), len(round));
    }
    void disc(float x, float y, float r, std::uint32_t c) const {
        draw::circle(dl_, at(x, y), len(r), rgb(c));
    }
    void oval(float x, float y, float rx, float ry, std::uint32_t c, float thick = 0.0f) const {
        draw::ellipse(dl_, at(x, y), len(rx), len(ry), rgb(c), thick);
    }
    void oval_part(float x, float y, float rx, float ry, float a0, float a1,
                   std::uint32_t c) const {
        draw::ellipse_part(dl_, at(x, y), len(rx), len(ry), a0, a1, rgb(c));
    }
    void line(float x0, float y0, float x1, float y1, std::uint32_t c, float w = 0.0f) const {
        draw::line(dl_, at(x0, y0), at(x1, y1), rgb(c), w > 0.0f ? w : stroke());
    }
    void arc(float x, float y, float r, float a0, float a1, std::uint32_t c) const {
        draw::arc(dl_, at(x, y), len(r), a0, a1, rgb(c), stroke());
    }

  private:
    ImDrawList* dl_;
    ImVec2 o_;
    float s_;
};

// Head box: 0.66 wide, 0.58 high, centred at (0.5, 0.44).
constexpr float HX = 0.5f, HY = 0.44f, HRX = 0.33f, HRY = 0.29f;
constexpr float EYE_DX = 0.12f, EYE_Y = 0.41f, BROW_Y = EYE_Y - 0.1f;
constexpr float HAT_DOWN = 0.05f;  // Ivarn's hat below the head's top: its crown clears the frame

void brows(const Sketch& k, std::string_view mood, std::uint32_t col) {
    // Inner ends rise when worried and sink a little when happy.
    const float inner = mood == "worried" ? -0.025f : mood == "happy" ? 0.01f : 0.0f;
    const float w = std::max(2.0f, k.len(0.022f));
    k.line(HX - EYE_DX - 0.05f, BROW_Y, HX - EYE_DX + 0.05f, BROW_Y + inner, col, w);
    k.line(HX + EYE_DX - 0.05f, BROW_Y + inner, HX + EYE_DX + 0.05f, BROW_Y, col, w);
}

void eyes(const Sketch& k) {
    for (const float x : {HX - EYE_DX, HX + EYE_DX}) {
        k.oval(x, EYE_Y, 0.025f, 0.03f, EYE);
        k.disc(x + 0.008f, EYE_Y - 0.01f, 0.008f, 0xffffff);
    }
    k.disc(HX, EYE_Y + 0.07f, 0.018f, NOSE);
}

void mouth(const Sketch& k, std::string_view mood, float y) {
    if (mood == "happy")
        k.arc(HX, y - 0.05f, 0.07f, PI * 0.2f, PI * 0.8f, MOUTH);
    else if (mood == "worried")
        k.arc(HX, y + 0.05f, 0.07f, PI * 1.22f, PI * 1.78f, MOUTH);
    else
        k.line(HX - 0.045f, y, HX + 0.045f, y, MOUTH);
}

void ivarn(const Sketch& k, std::string_view mood) {
    k.box(0.3f, 0.75f, 0.7f, 0.98f, 0x3b3f4a, 0.06f);  // the suit
    // A white shirt collar and a tie under the beard.
    draw::polygon(k.dl(),
                  std::array<ImVec2, 3>{k.at(0.42f, 0.76f), k.at(0.58f, 0.76f), k.at(0.5f, 0.9f)},
                  rgb(0xf4f1ea));
    draw::polygon(k.dl(),
                  std::array<ImVec2, 4>{k.at(0.48f, 0.8f), k.at(0.52f, 0.8f), k.at(0.54f, 0.98f),
                                        k.at(0.46f, 0.98f)},
                  rgb(0x7a5a3a));
    k.box(0.44f, 0.64f, 0.56f, 0.79f, SKIN);               // neck
    k.oval(HX, HY, HRX + 0.015f, HRY + 0.015f, 0xe8e2d8);  // pale hair around the head
    k.oval(HX, HY, HRX, HRY, SKIN);
    k.oval_part(HX, HY, HRX, HRY + 0.03f, 0.0f, PI, 0xf4f1ea);  // the beard, lower half
    k.oval(HX, HY + 0.12f, 0.1f, 0.04f, 0xf4f1ea);              // moustache over the chin
    k.box(HX - 0.07f, HY + 0.125f, HX + 0.07f, HY + 0.16f, SKIN, 0.015f);  // lips across it
    eyes(k);
    brows(k, mood, 0xd9d4cc);
    mouth(k, mood, HY + 0.14f);
    // The hat: a brim just below the top of the head, a crown above with a band. It sits
    // pulled down a little, so the crown keeps clear of the frame's top edge.
    const float top = HY - HRY + HAT_DOWN;
    k.box(0.26f, top - 0.15f, 0.74f, top + 0.02f, 0x2b2b2b, 0.03f);
    k.box(0.26f, top - 0.02f, 0.74f, top + 0.02f, 0x7a5a3a);
    k.box(0.1f, top + 0.01f, 0.9f, top + 0.06f, 0x2b2b2b, 0.025f);
}

void lidra(const Sketch& k, std::string_view mood) {
    constexpr std::uint32_t HAIR = 0x3a2418;
    k.disc(HX, 0.12f, 0.12f, HAIR);                                     // the bun
    k.oval(HX, HY + 0.04f, HRX + 0.05f, HRY + 0.06f, HAIR);             // hair framing the face
    k.box(HX - HRX - 0.05f, HY, HX + HRX + 0.05f, 0.74f, HAIR, 0.05f);  // down to the shoulders
    k.box(0.3f, 0.75f, 0.7f, 0.98f, 0xb3122e, 0.06f);                   // red dress
    k.box(0.44f, 0.64f, 0.56f, 0.79f, SKIN);
    k.oval(HX, HY, HRX - 0.02f, HRY, SKIN);
    k.oval_part(HX, 0.28f, HRX - 0.02f, 0.14f, PI, PI * 2.0f, HAIR);  // the fringe
    eyes(k);
    brows(k, mood, 0x2a160c);
    mouth(k, mood, HY + 0.15f);
    // Round glasses: a ring round each eye and a short bridge.
    const float w = std::max(1.5f, k.len(0.018f));
    for (const float x : {HX - EYE_DX, HX + EYE_DX})
        draw::circle(k.dl(), k.at(x, EYE_Y), k.len(0.085f), rgb(0x2a2a2a), w);
    k.line(HX - EYE_DX + 0.085f, EYE_Y, HX + EYE_DX - 0.085f, EYE_Y, 0x2a2a2a, w);
}

}  // namespace

void draw_portrait(ImDrawList* dl, std::string_view who, std::string_view mood, ImVec2 min,
                   float side) {
    const Sketch k(dl, min, side);
    const ImVec2 max{min.x + side, min.y + side};
    const float round = side * 0.2f;
    // Everything is clipped to the rounded frame's box; the border goes on last.
    dl->PushClipRect(min, max, true);
    draw::rect(dl, min, max, rgb(who == "lidra" ? 0xc94f7c : 0x3a7bd5), round);
    if (who == "lidra")
        lidra(k, mood);
    else
        ivarn(k, mood);
    dl->PopClipRect();
    draw::rect(dl, {min.x + 1.5f, min.y + 1.5f}, {max.x - 1.5f, max.y - 1.5f}, rgb(GOLD), round,
               3.0f);
}

void Portrait::show() const {
    const ImVec2 at = ImGui::GetCursorScreenPos();
    ImGui::Dummy({side, side});
    draw_portrait(ImGui::GetWindowDrawList(), who, mood, at, side);
}

void advisor_words(Toolkit& ui, const std::string& who, const std::string& mood,
                   const std::string& text, float words_w,
                   const std::function<void(Toolkit&)>& extra) {
    Portrait{who, mood, ADVISOR_SIDE}.show();
    ImGui::SameLine(0.0f, 18.0f);
    ImGui::BeginGroup();
    if (!extra) {
        // Only the name and the words: their height is known before they are drawn.
        const float words_h = ui.font(Font::Body)
                                  ->CalcTextSizeA(ui.font_size(Font::Body), FLT_MAX, words_w,
                                                  text.c_str(), text.c_str() + text.size())
                                  .y;
        const float gap = ImGui::GetStyle().ItemSpacing.y;
        const float above = (ADVISOR_SIDE - (ui.font_size(Font::Small) + gap + words_h)) * 0.5f;
        if (above > gap) ImGui::Dummy({1.0f, above - gap});
    }
    label(ui, advisor_name(who), MUTED, Font::Small);
    label_wrapped(ui, text, words_w, TEXT, Font::Body);
    ImGui::Dummy({words_w, 0.0f});  // the words' column is never narrower
    if (extra) extra(ui);
    ImGui::EndGroup();
}

}  // namespace tevra::ui
