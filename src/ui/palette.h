#pragma once
// The HUD palette. Each colour means the same thing on every screen: navy panels, gold for
// titles, money and the main action, green for good, red for bad.
#include <imgui.h>

#include <cstdint>

namespace tevra::ui {

// 0xRRGGBB plus an opacity in [0, 1], packed the way ImGui's draw lists expect.
constexpr ImU32 rgb(std::uint32_t hex, float alpha = 1.0f) {
    const auto a = static_cast<std::uint32_t>(alpha * 255.0f + 0.5f);
    return IM_COL32((hex >> 16) & 0xff, (hex >> 8) & 0xff, hex & 0xff, a);
}
inline ImVec4 rgbf(std::uint32_t hex, float alpha = 1.0f) {
    return ImGui::ColorConvertU32ToFloat4(rgb(hex, alpha));
}
// The same colour with its opacity multiplied by `alpha` (fades).
constexpr ImU32 faded(ImU32 c, float alpha) {
    const auto a = static_cast<std::uint32_t>(((c >> IM_COL32_A_SHIFT) & 0xff) * alpha + 0.5f);
    return (c & ~IM_COL32_A_MASK) | (a << IM_COL32_A_SHIFT);
}

inline constexpr std::uint32_t NAVY = 0x1c2340;   // panel background
inline constexpr std::uint32_t NAVY2 = 0x2b3560;  // normal button background
inline constexpr std::uint32_t GOLD = 0xf2c14e;   // titles, primary buttons, money
inline constexpr std::uint32_t TEXT = 0xf5f3ee;   // normal text
inline constexpr std::uint32_t MUTED = 0xaeb6d0;  // secondary text
inline constexpr std::uint32_t GREEN = 0x4cc27a;  // good / sufficient / done
inline constexpr std::uint32_t RED = 0xe5534b;    // bad / insufficient / overdue / locked

inline constexpr std::uint32_t WARN = 0xffb4a8;       // a warning that is not yet a failure
inline constexpr std::uint32_t CHIP_GOOD = 0x2f9e5f;  // good event chip, green buttons
inline constexpr std::uint32_t CHIP_BAD = 0xb8413a;   // bad event chip, red buttons
inline constexpr std::uint32_t GOLD_INK = 0x2a1d00;   // text on gold buttons
inline constexpr std::uint32_t SKY = 0x59b8ff;        // goal heading
inline constexpr std::uint32_t XP_BLUE = 0x7fd4ff;    // experience figures
inline constexpr std::uint32_t YELLOW = 0xffd23f;     // placement warnings
// Good and bad where the player asked for colours safe for red-green colour blindness.
inline constexpr std::uint32_t SAFE_GOOD = 0x56b4e9;
inline constexpr std::uint32_t SAFE_BAD = 0xd55e00;

inline constexpr float PANEL_ALPHA = 0.92f;
// What a disabled control gives up to the navy: it fades towards the panel, opaque, so a gold
// button over the green city stays a dim gold rather than turning olive.
inline constexpr float DISABLED_FADE = 0.55f;

// An opaque colour moved `share` of the way towards the panel navy.
constexpr ImU32 toward_navy(std::uint32_t hex, float share) {
    const auto mix = [share](std::uint32_t c, std::uint32_t n) {
        return static_cast<std::uint32_t>(
            static_cast<float>(c) + (static_cast<float>(n) - static_cast<float>(c)) * share + 0.5f);
    };
    return IM_COL32(mix((hex >> 16) & 0xff, (NAVY >> 16) & 0xff),
                    mix((hex >> 8) & 0xff, (NAVY >> 8) & 0xff), mix(hex & 0xff, NAVY & 0xff), 255);
}

}  // namespace tevra::ui
