// The renderer under an OpenGL ES 3.0 context (Mesa off-screen): the shaders and GL calls keep
// to what mobile and web builds have.
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "render/gl_context.h"
#include "render/stage.h"

using namespace tevra::render;

TEST(Gles, ShowcaseRendersAtEveryQuality) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    std::string err;
    auto ctx = HeadlessContext::create(&err, HeadlessContext::Api::Gles);
    ASSERT_TRUE(ctx) << err;
    ASSERT_FALSE(epoxy_is_desktop_gl());
    Renderer r;
    ASSERT_TRUE(r.init(&err)) << err;
    for (int q = 0; q <= 2; ++q) {
        Stage s;
        build_showcase(s);
        s.viewport.quality = Quality::level(q);
        Image img = s.shoot(r, 160, 90, 2);
        ASSERT_EQ(img.width, 160);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << "quality " << q;
        EXPECT_TRUE(r.shader_error().empty()) << r.shader_error();
        EXPECT_GT(r.stats().draw_calls, 10);
    }
}
