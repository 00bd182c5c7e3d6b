// The toolkit on a real GL 3.3 context in an off-screen window (Mesa's llvmpipe): fonts load,
// a button draws, and mouse and touch presses obey the tap-versus-drag rule end to end.
#include <SDL.h>
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>

#include "ui/dialog.h"
#include "ui/toolkit.h"
#include "ui/widgets.h"

namespace tevra::ui {
namespace {

constexpr int W = 1280, H = 720;
const ImVec2 PANEL{100.0f, 100.0f};

class ToolkitRender : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                            es_ ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es_ ? 0 : 3);
        window_ = SDL_CreateWindow("ui", 0, 0, W, H, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        ASSERT_NE(window_, nullptr) << SDL_GetError();
        gl_ = SDL_GL_CreateContext(window_);
        ASSERT_NE(gl_, nullptr) << SDL_GetError();
        ASSERT_TRUE(ui_.init(window_, gl_));
        clicks_ = ui_.clicked.connect([this] { ++click_sounds_; });
    }
    void TearDown() override {
        ui_.shutdown();
        if (gl_) SDL_GL_DeleteContext(gl_);
        if (window_) SDL_DestroyWindow(window_);
        SDL_Quit();
    }

    // One frame with a panel holding one gold button; returns whether it was pressed.
    bool frame() {
        ui_.begin_frame(1.0f / 60.0f);
        glViewport(0, 0, W, H);
        glClearColor(world_[0], world_[1], world_[2], 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        PanelOptions panel;
        if (bare_) panel.alpha = 0.0f;
        begin_panel("test", PANEL, panel);
        BtnOptions o;
        o.min_width = 200.0f;
        o.style = Style::Gold;
        o.enabled = enabled_;
        const bool pressed = btn(ui_, "Construir", o);
        button_min_ = ImGui::GetItemRectMin();
        button_max_ = ImGui::GetItemRectMax();
        end_panel();
        if (dimmed_) dimmer(ui_, "veil", 1.0f);
        if (dialogs_) dialogs_->draw(ui_);
        ui_.end_frame();
        return pressed;
    }
    int frames(int n) {
        int pressed = 0;
        for (int i = 0; i < n; ++i) pressed += frame() ? 1 : 0;
        return pressed;
    }
    std::array<unsigned char, 4> pixel(float x, float y) {
        std::array<unsigned char, 4> px{};
        glReadPixels(static_cast<int>(x), H - 1 - static_cast<int>(y), 1, 1, GL_RGBA,
                     GL_UNSIGNED_BYTE, px.data());
        return px;
    }
    ImVec2 centre() const {
        return {(button_min_.x + button_max_.x) * 0.5f, (button_min_.y + button_max_.y) * 0.5f};
    }

    bool mouse(Uint32 type, ImVec2 at, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.which = which;
            e.motion.x = static_cast<int>(at.x);
            e.motion.y = static_cast<int>(at.y);
        } else {
            e.button.which = which;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = static_cast<int>(at.x);
            e.button.y = static_cast<int>(at.y);
        }
        return ui_.process_event(e);
    }
    bool finger(Uint32 type, SDL_FingerID id, ImVec2 at) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = id;
        e.tfinger.x = at.x / W;
        e.tfinger.y = at.y / H;
        return ui_.process_event(e);
    }

    bool es_ = false;  // a GLES 3.0 context, as mobile and web builds get
    SDL_Window* window_ = nullptr;
    SDL_GLContext gl_ = nullptr;
    Toolkit ui_;
    Connection clicks_;
    int click_sounds_ = 0;
    bool dimmed_ = false;
    bool enabled_ = true;
    bool bare_ = false;                             // the button straight over the world
    std::array<float, 3> world_{0.0f, 0.0f, 0.0f};  // what the world behind shows
    Dialogs* dialogs_ = nullptr;
    ImVec2 button_min_, button_max_;
};

class ToolkitRenderEs : public ToolkitRender {
  protected:
    ToolkitRenderEs() { es_ = true; }
};

