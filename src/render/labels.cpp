// The 3D text pass: every label of the frame goes into one vertex stream, back to front, so
// a town full of shop signs costs one draw call (two when some labels skip the depth test).
// Primitives of one draw blend in submission order, so the picture is the one drawn label
// by label.
#include <algorithm>
#include <cmath>

#include "render/renderer_impl.h"

namespace tevra::render {

namespace {

// Floats per vertex: world position 3, atlas uv 2, colour 4, growth of the glyph shape in
// atlas pixels (the outline width for the outline copy, 0 for the letters) and light factor 2.
constexpr int kLabelFloats = 11;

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
        glVertexAttribPointer(a.slot, a.size, GL_FLOAT, GL_FALSE, kLabelFloats * 4,
                              reinterpret_cast<void*>(static_cast<uintptr_t>(a.offset * 4)));
    }
    glBindVertexArray(0);
}

const std::vector<GlyphQuad>& Renderer::Impl::layout_of(const Font& font, const Label& l) {
    LaidOut& e = layouts[&l];
    // A new label may reuse a dead one's address: the text decides.
    if (e.text != l.text || e.font_size != l.font_size || e.bold != l.bold || !e.valid) {
        e.text = l.text;
        e.font_size = l.font_size;
        e.bold = l.bold;
        e.quads = font.layout(l.text, l.font_size, l.bold);
        e.valid = true;
    }
    e.serial = fs.serial;
    return e.quads;
}

void Renderer::Impl::forget_old_layouts() {
    // Other views (thumbnails) draw other labels between city frames: prune only when the
    // cache has clearly outgrown what is drawn.
    if (layouts.size() <= 2 * fs.labels.size() + 256) return;
    std::erase_if(layouts, [&](const auto& kv) { return kv.second.serial != fs.serial; });
}

void Renderer::Impl::label_pass(ViewBuffers& b, Font& font, const std::vector<LabelCover>& covers,
                                const Output& out) {
    if (fs.labels.empty()) return;
    std::sort(fs.labels.begin(), fs.labels.end(), [](const LabelItem& a, const LabelItem& c) {
        if (a.label->no_depth_test != c.label->no_depth_test) return !a.label->no_depth_test;
        if (a.label->priority != c.label->priority) return a.label->priority < c.label->priority;
        return a.depth > c.depth;
    });
    std::vector<float>& verts = label_verts;
    verts.clear();
    size_t tested = 0;  // floats of the labels that keep the depth test (they come first)
    glm::vec3 ldir = -sun->direction();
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
        const std::vector<GlyphQuad>& quads = layout_of(font, l);
        if (quads.empty()) continue;
        float shade = 1.0f;
        if (l.shaded) {
            glm::vec3 n = glm::normalize(glm::cross(ax, ay));
            float ndl = std::abs(glm::dot(n, ldir));
            shade = std::clamp(env->ambient_energy * 0.6f + sun->energy * ndl * 0.5f, 0.15f, 1.0f);
        }
        const glm::vec4 fill(glm::vec3(l.colour), l.colour.a * l.opacity);
        const glm::vec4 edge(glm::vec3(l.outline_colour), l.outline_colour.a * l.opacity);
        const float outline = l.outline * Font::kBasePx / std::max(1.0f, l.font_size);
        auto vertex = [&](float x, float y, float u, float v, const glm::vec4& c, float o) {
            glm::vec3 w = origin + ax * x + ay * y;
            const float f[kLabelFloats] = {w.x, w.y, w.z, u, v, c.r, c.g, c.b, c.a, o, shade};
            verts.insert(verts.end(), f, f + kLabelFloats);
        };
        auto glyphs = [&](const glm::vec4& c, float o) {
            for (const GlyphQuad& g : quads) {
                vertex(g.p0.x, g.p0.y, g.uv0.x, g.uv0.y, c, o);
                vertex(g.p1.x, g.p0.y, g.uv1.x, g.uv0.y, c, o);
                vertex(g.p1.x, g.p1.y, g.uv1.x, g.uv1.y, c, o);
                vertex(g.p0.x, g.p0.y, g.uv0.x, g.uv0.y, c, o);
                vertex(g.p1.x, g.p1.y, g.uv1.x, g.uv1.y, c, o);
                vertex(g.p0.x, g.p1.y, g.uv0.x, g.uv1.y, c, o);
            }
        };
        // A wide outline reaches over the neighbouring glyphs: every outline goes down
        // first and the letters on top, or each glyph's outline would cover its neighbour.
        if (outline > 0.0f) glyphs(edge, outline);
        glyphs(fill, 0.0f);
        stats->triangles += static_cast<long long>(quads.size() * (outline > 0.0f ? 4 : 2));
        if (!l.no_depth_test) tested = verts.size();
    }
    forget_old_layouts();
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
    set_covers(*label, covers, out, b.size);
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
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(from / kLabelFloats),
                     static_cast<GLsizei>((to - from) / kLabelFloats));
        stats->draw_calls++;
    };
    draw(0, tested, true);
    draw(tested, verts.size(), false);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
}

}  // namespace tevra::render
