#include "ui/toolkit.h"

#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <epoxy/gl.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <utility>

#include "core/fs.h"
#include "ui/palette.h"

namespace tevra::ui {
namespace {

constexpr std::int64_t MOUSE_POINTER = -1;
constexpr int FONT_SETTLE_FRAMES = 10;

// Spanish and Catalan (Latin-1 and Extended-A: "l·l", "ç", "à"), the euro, and the few
// symbols the interface writes as text (dashes, arrows, ∞, ≤, ⚠, ★, ⌫).
const ImWchar GLYPHS[] = {
    0x0020, 0x017F, 0x2010, 0x2027, 0x20AC, 0x20AC, 0x2190, 0x2193, 0x2212,
    0x2212, 0x221E, 0x221E, 0x2260, 0x2260, 0x2264, 0x2265, 0x232B, 0x232B,
    0x25CF, 0x25CF, 0x2605, 0x2605, 0x26A0, 0x26A1, 0xFFFD, 0xFFFD, 0,
};

struct FontSpec {
    float size;
    bool bold;
};
constexpr std::array<FontSpec, FONT_COUNT> FONT_SPECS = {{
    {22.0f, false},
    {22.0f, true},
    {18.0f, false},
    {28.0f, true},
    {36.0f, true},
    {64.0f, true},
}};

}  // namespace

Toolkit::~Toolkit() {
    shutdown();
}

bool Toolkit::init(SDL_Window* window, SDL_GLContext gl, const std::string& font_dir) {
    shutdown();
    const std::string dir = font_dir.empty() ? asset_path("fonts") : font_dir;
    if (!window || !gl || !load_font_files(dir)) return false;
    window_ = window;
    ctx_ = ImGui::CreateContext();
    ImGui::SetCurrentContext(ctx_);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.UserData = this;  // panels note their covers without being handed the toolkit
    io.LogFilename = nullptr;
    // Walk mode hides and grabs the cursor; the HUD must not fight it every frame.
    io.ConfigFlags |= ImGuiConfigFlags_NoMouseCursorChange;
    sdl_ready_ = ImGui_ImplSDL2_InitForOpenGL(window, gl);
    gl_ready_ = sdl_ready_ && ImGui_ImplOpenGL3_Init(epoxy_is_desktop_gl() ? "#version 330 core"
                                                                           : "#version 300 es");
    if (!gl_ready_) {
        shutdown();
        return false;
    }
    apply_theme();
    // On-screen keyboards appear only while a text field has focus.
    SDL_StopTextInput();
    update_display();
    update_fonts(framebuffer_scale_.x, true);
    return true;
}

void Toolkit::shutdown() {
    if (!ctx_) return;
    ImGui::SetCurrentContext(ctx_);
    if (gl_ready_) ImGui_ImplOpenGL3_Shutdown();
    if (sdl_ready_) ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext(ctx_);
    ctx_ = nullptr;
    gl_ready_ = sdl_ready_ = false;
    fonts_ = {};
    font_density_ = 0.0f;
    window_ = nullptr;
}

bool Toolkit::load_font_files(const std::string& dir) {
    auto regular = read_file(path_join(dir, "DejaVuSans.ttf"));
    auto bold = read_file(path_join(dir, "DejaVuSans-Bold.ttf"));
    if (!regular || !bold) return false;
    regular_ttf_ = std::move(*regular);
    bold_ttf_ = std::move(*bold);
    return true;
}

// Glyphs are rasterised at the physical size they are shown at, so text stays crisp when
// the HUD is scaled. A rebuild costs milliseconds, so while the window is being resized the
// old atlas is drawn slightly scaled until the size has settled.
void Toolkit::update_fonts(float density, bool now) {
    density = std::max(0.25f, std::round(density * 16.0f) / 16.0f);
    if (density == font_density_) {
        unsettled_frames_ = 0;
        return;
    }
    if (!now && font_density_ > 0.0f && ++unsettled_frames_ < FONT_SETTLE_FRAMES) return;
    unsettled_frames_ = 0;
    build_fonts(density);
}

void Toolkit::build_fonts(float density) {
    ImGuiIO& io = ImGui::GetIO();
    io.Fonts->Clear();
    for (int i = 0; i < FONT_COUNT; ++i) {
        const FontSpec& spec = FONT_SPECS[i];
        std::string& data = spec.bold ? bold_ttf_ : regular_ttf_;
        ImFontConfig cfg;
        cfg.FontDataOwnedByAtlas = false;           // the bytes stay ours for the next rebuild
        cfg.OversampleH = density < 1.25f ? 2 : 1;  // dense screens need no sub-pixel copies
        cfg.OversampleV = 1;
        fonts_[i] = io.Fonts->AddFontFromMemoryTTF(data.data(), static_cast<int>(data.size()),
                                                   spec.size * density, &cfg, GLYPHS);
    }
    io.FontDefault = fonts_[0];
    io.FontGlobalScale = 1.0f / density;
    io.Fonts->Build();
    if (gl_ready_) {
        ImGui_ImplOpenGL3_DestroyFontsTexture();
        ImGui_ImplOpenGL3_CreateFontsTexture();
    }
    font_density_ = density;
}

float Toolkit::font_size(Font f) const {
    return FONT_SPECS[static_cast<int>(f)].size;
}

void Toolkit::apply_theme() {
    ImGuiStyle& s = ImGui::GetStyle();
    s.WindowPadding = {18.0f, 16.0f};
    s.WindowRounding = 16.0f;
    s.WindowBorderSize = 0.0f;
    s.ChildRounding = 10.0f;
    s.ChildBorderSize = 0.0f;
    s.FramePadding = {16.0f, 10.0f};
    s.FrameRounding = 12.0f;
    s.ItemSpacing = {10.0f, 10.0f};
    s.ItemInnerSpacing = {8.0f, 6.0f};
    s.ScrollbarSize = 10.0f;
    s.ScrollbarRounding = 5.0f;
    s.GrabRounding = 6.0f;
    s.PopupRounding = 12.0f;
    s.DisabledAlpha = 0.5f;
    s.TouchExtraPadding = {2.0f, 2.0f};
    ImVec4* c = s.Colors;
    c[ImGuiCol_Text] = rgbf(TEXT);
    c[ImGuiCol_TextDisabled] = rgbf(MUTED);
    c[ImGuiCol_WindowBg] = rgbf(NAVY, PANEL_ALPHA);
    c[ImGuiCol_ChildBg] = rgbf(NAVY, 0.0f);
    c[ImGuiCol_PopupBg] = rgbf(NAVY, 0.96f);
    c[ImGuiCol_Border] = rgbf(NAVY2);
    c[ImGuiCol_FrameBg] = rgbf(0x141a31);
    c[ImGuiCol_FrameBgHovered] = rgbf(0x1f2748);
    c[ImGuiCol_FrameBgActive] = rgbf(0x252e55);
    c[ImGuiCol_Button] = rgbf(NAVY2);
    c[ImGuiCol_ButtonHovered] = rgbf(0x36427a);
    c[ImGuiCol_ButtonActive] = rgbf(0x222a4d);
    c[ImGuiCol_ScrollbarBg] = rgbf(NAVY, 0.0f);
    c[ImGuiCol_ScrollbarGrab] = rgbf(MUTED, 0.35f);
    c[ImGuiCol_ScrollbarGrabHovered] = rgbf(MUTED, 0.55f);
    c[ImGuiCol_ScrollbarGrabActive] = rgbf(GOLD, 0.8f);
    c[ImGuiCol_CheckMark] = rgbf(GOLD);
    c[ImGuiCol_SliderGrab] = rgbf(GOLD);
    c[ImGuiCol_SliderGrabActive] = rgbf(GOLD);
    c[ImGuiCol_PlotHistogram] = rgbf(GOLD);
    c[ImGuiCol_TextSelectedBg] = rgbf(GOLD, 0.35f);
    c[ImGuiCol_ModalWindowDimBg] = rgbf(0x05070f, 0.6f);
    c[ImGuiCol_Separator] = rgbf(NAVY2);
}

float Toolkit::fit_scale(int w, int h) const {
    if (user_scale_ > 0.0f) return user_scale_;
    if (w <= 0 || h <= 0) return 1.0f;
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    // Sideways, the design fits the safe part of the window (a phone's home bar and notch
    // left out); with no insets that is the whole window.
    const float sw = std::max(1.0f, fw - safe_.left - safe_.right);
    const float sh = std::max(1.0f, fh - safe_.top - safe_.bottom);
    const float fit = std::clamp(std::min(sw / DESIGN_W, sh / DESIGN_H), 0.5f, 4.0f);
    if (fh > fw) {
        // Upright, a phone most likely: never smaller than a finger needs, and larger as the
        // player asks while MIN_PORTRAIT_W units still fit across.
        const float base = std::max(fit, TAP_SCALE);
        if (size_ <= 1.0f) return base;
        return std::max(base, std::min(base * size_, fw / MIN_PORTRAIT_W));
    }
    if (size_ <= 1.0f) return std::max(0.25f, fit * size_);
    // Larger, but never so large that the layout no longer fits MIN_VIEW_W x MIN_VIEW_H units.
    const float room = std::min(sw / MIN_VIEW_W, sh / MIN_VIEW_H);
    return std::max(fit, std::min(fit * size_, room));
}

void Toolkit::update_display() {
    int fw = target_w_, fh = target_h_;
    int w = static_cast<int>(std::lround(static_cast<float>(target_w_) / target_density_));
    int h = static_cast<int>(std::lround(static_cast<float>(target_h_) / target_density_));
    if (w <= 0 || h <= 0) {
        SDL_GetWindowSize(window_, &w, &h);
        SDL_GL_GetDrawableSize(window_, &fw, &fh);
    }
    scale_ = fit_scale(w, h);
    viewport_ = {std::max(1, w) / scale_, std::max(1, h) / scale_};
    framebuffer_scale_ = {w > 0 ? static_cast<float>(fw) / w * scale_ : scale_,
                          h > 0 ? static_cast<float>(fh) / h * scale_ : scale_};
    taps_.set_bounds(viewport_.x, viewport_.y);
}

ImVec2 Toolkit::to_hud(float x, float y) const {
    return {x / scale_, y / scale_};
}

// Windows drawn in the last frame decide who owns a press, at the press's own position:
// a finger lands without hovering first, so ImGui's hover state would be stale.
bool Toolkit::hit_test(ImVec2 p) const {
    for (ImGuiWindow* w : ctx_->Windows) {
        if (!w->Active || w->Hidden || (w->Flags & ImGuiWindowFlags_NoMouseInputs)) continue;
        if (w->OuterRectClipped.Contains(p)) return true;
    }
    return false;
}

bool Toolkit::tap() const {
    const Gesture g = taps_.last();
    if (g != Gesture::Tap && g != Gesture::Drag) return false;
    switch (drag_axis()) {
        case DragAxis::X:
            return taps_.travel_x() <= TapTracker::SHOP_TAP;
        case DragAxis::Y:
            return taps_.travel_y() <= TapTracker::SHOP_TAP;
        case DragAxis::None:
            break;
    }
    return true;
}

bool Toolkit::on_press(int button, ImVec2 p, std::int64_t id) {
    pointer_.pos = p;
    pointer_.visible = true;
    pointer_.hide_after_lift = false;
    pointer_.down[button] = pointer_.latch[button] = true;
    if (button != 0) return hit_test(p);
    taps_.press(id, {p.x, p.y});
    pointer_.captured = hit_test(p);
    drag_owner_ = 0;
    drag_axis_ = DragAxis::None;
    return pointer_.captured;
}

bool Toolkit::on_release(int button, ImVec2 p, std::int64_t id, bool touch) {
    pointer_.pos = p;
    pointer_.down[button] = false;
    if (button != 0) return hit_test(p);
    taps_.release(id, {p.x, p.y});
    pointer_.hide_after_lift = touch;
    const bool took = pointer_.captured;
    pointer_.captured = false;
    return took;
}

bool Toolkit::on_finger(const SDL_TouchFingerEvent& f, Uint32 type) {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    const ImVec2 p = to_hud(f.x * w, f.y * h);
    const std::int64_t id = static_cast<std::int64_t>(f.fingerId);
    switch (type) {
        case SDL_FINGERDOWN:
            if (taps_.held()) {  // a further finger joins the gesture of the first
                taps_.press(id, {p.x, p.y});
                return pointer_.captured;
            }
            return on_press(0, p, id);
        case SDL_FINGERMOTION:
            if (taps_.primary(id)) {
                pointer_.pos = p;
                taps_.move(id, {p.x, p.y});
            }
            return pointer_.captured;
        default:
            if (taps_.primary(id)) return on_release(0, p, id, true);
            taps_.release(id, {p.x, p.y});
            return pointer_.captured;
    }
}

// SDL sends the mouse copy of a touch just before the finger event itself.
bool Toolkit::touch_copy_taken(int x, int y) const {
    if (taps_.held()) return pointer_.captured;
    return hit_test(to_hud(static_cast<float>(x), static_cast<float>(y)));
}

bool Toolkit::process_event(const SDL_Event& e) {
    if (!ctx_) return false;
    ImGui::SetCurrentContext(ctx_);
    const ImGuiIO& io = ImGui::GetIO();
    switch (e.type) {
        case SDL_MOUSEMOTION:
            // Touches arrive as finger events; their mouse copies only mirror that answer.
            if (e.motion.which == SDL_TOUCH_MOUSEID)
                return touch_copy_taken(e.motion.x, e.motion.y);
            // A grabbed, hidden pointer (mouse look) points at nothing on the HUD.
            if (SDL_GetRelativeMouseMode()) return false;
            pointer_.pos = to_hud(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
            pointer_.visible = true;
            taps_.move(MOUSE_POINTER, {pointer_.pos.x, pointer_.pos.y});
            return pointer_.captured || hit_test(pointer_.pos);
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID)
                return touch_copy_taken(e.button.x, e.button.y);
            const int b = e.button.button == SDL_BUTTON_LEFT     ? 0
                          : e.button.button == SDL_BUTTON_RIGHT  ? 1
                          : e.button.button == SDL_BUTTON_MIDDLE ? 2
                                                                 : -1;
            if (b < 0) return false;
            const ImVec2 p = to_hud(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            return e.type == SDL_MOUSEBUTTONDOWN ? on_press(b, p, MOUSE_POINTER)
                                                 : on_release(b, p, MOUSE_POINTER, false);
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            // Mouse copies of the desktop pointer as touches would be a second finger.
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return pointer_.captured;
            return on_finger(e.tfinger, e.type);
        case SDL_MOUSEWHEEL:
            if (e.wheel.which == SDL_TOUCH_MOUSEID) return false;
            if (!hit_test(pointer_.pos)) return false;
            ImGui_ImplSDL2_ProcessEvent(&e);
            return true;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            ImGui_ImplSDL2_ProcessEvent(&e);
            return io.WantCaptureKeyboard;
        case SDL_TEXTINPUT:
            ImGui_ImplSDL2_ProcessEvent(&e);
            return io.WantTextInput;
        case SDL_WINDOWEVENT:
            ImGui_ImplSDL2_ProcessEvent(&e);
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                taps_.cancel();
                pointer_.down = {};
                pointer_.captured = false;
            }
            return false;
        default:
            return false;
    }
}

void Toolkit::begin_frame(float dt) {
    if (!ctx_) return;
    ImGui::SetCurrentContext(ctx_);
    update_display();
    update_fonts(framebuffer_scale_.x, std::exchange(fonts_now_, false));
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    // The SDL backend polls the OS pointer; the HUD's own pointer (mouse and first finger,
    // in HUD units) replaces it.
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = viewport_;
    io.DisplayFramebufferScale = framebuffer_scale_;
    io.DeltaTime = std::max(dt, 1e-4f);
    io.MousePos = pointer_.visible ? pointer_.pos : ImVec2(-FLT_MAX, -FLT_MAX);
    for (int b = 0; b < 3; ++b) {
        io.MouseDown[b] = pointer_.down[b] || pointer_.latch[b];
        pointer_.latch[b] = false;
    }
    // After a finger lifts, the release is delivered at its position; then nothing hovers.
    if (pointer_.hide_after_lift && !io.MouseDown[0]) {
        pointer_.visible = false;
        pointer_.hide_after_lift = false;
    }
    const bool held = taps_.held() && !taps_.multi();
    const bool along_x = held && taps_.travel_x() > TapTracker::SHOP_TAP;
    const bool along_y = held && taps_.travel_y() > TapTracker::SHOP_TAP;
    drag_delta_ = {along_x ? pointer_.pos.x - last_frame_pos_.x : 0.0f,
                   along_y ? pointer_.pos.y - last_frame_pos_.y : 0.0f};
    last_frame_pos_ = pointer_.pos;
    controls_.clear();
    covers_.clear();
    ImGui::NewFrame();
    if (io.WantTextInput != text_input_) {
        text_input_ = io.WantTextInput;
        text_input_ ? SDL_StartTextInput() : SDL_StopTextInput();
    }
}

void Toolkit::end_frame() {
    if (!ctx_) return;
    ImGui::SetCurrentContext(ctx_);
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

void Toolkit::note_control(std::string label, ImVec2 min, ImVec2 max, bool enabled) {
    controls_.push_back({std::move(label), min, max, enabled});
}

void Toolkit::add_cover(ImVec2 min, ImVec2 max, float rounding) {
    if (max.x <= min.x || max.y <= min.y) return;
    auto inside = [](const Cover& in, const Cover& out) {
        return in.min.x >= out.min.x && in.min.y >= out.min.y && in.max.x <= out.max.x &&
               in.max.y <= out.max.y;
    };
    const Cover c{min, max, rounding};
    for (const Cover& o : covers_)
        if (inside(c, o)) return;
    // A panel is noted after the buttons drawn in it.
    std::erase_if(covers_, [&](const Cover& o) { return inside(o, c); });
    covers_.push_back(c);
}

bool Toolkit::text_input_active() const {
    if (!ctx_) return false;
    ImGui::SetCurrentContext(ctx_);
    return ImGui::GetIO().WantTextInput;
}

bool Toolkit::set_clipboard(const std::string& text) {
    return SDL_SetClipboardText(text.c_str()) == 0;
}

std::string Toolkit::clipboard() const {
    char* text = SDL_GetClipboardText();
    std::string out = text ? text : "";
    SDL_free(text);
    return out;
}

bool Toolkit::fullscreen() const {
    return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

bool Toolkit::set_fullscreen(bool on) {
    return window_ && SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0;
}

bool Toolkit::has_touch() const {
    return SDL_GetNumTouchDevices() > 0;
}

}  // namespace tevra::ui
