#pragma once
// The HUD on a real GL 3.3 context in an off-screen window over a new game's scene, with
// mouse presses fed through the toolkit as the window would deliver them.
#include <SDL.h>
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "hud_town.h"

namespace tevra::ui {

class HudFixture : public ::testing::Test {
  protected:
    static constexpr int W = 1280, H = 720;

    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        window_ = SDL_CreateWindow("hud", 0, 0, W, H, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        ASSERT_NE(window_, nullptr) << SDL_GetError();
        gl_ = SDL_GL_CreateContext(window_);
        ASSERT_NE(gl_, nullptr) << SDL_GetError();
        ASSERT_TRUE(ui_.init(window_, gl_));
        town_ = std::make_unique<HudTown>(ui_, options());
        town_->frames(2);
    }
    void TearDown() override {
        town_.reset();
        ui_.shutdown();
        if (gl_) SDL_GL_DeleteContext(gl_);
        if (window_) SDL_DestroyWindow(window_);
        SDL_Quit();
    }
    virtual HudTownOptions options() { return {}; }

    Hud& hud() { return *town_->hud; }
    Game& game() { return *town_->game; }

    void mouse(Uint32 type, ImVec2 at) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = static_cast<int>(at.x);
            e.motion.y = static_cast<int>(at.y);
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = static_cast<int>(at.x);
            e.button.y = static_cast<int>(at.y);
        }
        ui_.process_event(e);
    }
    // Press at a point, drag `dx`, `dy` pixels with a frame at every step, release.
    void press(ImVec2 at, float dx = 0.0f, float dy = 0.0f) {
        mouse(SDL_MOUSEMOTION, at);
        town_->frames(1);
        mouse(SDL_MOUSEBUTTONDOWN, at);
        town_->frames(1);
        const ImVec2 end{at.x + dx, at.y + dy};
        if (dx != 0.0f || dy != 0.0f) {
            mouse(SDL_MOUSEMOTION, end);
            town_->frames(1);
        }
        mouse(SDL_MOUSEBUTTONUP, end);
        town_->frames(3);
    }
    // A key as the app hands it over; true when the HUD used it up.
    bool key(SDL_Keycode k) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = k;
        const bool used = hud().watch_event(e);
        town_->frames(2);
        return used;
    }
    void tap(const std::string& control) {
        const Box b = hud().box_of(control);
        ASSERT_GT(b.max.x, b.min.x) << control << " was not drawn";
        press(b.centre());
    }
    void tap_dialog_button(std::size_t i) {
        town_->frames(12);  // past the fade-in
        ASSERT_LT(i, hud().dialogs().button_boxes().size());
        press(hud().dialogs().button_boxes()[i].centre());
    }

    SDL_Window* window_ = nullptr;
    SDL_GLContext gl_ = nullptr;
    Toolkit ui_;
    std::unique_ptr<HudTown> town_;
};

// The same with a renderer: the shop's pictures, the model viewer and the city under the HUD.
class RenderedHudFixture : public HudFixture {
  protected:
    HudTownOptions options() override {
        if (!renderer_) {
            renderer_ = std::make_unique<render::Renderer>();
            std::string err;
            EXPECT_TRUE(renderer_->init(&err)) << err;
        }
        HudTownOptions o;
        o.renderer = renderer_.get();
        return o;
    }
    std::unique_ptr<render::Renderer> renderer_;
};

}  // namespace tevra::ui
