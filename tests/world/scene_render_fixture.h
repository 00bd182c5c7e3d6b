#pragma once
// The start town drawn off-screen by a real renderer (Mesa), one GL context for the whole test
// program, with helpers to read what a picture shows.
#include <gtest/gtest.h>

#include "support/render_fixture.h"
#include "town_fixture.h"

namespace tevra::world {

// Pixel rectangle, inclusive; empty when x0 > x1.
struct PixelBox {
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
    bool empty() const { return x0 > x1; }
    void add(int x, int y) {
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x);
        y1 = std::max(y1, y);
    }
    bool overlaps(const PixelBox& o) const {
        return !empty() && !o.empty() && x0 <= o.x1 && o.x0 <= x1 && y0 <= o.y1 && o.y0 <= y1;
    }
};

class SceneRenderTest : public TownTest {
  protected:
    static void SetUpTestSuite() { why_ = gl_.open(); }
    static void TearDownTestSuite() { gl_.close(); }
    void SetUp() override {
        if (!why_.empty()) GTEST_SKIP() << why_;
        renderer_ = gl_.renderer;
    }

    // Looks at a ground point from the start yaw at this distance, placed with the pitch the
    // distance gives.
    void look(const glm::vec3& at, float distance) {
        city.rig.focus(at, distance);
        city.rig.snap();
        city.rig.snap();
        city.update(1.0f / 60.0f);
    }
    render::Image shoot(int w, int h) {
        render::RenderTarget target;
        if (!target.create(w, h)) return {};
        city.render(*renderer_, target.output());
        return target.read();
    }
    // Where a world point lands in a picture of the current camera.
    glm::vec2 project(const glm::vec3& p, int w, int h) const {
        const render::Camera& cam = city.rig.cam;
        const glm::vec4 c = cam.projection(static_cast<float>(w) / static_cast<float>(h)) *
                            cam.view() * glm::vec4(p, 1.0f);
        const glm::vec2 ndc = glm::vec2(c) / c.w;
        return {(ndc.x * 0.5f + 0.5f) * static_cast<float>(w),
                (0.5f - ndc.y * 0.5f) * static_cast<float>(h)};
    }
    // Pixels that differ between two pictures by more than `tol` in some channel.
    static PixelBox changed(const render::Image& a, const render::Image& b, int tol = 40) {
        PixelBox box;
        for (int y = 0; y < a.height; ++y)
            for (int x = 0; x < a.width; ++x) {
                const uint8_t *p = a.at(x, y), *q = b.at(x, y);
                for (int c = 0; c < 3; ++c)
                    if (std::abs(int(p[c]) - int(q[c])) > tol) {
                        box.add(x, y);
                        break;
                    }
            }
        return box;
    }

    render::Renderer* renderer_ = nullptr;

  private:
    static inline render::SuiteGl gl_;
    static inline std::string why_;
};

}  // namespace tevra::world
