#pragma once
// One GL context and renderer for the whole test program (Mesa off-screen), and helpers to
// read pictures of small scenes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "render/gl_context.h"
#include "render/stage.h"

namespace tevra::render {

inline float luminance(const Image& img, int x, int y) {
    const uint8_t* p = img.at(x, y);
    return 0.2126f * p[0] + 0.7152f * p[1] + 0.0722f * p[2];
}

// Pixel where a world point lands in a picture of the stage.
inline glm::ivec2 project(const Stage& s, const glm::vec3& p, int w, int h) {
    glm::vec4 c =
        s.camera.projection(static_cast<float>(w) / h) * s.camera.view() * glm::vec4(p, 1);
    glm::vec2 ndc = glm::vec2(c) / c.w;
    return {static_cast<int>((ndc.x * 0.5f + 0.5f) * w),
            static_cast<int>((0.5f - ndc.y * 0.5f) * h)};
}

// A test program built with TEVRA_GLES runs on a GLES 3.0 context instead of desktop GL.
#ifdef TEVRA_GLES
inline constexpr auto SUITE_API = HeadlessContext::Api::Gles;
#else
inline constexpr auto SUITE_API = HeadlessContext::Api::Desktop;
#endif

// An off-screen GL context and a renderer on it, for a whole test suite.
struct SuiteGl {
    HeadlessContext* ctx = nullptr;
    Renderer* renderer = nullptr;
    // Empty on success, else why not.
    std::string open() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        std::string err;
        ctx = HeadlessContext::create(&err, SUITE_API).release();
        if (!ctx) return "no GL context: " + err;
        renderer = new Renderer();
        if (!renderer->init(&err)) return "renderer: " + err;
        return {};
    }
    void close() {
        delete renderer;
        delete ctx;
        renderer = nullptr;
        ctx = nullptr;
    }
};

class RenderTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        const std::string err = gl_.open();
        ctx_ = gl_.ctx;
        renderer_ = gl_.renderer;
        ASSERT_TRUE(err.empty()) << err;
    }
    static void TearDownTestSuite() {
        gl_.close();
        renderer_ = nullptr;
        ctx_ = nullptr;
    }
    void TearDown() override {
        if (renderer_) renderer_->set_batching(true);
    }
    // A flat ground under a top-down camera, the sun high in the south.
    static void ground_stage(Stage& s) {
        s.camera.position = {0, 30, 0.01f};
        s.camera.look_at({0, 0, 0});
        s.sun.pitch_deg = -60.0f;
        s.sun.yaw_deg = 0.0f;  // shines towards -z: shadows fall north
        s.env.fog = false;
        s.env.ssao = false;
        s.viewport.quality = Quality::level(1);
        s.scene.root().add_new()->mesh =
            make_mesh(plane_data({100, 100}), make_material(hex("#80c060"), 0.9f));
    }
    static Renderer& r() { return *renderer_; }
    static inline SuiteGl gl_;
    static inline HeadlessContext* ctx_ = nullptr;
    static inline Renderer* renderer_ = nullptr;
};

}  // namespace tevra::render
