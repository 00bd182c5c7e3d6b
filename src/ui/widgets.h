#pragma once
// The HUD's controls on top of ImGui: the one button factory with its four styles, panels,
// touch-draggable scroll areas, progress bars, coloured labels, fades and a toast.
#include <imgui.h>

#include <cstdint>
#include <string>

#include "ui/palette.h"
#include "ui/toolkit.h"
#include "ui/tween.h"

namespace tevra::ui {

// "" (navy), gold (the screen's main action), green (constructive, optional), red (closing,
// cancelling, destructive).
enum class Style : std::uint8_t { Navy, Gold, Green, Red };

inline constexpr float BTN_H = 58.0f;  // touch-first minimum height

struct BtnOptions {
    float min_width = 0.0f;
    Style style = Style::Navy;
    bool enabled = true;
    float height = BTN_H;
    Font font = Font::Bold;
};

// The button factory. True only for an accepted press: released over the button, not a
// drag (see TapTracker) and enabled; it then emits ui.clicked (the click sound) first.
// The label may carry an "##id" suffix to tell equal labels apart.
bool btn(Toolkit& ui, const char* label, const BtnOptions& o = {});
inline bool btn(Toolkit& ui, const char* label, float min_width, Style style = Style::Navy,
                bool enabled = true) {
    return btn(ui, label, BtnOptions{min_width, style, enabled});
}
// An invisible pressable area for controls drawn by hand (shop cards, chips, icons) at the
// cursor: true on an accepted tap only, never after a drag. Plays no sound: the caller picks
// "click" or "error". ImGui's IsItemHovered()/IsItemActive() describe it afterwards.
bool tapped(Toolkit& ui, const char* id, ImVec2 size, bool enabled = true);
// Background colour of a style (chips and cards reuse it).
ImU32 style_color(Style s);

struct PanelOptions {
    ImVec2 pivot{0.0f, 0.0f};  // which point of the panel lies at `pos` (0..1 each)
    ImVec2 size{0.0f, 0.0f};   // zero fits the content
    float alpha = PANEL_ALPHA;
    bool front = false;  // drawn above every panel begun before it (dialogs over a dimmer)
};

// A navy panel placed at `pos` (HUD units). Always pair with end_panel(). A panel mostly
// opaque covers the world's labels (Toolkit::covers).
void begin_panel(const char* id, ImVec2 pos, const PanelOptions& o = {});
void end_panel();
// The current window, or the last item drawn, covers the world's labels.
void cover_window(Toolkit& ui);
void cover_item(Toolkit& ui, float rounding);

// A full-screen veil at `alpha` (0..1) that swallows every press while drawn; the dialog
// panel over it follows with front = true.
void dimmer(Toolkit& ui, const char* id, float alpha);

enum class Axis : std::uint8_t { Vertical, Horizontal };

// A scroll area that follows the finger: a press that begins inside and turns into a drag
// scrolls the content along `axis` (wheel and scroll bar work too). Pair with end_scroll().
void begin_scroll(Toolkit& ui, const char* id, ImVec2 size, Axis axis = Axis::Vertical);
void end_scroll();

// A rounded bar filled to `fraction` (clamped to 0..1), with optional centred text.
void progress_bar(float fraction, ImVec2 size, ImU32 fill = rgb(GOLD),
                  const char* overlay = nullptr);

// Text in a palette colour and one of the theme's fonts.
void label(Toolkit& ui, const std::string& text, std::uint32_t color = TEXT,
           Font font = Font::Body);
// Wrapping text `width` wide, optionally centred line by line.
void label_wrapped(Toolkit& ui, const std::string& text, float width, std::uint32_t color = TEXT,
                   Font font = Font::Body, bool centred = false);

// Everything submitted between the two calls is drawn at `alpha` opacity and scaled by
// `scale` around `pivot` (HUD units): pop-ins and fade-outs of panels and dialogs.
class FadeScope {
  public:
    FadeScope(float alpha, float scale = 1.0f, ImVec2 pivot = {0.0f, 0.0f});
    ~FadeScope();
    FadeScope(const FadeScope&) = delete;
    FadeScope& operator=(const FadeScope&) = delete;

  private:
    ImDrawList* dl_;
    int vtx_start_;
    float scale_;
    ImVec2 pivot_;
};

// One transient message centred near the top: fully opaque, held for 2.0 s, then faded out
// over 0.5 s. A new text replaces the old one and restarts the hold. Takes no input.
class Toast {
  public:
    static constexpr float HOLD = 2.0f, FADE = 0.5f;
    void show(std::string text);
    // Gone at once, no fade: what it said is over.
    void end() { fade_.hide(); }
    void update(float dt) { fade_.update(dt); }
    // `max_width` 0 wraps at 86 % of the screen; a HUD with side columns passes the gap.
    // Lines are centred on `centre_x`, the middle of the screen when negative.
    void draw(Toolkit& ui, float top = 96.0f, float max_width = 0.0f, float centre_x = -1.0f) const;
    // The size of the text wrapped at `max_width` (0 as for draw).
    ImVec2 size(Toolkit& ui, float max_width = 0.0f) const;
    bool visible() const { return fade_.visible(); }
    float alpha() const { return fade_.alpha(); }
    const std::string& text() const { return text_; }
    // Less motion: the toast goes in a flash instead of fading slowly.
    void set_quick(bool on) { fade_.set_fade(on ? QUICK_FADE : FADE); }
    static constexpr float QUICK_FADE = 0.12f;

  private:
    std::string text_;
    HoldFade fade_{HOLD, FADE};
};

}  // namespace tevra::ui