TEST_F(ToolkitRenderEs, DrawsUnderGles3) {
    ASSERT_FALSE(epoxy_is_desktop_gl());
    frames(2);
    const auto gold = pixel(button_min_.x + 6.0f, centre().y);
    EXPECT_NEAR(gold[0], 0xf2, 8);
    EXPECT_NEAR(gold[2], 0x4e, 8);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(ToolkitRender, DrawsAButtonWithTheThemeFont) {
    frames(2);
    EXPECT_FLOAT_EQ(ui_.ui_scale(), 1.0f);
    EXPECT_GE(button_max_.y - button_min_.y, BTN_H);
    EXPECT_GE(button_max_.x - button_min_.x, 200.0f);
    // The button is known by its label where it was drawn (tests press it there).
    ASSERT_EQ(ui_.controls().size(), 1u);
    EXPECT_EQ(ui_.controls()[0].label, "Construir");
    EXPECT_EQ(ui_.controls()[0].min.x, button_min_.x);
    EXPECT_EQ(ui_.controls()[0].max.y, button_max_.y);
    ASSERT_NE(ui_.font(Font::Body), nullptr);
    // "l·l", "ç" and "€" have real glyphs, not the fallback.
    for (ImWchar c : {ImWchar(0x00B7), ImWchar(0x00E7), ImWchar(0x20AC), ImWchar(0x0142)})
        EXPECT_NE(ui_.font(Font::Body)->FindGlyphNoFallback(c), nullptr) << c;
    // Gold fill near the button's left edge, black background outside the panel.
    const auto gold = pixel(button_min_.x + 6.0f, centre().y);
    EXPECT_NEAR(gold[0], 0xf2, 8);
    EXPECT_NEAR(gold[1], 0xc1, 8);
    EXPECT_NEAR(gold[2], 0x4e, 8);
    const auto bg = pixel(W - 10.0f, H - 10.0f);
    EXPECT_EQ(bg[0] + bg[1] + bg[2], 0);
    // The label drew dark ink somewhere across the button's middle row.
    int dark = 0;
    for (float x = button_min_.x; x < button_max_.x; x += 1.0f)
        dark += pixel(x, centre().y)[0] < 0x80 ? 1 : 0;
    EXPECT_GT(dark, 5);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// A picture half the design size shows the same layout at half scale.
TEST_F(ToolkitRender, LaysOutForAnOffscreenTarget) {
    ui_.set_target_size(640, 360);
    frames(2);
    EXPECT_FLOAT_EQ(ui_.ui_scale(), 0.5f);
    EXPECT_FLOAT_EQ(ui_.viewport().x, 1280.0f);
    EXPECT_FLOAT_EQ(ui_.viewport().y, 720.0f);
    // The button keeps its HUD size and lands at half the pixel position, in the 640 x 360
    // corner at the bottom of the window's framebuffer.
    EXPECT_GE(button_max_.y - button_min_.y, BTN_H);
    const auto gold = pixel(button_min_.x * 0.5f + 4.0f, 360.0f + centre().y * 0.5f);
    EXPECT_NEAR(gold[0], 0xf2, 8);
    EXPECT_NEAR(gold[2], 0x4e, 8);
}

TEST_F(ToolkitRender, MouseTapPressesOnceAndAWanderingPressStillPresses) {
    frames(2);
    const ImVec2 c = centre();
    EXPECT_TRUE(mouse(SDL_MOUSEMOTION, c));
    EXPECT_TRUE(mouse(SDL_MOUSEBUTTONDOWN, c));
    EXPECT_TRUE(mouse(SDL_MOUSEBUTTONUP, c));
    EXPECT_EQ(frames(3), 1);
    EXPECT_EQ(click_sounds_, 1);

    // A button that scrolls nothing takes no drag check: released over it, a press that
    // wandered is still a press (the scroll areas' own rule is tested with the shop and the
    // dialogs).
    for (const auto& [dx, presses] : {std::pair{15.0f, 1}, std::pair{14.0f, 1}}) {
        mouse(SDL_MOUSEBUTTONDOWN, c);
        frames(1);
        mouse(SDL_MOUSEMOTION, {c.x + dx, c.y});
        frames(1);
        mouse(SDL_MOUSEBUTTONUP, {c.x + dx, c.y});
        EXPECT_EQ(frames(3), presses) << dx;
    }
    EXPECT_EQ(click_sounds_, 3);
}

TEST_F(ToolkitRender, TouchTapCountsOnceDespiteSynthesisedMouse) {
    frames(2);
    const ImVec2 c = centre();
    // SDL sends a mouse copy before each finger event; all are the HUD's, one press results.
    EXPECT_TRUE(mouse(SDL_MOUSEMOTION, c, SDL_TOUCH_MOUSEID));
    EXPECT_TRUE(mouse(SDL_MOUSEBUTTONDOWN, c, SDL_TOUCH_MOUSEID));
    EXPECT_TRUE(finger(SDL_FINGERDOWN, 5, c));
    EXPECT_TRUE(mouse(SDL_MOUSEBUTTONUP, c, SDL_TOUCH_MOUSEID));
    EXPECT_TRUE(finger(SDL_FINGERUP, 5, c));
    EXPECT_EQ(frames(4), 1);
    EXPECT_EQ(click_sounds_, 1);

    // A second finger turns the press into a gesture: no action.
    finger(SDL_FINGERDOWN, 5, c);
    frames(1);
    finger(SDL_FINGERDOWN, 6, {c.x, c.y + 300.0f});
    finger(SDL_FINGERUP, 6, {c.x, c.y + 300.0f});
    finger(SDL_FINGERUP, 5, c);
    EXPECT_EQ(frames(3), 0);
}

// A list of buttons and hand-drawn cards in a scroll area: dragging on one scrolls and
// presses nothing.
TEST_F(ToolkitRender, DragOnAButtonScrollsItsArea) {
    float scroll = 0.0f;
    int pressed = 0;
    auto list = [&] {
        ui_.begin_frame(1.0f / 60.0f);
        begin_panel("list", PANEL, {.size = {320.0f, 300.0f}});
        begin_scroll(ui_, "rows", {0.0f, 0.0f});
        for (int i = 0; i < 20; ++i) {
            const std::string row = "Fila " + std::to_string(i);
            pressed +=
                (i % 2 ? btn(ui_, row.c_str(), 240.0f) : tapped(ui_, row.c_str(), {240, 58}));
        }
        scroll = ImGui::GetScrollY();
        end_scroll();
        end_panel();
        ui_.end_frame();
    };
    list();
    list();
    const ImVec2 at{PANEL.x + 100.0f, PANEL.y + 100.0f};
    mouse(SDL_MOUSEBUTTONDOWN, at);
    list();
    for (int step = 1; step <= 10; ++step) {
        mouse(SDL_MOUSEMOTION, {at.x, at.y - 10.0f * step});
        list();
    }
    mouse(SDL_MOUSEBUTTONUP, {at.x, at.y - 100.0f});
    list();
    list();
    // The first step stays under the limit; the content follows the finger after that.
    EXPECT_NEAR(scroll, 90.0f, 1.0f);
    EXPECT_EQ(pressed, 0);
    // A plain tap there now lands on a hand-drawn card: it fires, silently.
    mouse(SDL_MOUSEBUTTONDOWN, at);
    mouse(SDL_MOUSEBUTTONUP, at);
    for (int i = 0; i < 3; ++i) list();
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(click_sounds_, 0);
}

TEST_F(ToolkitRender, DimmerSwallowsEverythingUnderIt) {
    dimmed_ = true;
    frames(2);
    const ImVec2 c = centre();
    EXPECT_TRUE(mouse(SDL_MOUSEBUTTONDOWN, c));
    EXPECT_TRUE(mouse(SDL_MOUSEBUTTONUP, c));
    EXPECT_TRUE(mouse(SDL_MOUSEBUTTONDOWN, {900.0f, 600.0f}));
    EXPECT_TRUE(mouse(SDL_MOUSEBUTTONUP, {900.0f, 600.0f}));
    EXPECT_EQ(frames(3), 0);
    // The veil darkens the gold button underneath.
    EXPECT_LT(pixel(button_min_.x + 6.0f, c.y)[0], 0xf2 - 40);
}

// Hue in degrees and saturation of an 8-bit colour.
std::pair<float, float> hue_sat(const std::array<unsigned char, 4>& px) {
    const float r = px[0] / 255.0f, g = px[1] / 255.0f, b = px[2] / 255.0f;
    const float hi = std::max({r, g, b}), lo = std::min({r, g, b}), d = hi - lo;
    if (d <= 0.0f) return {0.0f, 0.0f};
    float h = hi == r   ? std::fmod((g - b) / d, 6.0f)
              : hi == g ? (b - r) / d + 2.0f
                        : (r - g) / d + 4.0f;
    return {h * 60.0f < 0.0f ? h * 60.0f + 360.0f : h * 60.0f, d / hi};
}

TEST_F(ToolkitRender, FadedAndDimmedGoldStaysGoldOverTheGreenCity) {
    // Gold (#f2c14e) has a hue of 43 degrees; olive, what a see-through gold over grass makes,
    // lies past 60.
    world_ = {0.25f, 0.64f, 0.3f};
    bare_ = true;
    struct Case {
        const char* what;
        bool enabled, dimmed;
    } cases[] = {{"disabled", false, false}, {"under a dialog's veil", true, true}};
    for (const Case& c : cases) {
        enabled_ = c.enabled;
        dimmed_ = c.dimmed;
        frames(3);
        const auto px = pixel(button_min_.x + 6.0f, centre().y);
        const auto [hue, sat] = hue_sat(px);
        EXPECT_GT(hue, 33.0f) << c.what;
        EXPECT_LT(hue, 52.0f) << c.what << " reads rgb(" << int(px[0]) << ", " << int(px[1]) << ", "
                              << int(px[2]) << ")";
        EXPECT_GT(sat, 0.3f) << c.what;
    }
}

// While a text field has the keyboard, keys belong to the HUD and the camera must not move.
TEST_F(ToolkitRender, FocusedTextFieldTakesTheKeys) {
    char buf[32] = "";
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.scancode = SDL_SCANCODE_W;
    for (int i = 0; i < 3; ++i) {
        ui_.begin_frame(1.0f / 60.0f);
        begin_panel("form", PANEL);
        if (i == 0) ImGui::SetKeyboardFocusHere();
        ImGui::InputText("##id", buf, sizeof buf);
        end_panel();
        ui_.end_frame();
    }
    EXPECT_TRUE(ui_.text_input_active());
    EXPECT_TRUE(ui_.process_event(key));
    frames(2);  // the field is gone
    EXPECT_FALSE(ui_.text_input_active());
    EXPECT_FALSE(ui_.process_event(key));
}

// A slow frame rate must not show the empty panel of a dialog that is still being laid out,
// also when it follows another one.
TEST_F(ToolkitRender, ADialogIsUnseenUntilItHasSettledThenFadesIn) {
    Dialogs d;
    d.show({"Primero", "Uno", {{"Vale"}}});
    d.show({"Segundo", "Dos", {{"Vale"}}});
    dialogs_ = &d;
    const ImVec2 inside{W * 0.5f - 250.0f, H * 0.5f};  // on the panel, clear of its text
    const auto settle = [&] {
        for (int i = 0; i < 30; ++i) {
            d.update(1.0f / 60.0f);
            frame();
        }
    };
    settle();
    EXPECT_GT(pixel(inside.x, inside.y)[2], 40);
    d.close();
    frame();
    EXPECT_LT(pixel(inside.x, inside.y)[2], 8) << "the next dialog shows before it has settled";
    settle();
    EXPECT_GT(pixel(inside.x, inside.y)[2], 40);
}

TEST_F(ToolkitRender, ClipboardKeepsUtf8) {
    ASSERT_TRUE(ui_.set_clipboard("Col·legi 3.000 €"));
    EXPECT_EQ(ui_.clipboard(), "Col·legi 3.000 €");
}

TEST_F(ToolkitRender, PressesOutsideTheHudGoToTheWorld) {
    frames(2);
    EXPECT_FALSE(mouse(SDL_MOUSEBUTTONDOWN, {900.0f, 600.0f}));
    EXPECT_FALSE(mouse(SDL_MOUSEMOTION, {700.0f, 600.0f}));
    EXPECT_FALSE(mouse(SDL_MOUSEBUTTONUP, {700.0f, 600.0f}));
    EXPECT_FALSE(finger(SDL_FINGERDOWN, 2, {900.0f, 600.0f}));
    EXPECT_FALSE(finger(SDL_FINGERUP, 2, {900.0f, 600.0f}));
    EXPECT_EQ(frames(3), 0);
    EXPECT_FALSE(ui_.text_input_active());
}

}  // namespace
}  // namespace tevra::ui
