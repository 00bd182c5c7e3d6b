// The 3D text pass: every label of the frame goes into one vertex stream (laid out, ranked and
// sorted by LabelBatch), so a town full of signs costs one draw call (two when some labels
// skip the depth test).
// Primitives of one draw blend in submission order, so the picture is the one drawn label
// by label.
#include <algorithm>
#include <cmath>

#include "render/renderer_impl.h"

namespace tevra::render {

const LabelCounts& Renderer::label_counts() const {
    return impl_->labels.counts();
}

namespace {

// The HUD's covers in the pixels of the world target (which may be drawn at a lower
// resolution than the output), bottom-left origin as the fragments see them.
void set_covers(Program& p, const std::vector<LabelCover>& covers, const Output& out,
                glm::ivec2 target) {
    const glm::vec2 k(static_cast<float>(target.x) / static_cast<float>(std::max(1, out.width)),
                      static_cast<float>(target.y) / static_cast<float>(std::max(1, out.height)));
    std::vector<glm::vec4> rects;
    std::vector<float> rounding;
    for (const LabelCover& c : covers) {
        if (rects.size() == static_cast<size_t>(Viewport::MAX_COVERS)) break;
        if (c.max.x <= c.min.x || c.max.y <= c.min.y) continue;
        rects.emplace_back(c.min.x * k.x, (static_cast<float>(out.height) - c.max.y) * k.y,
                           c.max.x * k.x, (static_cast<float>(out.height) - c.min.y) * k.y);
        rounding.push_back(c.rounding * k.y);
    }
    p.set("u_covers", static_cast<int>(rects.size()));
    if (rects.empty()) return;
    const GLsizei n = static_cast<GLsizei>(rects.size());
    glUniform4fv(p.loc("u_cover"), n, &rects[0][0]);
    glUniform1fv(p.loc("u_cover_round"), n, rounding.data());
}

}  // namespace

void Renderer::Impl::make_label_buffers() {
    glGenVertexArrays(1, &label_vao);
    glGenBuffers(1, &label_vbo);
    glBindVertexArray(label_vao);
    glBindBuffer(GL_ARRAY_BUFFER, label_vbo);
    // Slots as bound by Program: a_pos 0, a_colour 2, a_uv 3, a_label 9.
    const struct {
        GLuint slot;
        int size, offset;
    } attrs[] = {{0, 3, 0}, {3, 2, 3}, {2, 4, 5}, {9, 2, 9}};
    for (const auto& a : attrs) {
        glEnableVertexAttribArray(a.slot);
        glVertexAttribPointer(a.slot, a.size, GL_FLOAT, GL_FALSE, LabelBatch::FLOATS * 4,
                              reinterpret_cast<void*>(static_cast<uintptr_t>(a.offset * 4)));
    }
    glBindVertexArray(0);
}

void Renderer::Impl::label_pass(ViewBuffers& b, Font& font, const Viewport& vp, const Output& out) {
    if (fs.labels.empty()) return;
    LabelFrame f;
    f.view_proj = fs.view_proj;
    f.cam_pos = fs.cam_pos;
    f.cam_right = fs.cam_right;
    f.cam_up = fs.cam_up;
    f.cam_fwd = fs.cam_fwd;
    f.screen = {static_cast<float>(out.width), static_cast<float>(out.height)};
    f.focal = fs.proj[1][1] * static_cast<float>(out.height) * 0.5f;
    f.to_sun = -sun->direction();
    f.sun_energy = sun->energy;
    f.env = env;
    labels.build(fs.labels, f, vp.labels, font);
    long long label_tris = labels.triangles();
    const std::vector<float>& verts = labels.verts();
    const size_t tested = labels.tested();
    if (verts.empty()) return;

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
    set_covers(*label, vp.label_covers, out, b.size);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, atlas->gl_id(garbage));
    glBindVertexArray(label_vao);
    glBindBuffer(GL_ARRAY_BUFFER, label_vbo);
    stream(label_bytes, verts);
    auto draw = [&](size_t from, size_t to, bool depth_test) {
        if (to <= from) return;
        if (depth_test)
            glEnable(GL_DEPTH_TEST);
        else
            glDisable(GL_DEPTH_TEST);
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(from / LabelBatch::FLOATS),
                     static_cast<GLsizei>((to - from) / LabelBatch::FLOATS));
        // The glyphs' triangles count with the first of the (at most two) draws.
        count_draw(Layer::Labels, false, label_tris);
        label_tris = 0;
    };
    draw(0, tested, true);
    draw(tested, verts.size(), false);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
}

}  // namespace tevra::render
