// Screen-wide passes after the geometry: ambient occlusion, glow, tone mapping and the final
// scale-up into the output.
#include <algorithm>
#include <cmath>

#include "render/renderer_impl.h"

namespace tevra::render {

// Works from the resolved hdr buffer: optional occlusion and glow first, then tone mapping, which
// combines them into ldr. The occlusion pass reads scene depth as a texture, so main_pass() must
// have finished.
void Renderer::Impl::post_passes(ViewBuffers& b, const glm::mat4& proj) {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    bool ao_on = q->ssao && env->ssao && env->ssao_intensity > 0.0f;
    if (ao_on) {
        b.ao.bind();
        ssao->use();
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, b.hdr.depth().id);
        ssao->set("u_depth", 0);
        ssao->set("u_proj", proj);
        ssao->set("u_radius", env->ssao_radius);
        ssao->set("u_intensity", env->ssao_intensity);
        fullscreen();
    }
    bool glow_on = q->glow && env->glow && !b.bloom.empty() && env->glow_intensity > 0.0f;
    if (glow_on) {
        bloom_down->use();
        bloom_down->set("u_src", 0);
        bloom_down->set("u_threshold", env->glow_threshold);
        bloom_down->set("u_bloom", env->glow_bloom);
        // Each level is filtered from the one before it, the first from the scene itself, and
        // u_first tells the shader which case it has.
        const Texture* src = &b.hdr.colour();
        for (size_t i = 0; i < b.bloom.size(); ++i) {
            b.bloom[i].bind();
            glBindTexture(GL_TEXTURE_2D, src->id);
            bloom_down->set("u_texel", glm::vec2(0.5f / src->w, 0.5f / src->h));
            bloom_down->set("u_first", i == 0 ? 1 : 0);
            fullscreen();
            src = &b.bloom[i].colour();
        }
        bloom_up->use();
        bloom_up->set("u_src", 0);
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE);
        // Adds each level into the next larger one, smallest first: with three levels, 2 goes into
        // 1 and then 1 into 0, so bloom[0] gathers them all. The check for an empty list above
        // matters here, as size() - 1 would wrap around.
        for (size_t i = b.bloom.size() - 1; i > 0; --i) {
            b.bloom[i - 1].bind();
            const Texture& t = b.bloom[i].colour();
            glBindTexture(GL_TEXTURE_2D, t.id);
            bloom_up->set("u_texel", glm::vec2(1.0f / t.w, 1.0f / t.h));
            fullscreen();
        }
        glDisable(GL_BLEND);
    }
    b.ldr.bind();
    // The variant is chosen by the same flags that decide below whether the occlusion and glow
    // textures are bound or left at 0.
    Program* tm = tonemap_for(ao_on, glow_on, edge_aa);
    if (!tm) return;  // a broken replacement shader: shader_error() says why
    Program& tonemap = *tm;
    tonemap.use();
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, ao_on ? b.ao.colour().id : 0);
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, glow_on ? b.bloom[0].colour().id : 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, b.hdr.colour().id);
    tonemap.set("u_colour", 0);
    tonemap.set("u_ao", 1);
    tonemap.set("u_glow", 2);
    tonemap.set("u_glow_intensity", env->glow_intensity);
    tonemap.set("u_texel", glm::vec2(1.0f / b.ao.width(), 1.0f / b.ao.height()));
    tonemap.set("u_pixel", glm::vec2(1.0f / b.hdr.width(), 1.0f / b.hdr.height()));
    tonemap.set("u_filmic", env->filmic ? 1 : 0);
    tonemap.set("u_exposure", env->exposure);
    tonemap.set("u_white", env->white);
    tonemap.set("u_adjust", env->adjustments ? 1 : 0);
    tonemap.set("u_bcs", glm::vec3(env->brightness, env->contrast, env->saturation));
    fullscreen();
}

// Stretches ldr over the output: the viewport has the output's size, so a frame rendered at a
// resolution scale of 0.5 is doubled here. The depth test is switched back on for whatever draws
// next.
void Renderer::Impl::present(ViewBuffers& b, const Output& out) {
    glBindFramebuffer(GL_FRAMEBUFFER, out.fbo);
    glViewport(0, 0, out.width, out.height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    blit->use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, b.ldr.colour().id);
    blit->set("u_src", 0);
    fullscreen();
    glEnable(GL_DEPTH_TEST);
}

}  // namespace tevra::render
