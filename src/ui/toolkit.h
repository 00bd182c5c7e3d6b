#pragma once
// The HUD's frame around Dear ImGui: owns the ImGui context, its SDL2 and OpenGL3 backends,
// the fonts and the theme; turns mouse and touch into one pointer (a touch is never seen twice
// through SDL's synthesised mouse events); keeps the tap-versus-drag state; and offers the
// clipboard and the full-screen switch. HUD code works in HUD units: the window is divided
// by the UI scale, so sizes such as a 58 px button or a 22 px font look alike on any screen.
//
// Per event:  if (ui.process_event(e)) continue;  // else the world may act on it
// Per frame:  ui.begin_frame(dt); ...controls (ui/widgets.h)...; draw the world; ui.end_frame();
#include <SDL.h>
#include <imgui.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/signal.h"
#include "ui/tap_tracker.h"

namespace tevra::ui {

enum class Font : std::uint8_t {
    Body,   // 22, regular: the base size of the theme
    Bold,   // 22, bold: labels on buttons, amounts
    Small,  // 18, regular: stat lines, captions
    Title,  // 28, bold: dialog titles, the big build button
    Big,    // 36, bold: toasts, level numbers
    Cover,  // 64, bold: the game's name on the loading cover
};
inline constexpr int FONT_COUNT = 6;

class Toolkit {
  public:
    static constexpr float BASE_FONT = 22.0f;
    // The window size at which one HUD unit is one window pixel; larger windows scale up.
    static constexpr float DESIGN_W = 1280.0f, DESIGN_H = 720.0f;

    Toolkit() = default;
    ~Toolkit();
    Toolkit(const Toolkit&) = delete;
    Toolkit& operator=(const Toolkit&) = delete;

    // Needs the window's GL context current, also when shutting down (before the context
    // is destroyed). `font_dir` holds DejaVuSans.ttf and
    // DejaVuSans-Bold.ttf; empty means the shipped assets. False when anything is missing.
    bool init(SDL_Window* window, SDL_GLContext gl, const std::string& font_dir = "");
    void shutdown();
    bool ready() const { return ctx_ != nullptr; }

    // Feeds one SDL event; true when the HUD took it and the world must not act on it.
    bool process_event(const SDL_Event& e);
    // Starts a HUD frame; dt in seconds drives ImGui's timers and any fades of the caller.
    void begin_frame(float dt);
    // Draws the HUD into the current framebuffer, over whatever the 3D world drew.
    void end_frame();

    // A text field has the keyboard: world keys (camera, shortcuts) must be ignored.
    bool text_input_active() const;

    // Window pixels per HUD unit; 0 restores the automatic fit to DESIGN_W x DESIGN_H.
    void set_ui_scale(float scale) { user_scale_ = scale, fonts_now_ = true; }
    float ui_scale() const { return scale_; }
    // The player's interface size, a factor on the automatic fit (0.8 to 1.6); it grows the
    // HUD only as far as its layout still fits the window.
    void set_ui_size(float factor) {
        if (factor != size_) size_ = factor, fonts_now_ = true;
    }
    float ui_size() const { return size_; }
    // The smallest viewport, in HUD units, the layout is made for: a landscape one, and the
    // width of an upright one.
    static constexpr float MIN_VIEW_W = 1000.0f, MIN_VIEW_H = 660.0f, MIN_PORTRAIT_W = 460.0f;
    // A window taller than wide gets the upright layout.
    static bool portrait(ImVec2 size) { return size.y > size.x; }
    // The smallest control a finger can hit, in window points (CSS pixels on the web), and the
    // UI scale at which a standard button reaches it: an upright window never goes below it.
    static constexpr float MIN_TAP_POINTS = 44.0f;
    static constexpr float TAP_SCALE = 0.77f;
    // Off-screen pictures: lay the HUD out for a target of w x h pixels (bound by the caller
    // before end_frame) instead of the window, with `density` pixels per window point (a
    // phone's device pixel ratio); 0 x 0 returns to the window.
    void set_target_size(int w, int h, float density = 1.0f) {
        target_w_ = w, target_h_ = h, target_density_ = density > 0.0f ? density : 1.0f;
        fonts_now_ = true;
    }
    // The part of the window free of notches, rounded corners and system bars, as insets
    // from each edge in window points (the browser's env(safe-area-inset-*), a phone's safe
    // area); zero on desktops.
    struct Insets {
        float left = 0.0f, top = 0.0f, right = 0.0f, bottom = 0.0f;
        bool operator==(const Insets&) const = default;
    };
    void set_safe_area(Insets in) { safe_ = in; }
    Insets safe_area() const { return safe_; }
    // The HUD viewport in HUD units.
    ImVec2 viewport() const { return viewport_; }
    ImFont* font(Font f) const { return fonts_[static_cast<int>(f)]; }
    float font_size(Font f) const;

