#pragma once
// The interface's symbols, drawn from vector primitives at any size: money, population,
// experience, capacity, net worth, power, water, the bills folder, a clock, every weather and
// every mood of the city. Weather and mood kinds are the director's own ids, so the HUD sets
// a kind straight from them.
#include <imgui.h>

#include <span>
#include <string>
#include <string_view>

namespace tevra::ui {

inline constexpr float ICON_SIDE = 30.0f;

// Every kind, in the order the icon sheet shows them.
std::span<const std::string_view> icon_kinds();
bool is_icon_kind(std::string_view kind);

// Draws `kind` centred in the box at the size of its shorter side; an unknown kind draws
// nothing. False when nothing was drawn.
bool draw_icon(ImDrawList* dl, std::string_view kind, ImVec2 min, ImVec2 max);
// The same with its top-left corner at `at` and `side` square.
inline bool draw_icon(ImDrawList* dl, std::string_view kind, ImVec2 at, float side) {
    return draw_icon(dl, kind, at, {at.x + side, at.y + side});
}

// A square icon control: `side` x `side` at the cursor. It takes no input, so a press on it
// belongs to whatever lies beneath (the button it decorates, or the world).
struct Icon {
    std::string kind = "coin";
    float side = ICON_SIDE;

    void show() const;
};

}  // namespace tevra::ui
