// Screen-wide passes after the geometry: ambient occlusion, glow, tone mapping, labels and
// the final scale-up into the output.
#include <algorithm>
#include <cmath>

#include "render/renderer_impl.h"

namespace tevra::render {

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
    Program* tm = tonemap_for(ao_on, glow_on);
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
    tonemap.set("u_filmic", env->filmic ? 1 : 0);
    tonemap.set("u_exposure", env->exposure);
    tonemap.set("u_white", env->white);
    tonemap.set("u_adjust", env->adjustments ? 1 : 0);
    tonemap.set("u_bcs", glm::vec3(env->brightness, env->contrast, env->saturation));
    fullscreen();
}

void Renderer::Impl::label_pass(ViewBuffers& b, Font& font) {
    if (fs.labels.empty()) return;
    std::sort(fs.labels.begin(), fs.labels.end(), [](const LabelItem& a, const LabelItem& c) {
        if (a.label->no_depth_test != c.label->no_depth_test) return !a.label->no_depth_test;
        if (a.label->priority != c.label->priority) return a.label->priority < c.label->priority;
        return a.depth > c.depth;
    });
    b.ldr.bind();
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    label->use();
    label->set("u_view_proj", fs.view_proj);
    label->set("u_atlas", 0);
    label->set("u_spread", static_cast<float>(Font::kSpread));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, atlas->gl_id(garbage));
    glBindVertexArray(label_vao);
    glBindBuffer(GL_ARRAY_BUFFER, label_vbo);
    glm::vec3 ldir = -sun->direction();
    std::vector<float> verts;
    for (const LabelItem& li : fs.labels) {
        const Label& l = *li.label;
        glm::vec3 origin(li.world[3]);
        if (li.depth < 0.0f) continue;  // behind the camera
        glm::vec3 sx(li.world[0]), sy(li.world[1]);
        glm::vec3 ax, ay;
        if (l.billboard) {
            ax = fs.cam_right * glm::length(sx) * l.pixel_size;
            ay = fs.cam_up * glm::length(sy) * l.pixel_size;
        } else {
            ax = sx * l.pixel_size;
            ay = sy * l.pixel_size;
            if (!l.double_sided && glm::dot(glm::cross(ax, ay), fs.cam_pos - origin) < 0.0f)
                continue;
        }
        auto quads = font.layout(l.text, l.font_size, l.bold);
        if (quads.empty()) continue;
        verts.clear();
        for (const GlyphQuad& g : quads) {
            const float v[6][4] = {
                {g.p0.x, g.p0.y, g.uv0.x, g.uv0.y}, {g.p1.x, g.p0.y, g.uv1.x, g.uv0.y},
                {g.p1.x, g.p1.y, g.uv1.x, g.uv1.y}, {g.p0.x, g.p0.y, g.uv0.x, g.uv0.y},
                {g.p1.x, g.p1.y, g.uv1.x, g.uv1.y}, {g.p0.x, g.p1.y, g.uv0.x, g.uv1.y}};
            for (const auto& row : v) verts.insert(verts.end(), row, row + 4);
        }
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * 4), verts.data(),
                     GL_STREAM_DRAW);
        if (l.no_depth_test)
            glDisable(GL_DEPTH_TEST);
        else
            glEnable(GL_DEPTH_TEST);
        float shade = 1.0f;
        if (l.shaded) {
            glm::vec3 n = glm::normalize(glm::cross(ax, ay));
            float ndl = std::abs(glm::dot(n, ldir));
            shade = std::clamp(env->ambient_energy * 0.6f + sun->energy * ndl * 0.5f, 0.15f, 1.0f);
        }
        label->set("u_origin", origin);
        label->set("u_axis_x", ax);
        label->set("u_axis_y", ay);
        label->set("u_colour", glm::vec4(glm::vec3(l.colour), l.colour.a * l.opacity));
        label->set("u_outline_colour",
                   glm::vec4(glm::vec3(l.outline_colour), l.outline_colour.a * l.opacity));
        label->set("u_outline", l.outline * Font::kBasePx / std::max(1.0f, l.font_size));
        label->set("u_shade", shade);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(verts.size() / 4));
        stats->draw_calls++;
        stats->triangles += static_cast<long long>(quads.size() * 2);
    }
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
}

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
