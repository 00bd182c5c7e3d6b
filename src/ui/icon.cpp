/*
 * Paints each symbol from circles, rectangles, polygons and strokes placed in a unit square
 * centred on 0,0 with y pointing down; the Pen scales those fractions to the box it was made for.
 * draw_icon compares the kind's text with a chain of names and hands the pen to one painter, and
 * Icon::show calls it after reserving layout space. Within a painter later shapes cover earlier
 * ones, so the order of the calls is part of the picture. KINDS is a list apart from that chain,
 * so a new kind has to go into both.
 */
#include "ui/icon.h"

#include <array>
#include <cmath>

#include "ui/draw.h"
#include "ui/palette.h"

namespace tevra::ui {
namespace {

using draw::Pen;
constexpr float PI = 3.14159265f;

// The size is written by hand: an extra name does not compile, while a missing one leaves an empty
// entry that is_icon_kind would match with an empty string.
constexpr std::array<std::string_view, 22> KINDS{
    "coin",   "lux",   "pop",   "xp",     "cap",      "worth",  "power",    "water",
    "folder", "time",  "sol",   "calor",  "nubes",    "lluvia", "tormenta", "nieve",
    "niebla", "feliz", "happy", "triste", "asustada", "miedo"};

constexpr std::uint32_t INK = 0x2a2140;

void coin(const Pen& p) {
    p.circle(0, 0, 0.48f, rgb(0xb8860b));
    p.circle(0, 0, 0.42f, rgb(0xffd23f));
    p.circle(0, 0, 0.28f, rgb(0xf0a500));
    p.rect(-0.05f, -0.2f, 0.05f, 0.2f, rgb(0xffe58a), 0.03f);
}

void lux(const Pen& p) {
    p.rect(-0.48f, -0.3f, 0.48f, 0.3f, rgb(0x1e7a4a), 0.05f);
    p.rect(-0.42f, -0.24f, 0.42f, 0.24f, rgb(0x3ec17a), 0.03f);
    p.circle(0, 0, 0.16f, rgb(0xc8f5d8));
    p.circle(0, 0, 0.09f, rgb(0x1e7a4a));
}

// The head's lowest point is -0.18 + 0.18 = 0, exactly where the shoulders' top corner sits, so
// the two shapes touch.
void pop(const Pen& p) {
    const ImU32 c = rgb(XP_BLUE);
    p.circle(0, -0.18f, 0.18f, c);
    p.polygon({{-0.34f, 0.42f}, {-0.26f, 0.06f}, {0, 0}, {0.26f, 0.06f}, {0.34f, 0.42f}}, c);
}

void star(const Pen& p) {
    std::array<ImVec2, 10> pts{};
    for (int i = 0; i < 10; ++i) {
        // Starts straight up and turns 36 degrees a step; even points are tips at 0.48, odd ones
        // the notches at 0.2. So i = 0 gives (0, -0.48).
        const float a = -PI / 2 + static_cast<float>(i) * PI / 5, r = i % 2 ? 0.2f : 0.48f;
        pts[static_cast<std::size_t>(i)] = p.at(std::cos(a) * r, std::sin(a) * r);
    }
    draw::polygon(p.list(), pts, rgb(0xffcf40));
}

void cap(const Pen& p) {
    p.polygon({{-0.46f, -0.08f}, {0, -0.44f}, {0.46f, -0.08f}}, rgb(0xc6a8ff));
    p.rect(-0.36f, -0.1f, 0.36f, 0.4f, rgb(0xc6a8ff));
    p.rect(-0.09f, 0.12f, 0.09f, 0.4f, rgb(0x5b3f9a), 0.02f);
}

void worth(const Pen& p) {
    const ImU32 lilac = rgb(0xc6a8ff), dark = rgb(0x5b3f9a);
    p.polygon({{-0.48f, -0.06f}, {0, -0.4f}, {0.48f, -0.06f}}, lilac);
    p.rect(-0.42f, -0.06f, 0.42f, 0.39f, lilac);
    // Columns 0.09 wide with centres 0.18 apart, which leaves gaps as wide as the columns.
    for (const float x : {-0.27f, -0.09f, 0.09f, 0.27f})
        p.rect(x - 0.045f, 0.02f, x + 0.045f, 0.3f, dark);
    p.rect(-0.48f, 0.33f, 0.48f, 0.42f, lilac, 0.02f);
    p.circle(0, -0.17f, 0.06f, dark);
}

void bolt(const Pen& p, ImU32 col) {
    p.polygon({{0.12f, -0.46f},
               {-0.22f, 0.05f},
               {0.0f, 0.05f},
               {-0.12f, 0.46f},
               {0.22f, -0.08f},
               {0.0f, -0.08f}},
              col);
}

void water(const Pen& p) {
    const ImU32 blue = rgb(SKY);
    // At y = 0.02 the circle below is about 0.24 wide on either side, the same as this triangle's
    // base, so the drop's outline has no step.
    p.polygon({{0, -0.44f}, {0.24f, 0.02f}, {-0.24f, 0.02f}}, blue);
    p.circle(0, 0.14f, 0.27f, blue);
    // With y down, 108 to 171 degrees is the lower left: a highlight inside the drop. The floor of
    // 1.5 pixels keeps it visible on small icons.
    p.arc(0, 0.14f, 0.17f, PI * 0.6f, PI * 0.95f, rgb(0xc9e8ff), std::max(1.5f, p.len(0.06f)));
}

void folder(const Pen& p) {
    p.rect(-0.44f, -0.34f, -0.06f, -0.18f, rgb(0xd9a441), 0.05f);
    p.rect(-0.44f, -0.26f, 0.44f, 0.36f, rgb(GOLD), 0.06f);
    p.rect(-0.3f, -0.36f, 0.32f, 0.1f, rgb(TEXT), 0.02f);
    p.line(-0.2f, -0.24f, 0.2f, -0.24f, rgb(MUTED), std::max(1.0f, p.len(0.03f)));
    p.line(-0.2f, -0.14f, 0.14f, -0.14f, rgb(MUTED), std::max(1.0f, p.len(0.03f)));
    // The front flap comes last to hide the foot of the sheet, from y = -0.04 down to 0.1.
    p.rect(-0.44f, -0.04f, 0.44f, 0.38f, rgb(0xe0aa3a), 0.06f);
}

void clock(const Pen& p) {
    p.circle(0, 0, 0.46f, rgb(0xe8eef7));
    p.circle(0, 0, 0.37f, rgb(0x2b3550));
    const ImU32 hand = rgb(0xe8eef7);
    // The longer hand points up and the shorter one right: three o'clock.
    p.line(0, 0, 0, -0.27f, hand);
    p.line(0, 0, 0.2f, 0, hand);
    p.circle(0, 0, 0.05f, hand);
}

void sun(const Pen& p, ImU32 col) {
    for (int i = 0; i < 8; ++i) {
        const float a = static_cast<float>(i) * PI / 4, c = std::cos(a), s = std::sin(a);
        // Rays begin at 0.3, leaving a gap of 0.06 around the disc.
        p.line(c * 0.3f, s * 0.3f, c * 0.48f, s * 0.48f, col);
    }
    p.circle(0, 0, 0.24f, col);
}

void cloud(const Pen& p, ImU32 col) {
    p.circle(-0.16f, 0, 0.18f, col);
    p.circle(0.08f, -0.08f, 0.24f, col);
    // The rounding is half the height, so the cloud's base ends in half circles.
    p.rect(-0.34f, 0.0f, 0.34f, 0.16f, col, 0.08f);
}

void weather(const Pen& p, std::string_view kind) {
    // Drawn before the cloud, which then covers part of the sun.
    if (kind == "nubes") p.circle(0.18f, -0.18f, 0.17f, rgb(YELLOW));
    cloud(p, rgb(kind == "tormenta" ? 0x9aa5b4 : 0xe8eef7));
    // What falls starts at y = 0.18 or lower, just under the cloud's base, with strokes at least 2
    // pixels wide.
    const float w = std::max(2.0f, p.len(0.06f));
    if (kind == "lluvia") {
        for (const float x : {-0.2f, 0.0f, 0.2f})
            p.line(x + 0.05f, 0.24f, x - 0.04f, 0.44f, rgb(SKY), w);
    } else if (kind == "tormenta") {
        p.polygon({{0.06f, 0.18f},
                   {-0.1f, 0.32f},
                   {0.0f, 0.32f},
                   {-0.06f, 0.46f},
                   {0.12f, 0.28f},
                   {0.02f, 0.28f}},
                  rgb(YELLOW));
    } else if (kind == "nieve") {
        for (const float x : {-0.2f, 0.0f, 0.2f})
            p.circle(x, x == 0.0f ? 0.4f : 0.3f, 0.055f, rgb(0xffffff));
    } else if (kind == "niebla") {
        p.line(-0.36f, 0.28f, 0.3f, 0.28f, rgb(0xcfd6de), w);
        p.line(-0.26f, 0.4f, 0.38f, 0.4f, rgb(0xcfd6de), w);
    }
}

void face(const Pen& p, std::string_view kind) {
    const ImU32 ink = rgb(INK);
    if (kind == "triste") {
        p.circle(0, 0, 0.45f, rgb(0x9ec5ff));
        p.circle(-0.15f, -0.1f, 0.05f, ink);
        p.circle(0.15f, -0.1f, 0.05f, ink);
        // 216 to 324 degrees is the upper part of the circle, so the mouth's ends hang below its
        // middle.
        p.arc(0, 0.34f, 0.2f, PI * 1.2f, PI * 1.8f, ink);
        // The tear: a drop on the left cheek.
        p.polygon({{-0.2f, -0.02f}, {-0.15f, 0.1f}, {-0.25f, 0.1f}}, rgb(0x3d8bff));
        p.circle(-0.2f, 0.12f, 0.055f, rgb(0x3d8bff));
    } else if (kind == "asustada") {
        p.circle(0, 0, 0.45f, rgb(0xffcf40));
        for (const float x : {-0.15f, 0.15f}) {
            p.circle(x, -0.08f, 0.1f, rgb(0xffffff));
            p.circle(x, -0.07f, 0.04f, ink);
        }
        p.line(-0.26f, -0.24f, -0.08f, -0.3f, ink);
        p.line(0.08f, -0.3f, 0.26f, -0.24f, ink);
        p.circle(0, 0.2f, 0.09f, ink);
    } else if (kind == "miedo") {
        p.circle(0, 0, 0.45f, rgb(0xc6a8ff));
        p.circle(-0.15f, -0.1f, 0.05f, ink);
        p.circle(0.15f, -0.1f, 0.05f, ink);
        // Seven points from x = -0.21 to 0.21, alternating between y = 0.16 and 0.24, make the
        // trembling mouth.
        std::array<ImVec2, 7> zig{};
        for (int i = 0; i < 7; ++i)
            zig[static_cast<std::size_t>(i)] =
                p.at(-0.21f + 0.07f * static_cast<float>(i), 0.2f + (i % 2 ? 0.04f : -0.04f));
        draw::polyline(p.list(), zig, ink, std::max(1.5f, p.len(0.04f)));
        // A drop of sweat at the upper right.
        p.polygon({{0.32f, -0.34f}, {0.37f, -0.22f}, {0.27f, -0.22f}}, rgb(0x3d8bff));
        p.circle(0.32f, -0.2f, 0.055f, rgb(0x3d8bff));
    } else {  // feliz, happy
        p.circle(0, 0, 0.45f, rgb(0xffcf40));
        p.circle(-0.15f, -0.1f, 0.05f, ink);
        p.circle(0.15f, -0.1f, 0.05f, ink);
        // 27 to 153 degrees is the lower part of the circle, which curves the mouth into a smile.
        p.arc(0, 0.02f, 0.24f, PI * 0.15f, PI * 0.85f, ink);
    }
}

}  // namespace

std::span<const std::string_view> icon_kinds() {
    // The span points at a constant array of static lifetime, so callers may keep it.
    return KINDS;
}

// An exact, case-sensitive match.
bool is_icon_kind(std::string_view kind) {
    for (const std::string_view k : KINDS)
        if (k == kind) return true;
    return false;
}

bool draw_icon(ImDrawList* dl, std::string_view kind, ImVec2 min, ImVec2 max) {
    const Pen p = Pen::in_box(dl, min, max);
    // A box without area is refused before anything reaches the draw list.
    if (p.side() <= 0.0f) return false;
    if (kind == "coin")
        coin(p);
    else if (kind == "lux")
        lux(p);
    else if (kind == "pop")
        pop(p);
    else if (kind == "xp")
        star(p);
    else if (kind == "cap")
        cap(p);
    else if (kind == "worth")
        worth(p);
    else if (kind == "power")
        bolt(p, rgb(YELLOW));
    else if (kind == "water")
        water(p);
    else if (kind == "folder")
        folder(p);
    else if (kind == "time")
        clock(p);
    else if (kind == "sol")
        sun(p, rgb(YELLOW));
    else if (kind == "calor")
        sun(p, rgb(0xff8c42));
    else if (kind == "nubes" || kind == "lluvia" || kind == "tormenta" || kind == "nieve" ||
             kind == "niebla")
        weather(p, kind);
    else if (kind == "feliz" || kind == "happy" || kind == "triste" || kind == "asustada" ||
             kind == "miedo")
        face(p, kind);
    else
        return false;
    return true;
}

void Icon::show() const {
    // Read before Dummy, which moves the cursor on. The place is taken even when the kind is
    // unknown and nothing is drawn.
    const ImVec2 at = ImGui::GetCursorScreenPos();
    ImGui::Dummy({side, side});  // holds the place; a dummy takes no input
    draw_icon(ImGui::GetWindowDrawList(), kind, at, side);
}

}  // namespace tevra::ui