    // Tap versus drag of the primary pointer. A control's press counts only when tap(): on a
    // drag-aware control (inside a scroll area that can follow the finger) only the travel
    // along that area's axis counts, so a vertical wobble on a sideways row is still a tap;
    // elsewhere any press released over its control is one.
    const TapTracker& taps() const { return taps_; }
    bool tap() const;
    // Pointer motion this frame in HUD units, along each axis only once the press has
    // travelled more than SHOP_TAP along it.
    ImVec2 drag_delta() const { return drag_delta_; }
    // The scroll area that a press began over takes the drag; the innermost one claims last.
    // `axis` is the one it scrolls along, None when it cannot scroll (its controls then take
    // no drag check).
    enum class DragAxis : std::uint8_t { None, X, Y };
    void claim_drag(ImGuiID id, DragAxis axis = DragAxis::None) {
        drag_owner_ = id, drag_axis_ = axis;
    }
    bool drag_owner(ImGuiID id) const { return drag_owner_ == id && drag_owner_ != 0; }
    DragAxis drag_axis() const { return drag_owner_ != 0 ? drag_axis_ : DragAxis::None; }

    // Sent for every accepted button press (the HUD plays the click sound).
    Signal<> clicked;

    // A control drawn this frame, in HUD units, by the text it shows (or its id when it
    // shows none). Tests press controls by their visible label through real pointer events.
    struct Control {
        std::string label;
        ImVec2 min, max;
        bool enabled = true;
    };
    void note_control(std::string label, ImVec2 min, ImVec2 max, bool enabled);
    // The controls of the frame being drawn, or of the last one between frames.
    const std::vector<Control>& controls() const { return controls_; }

    // Where the HUD's panels and buttons lie this frame, in HUD units: the world's labels
    // are not drawn there (they would show through see-through panels).
    struct Cover {
        ImVec2 min, max;
        float rounding = 0.0f;
    };
    void add_cover(ImVec2 min, ImVec2 max, float rounding);
    // The covers of the frame being laid out (or of the last one between frames), none lying
    // inside another.
    const std::vector<Cover>& covers() const { return covers_; }

    bool set_clipboard(const std::string& text);
    std::string clipboard() const;
    bool fullscreen() const;
    bool set_fullscreen(bool on);
    bool has_touch() const;

    ImGuiContext* context() const { return ctx_; }
    SDL_Window* window() const { return window_; }

  private:
    struct Pointer {
        ImVec2 pos{0.0f, 0.0f};
        std::array<bool, 3> down{};
        std::array<bool, 3> latch{};  // a press seen this frame, even if already released
        bool visible = false;         // hovering: false after a finger lifts
        bool hide_after_lift = false;
        bool captured = false;  // the current press began over the HUD
    };

    float fit_scale(int w, int h) const;
    bool load_font_files(const std::string& dir);
    void update_fonts(float pixels_per_unit, bool now);
    void build_fonts(float pixels_per_unit);
    void apply_theme();
    void update_display();
    bool hit_test(ImVec2 p) const;
    ImVec2 to_hud(float window_x, float window_y) const;
    bool on_press(int button, ImVec2 p, std::int64_t id);
    bool on_release(int button, ImVec2 p, std::int64_t id, bool touch);
    bool touch_copy_taken(int x, int y) const;
    bool on_finger(const SDL_TouchFingerEvent& f, Uint32 type);

    ImGuiContext* ctx_ = nullptr;
    SDL_Window* window_ = nullptr;
    bool gl_ready_ = false, sdl_ready_ = false;
    std::string regular_ttf_, bold_ttf_;
    std::array<ImFont*, FONT_COUNT> fonts_{};
    float font_density_ = 0.0f;  // physical pixels per HUD unit the atlas was built for
    int unsettled_frames_ = 0;
    bool fonts_now_ = false;  // a deliberate size change: no waiting for a resize to settle
    float user_scale_ = 0.0f, scale_ = 1.0f, size_ = 1.0f;
    int target_w_ = 0, target_h_ = 0;
    float target_density_ = 1.0f;
    Insets safe_;
    ImVec2 viewport_{DESIGN_W, DESIGN_H};
    ImVec2 framebuffer_scale_{1.0f, 1.0f};
    Pointer pointer_;
    ImVec2 last_frame_pos_{0.0f, 0.0f};
    ImVec2 drag_delta_{0.0f, 0.0f};
    ImGuiID drag_owner_ = 0;
    DragAxis drag_axis_ = DragAxis::None;
    TapTracker taps_;
    bool text_input_ = false;
    std::vector<Control> controls_;
    std::vector<Cover> covers_;
};

}  // namespace tevra::ui
