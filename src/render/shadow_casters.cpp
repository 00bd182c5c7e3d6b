// Shadow casters: the depth-only shape of each mesh, and the shadow pass's instanced draw of
// every copy of it. The shadow map only needs where surfaces are, so a model's surfaces of
// different materials go into one shape and a city of many copies costs one draw per model.
#include <algorithm>
#include <functional>

#include "render/renderer_impl.h"

namespace tevra::render {

namespace {

// Used for both the signature and the choice of surfaces in add_casters, so a change here also
// makes cached shapes build again.
bool casts(const Material& m) {
    return m.cast_shadow && !m.unshaded && !m.transparent;
}

// The multiply after the xor makes the result depend on order, so the same surfaces in another
// order give another signature.
uint64_t mix(uint64_t h, uint64_t v) {
    return (h ^ v) * 1099511628211ull + 0x9e3779b97f4a7c15ull;
}

// The first three columns are the scaled axes. Without shear, scales of 1, 3 and 2 give 3, and a
// radius times that still encloses the model.
float largest_scale(const glm::mat4& m) {
    return std::max(
        {glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))});
}

}  // namespace

std::shared_ptr<GpuSurface> Renderer::Impl::upload_positions(const MeshData& d) {
    auto g = std::make_shared<GpuSurface>();
    g->garbage = garbage;
    glGenVertexArrays(1, &g->vao);
    glBindVertexArray(g->vao);
    glGenBuffers(1, &g->vbo);
    glBindBuffer(GL_ARRAY_BUFFER, g->vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(d.positions.size() * sizeof(glm::vec3)),
                 d.positions.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(glm::vec3), nullptr);
    glGenBuffers(1, &g->ebo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g->ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(d.indices.size() * 4),
                 d.indices.data(), GL_STATIC_DRAW);
    // The index buffer binding belongs to the vertex array, so the array is unbound before other
    // code binds a different one.
    glBindVertexArray(0);
    g->bytes =
        static_cast<long long>(d.positions.size() * sizeof(glm::vec3) + d.indices.size() * 4);
    garbage->uploaded(g->bytes);
    g->index_count = static_cast<int>(d.indices.size());
    auto [lo, hi] = d.bounds();
    // The sphere goes round the bounding box: a box of 2 x 4 x 4 has a diagonal of 6, so the
    // radius is 3.
    g->centre = (lo + hi) * 0.5f;
    g->radius = glm::length(hi - lo) * 0.5f;
    g->height = hi.y - lo.y;
    return g;
}

// Reuses the shape cached in mesh.shadow while the signature matches, then queues one entry per
// non-empty part for draw_casters. The signature covers addresses and flags, not vertices, so new
// geometry needs a new GPU surface to be noticed.
void Renderer::Impl::add_casters(const Mesh& mesh, const glm::mat4& world, Layer layer) {
    // A surface re-uploaded or a material switched makes the shape again.
    uint64_t sig = 1469598103934665603ull;
    for (const Surface& s : mesh.surfaces) {
        const Material* mat = s.material.get();
        sig = mix(sig, reinterpret_cast<uintptr_t>(s.gpu.get()));
        sig = mix(sig, reinterpret_cast<uintptr_t>(mat));
        // The flags go in beside the address because a material can be edited in place. A casting,
        // double-sided one adds 3.
        if (mat) sig = mix(sig, (casts(*mat) ? 2u : 0u) | (mat->double_sided ? 1u : 0u));
    }
    if (!mesh.shadow || mesh.shadow->signature != sig) {
        auto caster = std::make_shared<ShadowCaster>();
        caster->signature = sig;
        // Face culling can't change within a draw, so single-sided surfaces gather in slot 0 and
        // double-sided ones in slot 1.
        MeshData shapes[2];
        for (const Surface& s : mesh.surfaces) {
            if (!s.material || !casts(*s.material) || s.data.indices.empty()) continue;
            MeshData& d = shapes[s.material->double_sided ? 1 : 0];
            // Taken before the insert: with 24 vertices already merged, a surface's index 5
            // becomes 29.
            const auto base = static_cast<uint32_t>(d.positions.size());
            d.positions.insert(d.positions.end(), s.data.positions.begin(), s.data.positions.end());
            for (uint32_t i : s.data.indices) d.indices.push_back(base + i);
        }
        for (int k = 0; k < 2; ++k)
            if (!shapes[k].indices.empty()) caster->parts[k] = upload_positions(shapes[k]);
        mesh.shadow = std::move(caster);
    }
    const float scale = largest_scale(world);
    for (int k = 0; k < 2; ++k) {
        // The frame's list keeps this raw pointer, so mesh.shadow must keep the part alive until
        // the draws are done.
        const GpuSurface* part = mesh.shadow->parts[k].get();
        if (!part) continue;
        fs.casters.push_back({part, k == 1, world, glm::vec3(world * glm::vec4(part->centre, 1.0f)),
                              part->radius * scale, layer,
                              part->height * glm::length(glm::vec3(world[1]))});
    }
}

bool shows_in_shadow(float height, float radius, float texels_per_unit) {
    // Flat things (road slabs, curbs, lots) cast a sliver under a texel or two of soft shadow;
    // so does anything whose whole size is a texel or two.
    return height >= MIN_CASTER_HEIGHT && radius * texels_per_unit >= MIN_CASTER_TEXELS;
}

// Only neighbouring entries with the same part and layer share a draw, so the list's order decides
// how many draws there are. A null cull skips the size test as well as the frustum test.
void Renderer::Impl::draw_casters(const glm::vec4 cull[6], float texels_per_unit, bool moving) {
    depth->set("u_model", glm::mat4(1.0f));
    const auto& all = fs.casters;
    for (size_t i = 0, end = 0; i < all.size(); i = end) {
        end = i + 1;
        while (end < all.size() && all[end].part == all[i].part && all[end].layer == all[i].layer)
            ++end;
        if (moves(all[i].layer) != moving) continue;
        inst_data.clear();
        int n = 0;
        for (size_t k = i; k < end; ++k) {
            if (cull && (!sphere_visible(cull, all[k].centre, all[k].radius) ||
                         !shows_in_shadow(all[k].height, all[k].radius, texels_per_unit)))
                continue;
            push_instance(inst_data, all[k].world, glm::vec4(1.0f));
            ++n;
        }
        if (n == 0) continue;
        const GpuSurface& g = *all[i].part;
        // One flag serves the whole run, since a part comes from a single slot.
        if (all[i].double_sided)
            glDisable(GL_CULL_FACE);
        else
            glEnable(GL_CULL_FACE);
        glBindVertexArray(g.vao);
        bind_instances(inst_data);
        glDrawElementsInstanced(GL_TRIANGLES, g.index_count, GL_UNSIGNED_INT, nullptr, n);
        // This state is stored in the bound vertex array, so it must be reset while g.vao is still
        // bound.
        for (GLuint a = 4; a < 9; ++a) glDisableVertexAttribArray(a);
        count_draw(all[i].layer, true, static_cast<long long>(g.index_count / 3) * n);
    }
}

}  // namespace tevra::render
