/*
 * Builds and reshapes vertex data on the CPU, and hands GPU buffers back when a surface dies. The
 * shape makers fill a MeshData with positions, normals, uvs and indices; append joins such pieces
 * under a transform, and clustered derives a coarser copy. make_mesh then wraps the data and a
 * material into a one-surface Mesh. The arrays run parallel to the positions, so code that adds a
 * vertex has to keep the filled ones at the same length.
 */
#include "render/mesh.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <unordered_map>

#include "render/texture_image.h"

namespace tevra::render {

void MeshData::append(const MeshData& o, const glm::mat4& m) {
    auto base = static_cast<uint32_t>(positions.size());
    // The inverse transpose keeps normals perpendicular to their surface under uneven scaling. It
    // needs an invertible matrix, so a scale of zero on an axis will not do.
    glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(m)));
    // An empty target counts as coloured, so the first piece brings its colours along, or white if
    // it has none. A target that already has vertices but no colours stays uncoloured.
    bool had_colours = !colours.empty() || positions.empty();
    for (size_t i = 0; i < o.positions.size(); ++i) {
        positions.push_back(glm::vec3(m * glm::vec4(o.positions[i], 1.0f)));
        normals.push_back(i < o.normals.size() ? glm::normalize(nm * o.normals[i])
                                               : glm::vec3(0, 1, 0));
        if (had_colours) colours.push_back(i < o.colours.size() ? o.colours[i] : glm::vec4(1));
        if (!o.uvs.empty() || !uvs.empty()) {
            // The position is already pushed, hence the - 1. If four earlier vertices had no uvs,
            // this pads four zeros so the new uv lands at index 4; otherwise the size is already
            // right.
            uvs.resize(positions.size() - 1);
            uvs.push_back(i < o.uvs.size() ? o.uvs[i] : glm::vec2(0));
        }
    }
    if (!had_colours) colours.clear();
    // Indices in the other mesh count from its own first vertex, so they shift by the number of
    // vertices present before the append.
    for (uint32_t idx : o.indices) indices.push_back(base + idx);
}

void MeshData::paint(const glm::vec4& c) {
    colours.assign(positions.size(), c);
}

std::pair<glm::vec3, glm::vec3> MeshData::bounds() const {
    // The inverted start makes an empty set neutral when bounds are merged: min and max with it
    // change nothing.
    glm::vec3 lo(1e30f), hi(-1e30f);
    for (const auto& p : positions) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return {lo, hi};
}

// Counts up before returning, so the first serial is 1 and 0 is never handed out.
uint64_t GpuSurface::next_serial() {
    static uint64_t last = 0;
    return ++last;
}

GpuSurface::~GpuSurface() {
    // The destructor makes no GL calls; it only queues the names on the garbage list. If the list
    // is already gone there is nowhere to queue them and they are dropped.
    auto g = garbage.lock();
    if (!g) return;
    if (vao) g->vertex_arrays.push_back(vao);
    if (vbo) g->buffers.push_back(vbo);
    if (ebo) g->buffers.push_back(ebo);
    g->queued(bytes);
}

MeshData MeshData::clustered(int cells) const {
    auto [lo, hi] = bounds();
    // A flat shape has no extent on one axis; the small floor avoids 0 / 0 there and puts all its
    // vertices in cell 0.
    const glm::vec3 span = glm::max(hi - lo, glm::vec3(1e-6f));
    const int n = std::max(1, cells);
    struct Sum {
        glm::vec3 p{0.0f}, nrm{0.0f};
        glm::vec4 c{0.0f};
        glm::vec2 uv{0.0f};
        float k = 0.0f;
    };
    std::unordered_map<int, uint32_t> slot;
    std::vector<Sum> sums;
    std::vector<uint32_t> remap(positions.size());
    for (size_t i = 0; i < positions.size(); ++i) {
        // A vertex on the upper bound would land in cell n, so the clamp pulls it into the last
        // one. With 4 cells over a span of 2, offset 1.5 gives cell 3 and offset 2 gives 4,
        // clamped to 3.
        const glm::ivec3 c =
            glm::clamp(glm::ivec3((positions[i] - lo) / span * float(n)), 0, n - 1);
        // Gives each cell its own number: for n = 4, cell (1, 2, 3) becomes (1 * 4 + 2) * 4 + 3 =
        // 27. The key fits an int for n up to 1290.
        const int key = (c.x * n + c.y) * n + c.z;
        // emplace leaves an existing entry alone, so a cell keeps the index of its first vertex's
        // sum. Sums are output in that same order, which lets remap hold final vertex indices.
        auto [it, fresh] = slot.emplace(key, static_cast<uint32_t>(sums.size()));
        if (fresh) sums.emplace_back();
        Sum& s = sums[it->second];
        s.p += positions[i];
        if (i < normals.size()) s.nrm += normals[i];
        if (i < colours.size()) s.c += colours[i];
        if (i < uvs.size()) s.uv += uvs[i];
        s.k += 1.0f;
        remap[i] = it->second;
    }
    MeshData out;
    for (const Sum& s : sums) {
        out.positions.push_back(s.p / s.k);
        if (!normals.empty()) {
            const float len = glm::length(s.nrm);
            // Opposite normals in one cell, as on a thin sheet, can cancel out; dividing by that
            // length would give NaN, so such a vertex points up.
            out.normals.push_back(len > 1e-6f ? s.nrm / len : glm::vec3(0, 1, 0));
        }
        if (!colours.empty()) out.colours.push_back(s.c / s.k);
        if (!uvs.empty()) out.uvs.push_back(s.uv / s.k);
    }
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        const uint32_t a = remap[indices[t]], b = remap[indices[t + 1]], c = remap[indices[t + 2]];
        // Two corners in one cell leave a triangle without area.
        if (a == b || b == c || a == c) continue;
        out.indices.insert(out.indices.end(), {a, b, c});
    }
    return out;
}

std::pair<glm::vec3, glm::vec3> Mesh::bounds() const {
    glm::vec3 lo(1e30f), hi(-1e30f);
    for (const auto& s : surfaces) {
        auto [a, b] = s.data.bounds();
        lo = glm::min(lo, a);
        hi = glm::max(hi, b);
    }
    return {lo, hi};
}

// Counts this look only; the meshes behind `coarser` are not included.
size_t Mesh::triangle_count() const {
    size_t n = 0;
    for (const auto& s : surfaces) n += s.data.triangle_count();
    return n;
}

MeshPtr make_mesh(MeshData data, MaterialPtr material) {
    auto m = std::make_shared<Mesh>();
    m->surfaces.push_back(Surface{std::move(data), std::move(material), nullptr});
    return m;
}

namespace {

// The corners run counter-clockwise seen from the side that cross(u, v) points to. The normal is
// not derived from them, so the caller must pass one that agrees. Texture v is 0 along the far
// edge, o + v.
void add_quad(MeshData& d, glm::vec3 o, glm::vec3 u, glm::vec3 v, glm::vec3 n) {
    auto b = static_cast<uint32_t>(d.positions.size());
    glm::vec3 corners[4] = {o, o + u, o + u + v, o + v};
    glm::vec2 uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    for (int i = 0; i < 4; ++i) {
        d.positions.push_back(corners[i]);
        d.normals.push_back(n);
        d.uvs.push_back(uv[i]);
    }
    d.indices.insert(d.indices.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
}

}  // namespace

// Faces share no vertices, since each corner needs a different normal per face: 24 vertices and 36
// indices in all.
MeshData box_data(const glm::vec3& size) {
    MeshData d;
    glm::vec3 h = size * 0.5f;
    // Each face wound counter-clockwise seen from outside.
    add_quad(d, {-h.x, -h.y, h.z}, {size.x, 0, 0}, {0, size.y, 0}, {0, 0, 1});
    add_quad(d, {h.x, -h.y, -h.z}, {-size.x, 0, 0}, {0, size.y, 0}, {0, 0, -1});
    add_quad(d, {h.x, -h.y, h.z}, {0, 0, -size.z}, {0, size.y, 0}, {1, 0, 0});
    add_quad(d, {-h.x, -h.y, -h.z}, {0, 0, size.z}, {0, size.y, 0}, {-1, 0, 0});
    add_quad(d, {-h.x, h.y, h.z}, {size.x, 0, 0}, {0, 0, -size.z}, {0, 1, 0});
    add_quad(d, {-h.x, -h.y, -h.z}, {size.x, 0, 0}, {0, 0, size.z}, {0, -1, 0});
    return d;
}

MeshData plane_data(const glm::vec2& size) {
    MeshData d;
    add_quad(d, {-size.x / 2, 0, size.y / 2}, {size.x, 0, 0}, {0, 0, -size.y}, {0, 1, 0});
    return d;
}

MeshData quad_data(const glm::vec2& size) {
    MeshData d;
    add_quad(d, {-size.x / 2, -size.y / 2, 0}, {size.x, 0, 0}, {0, size.y, 0}, {0, 0, 1});
    return d;
}

// Rings run from the +y pole down to -y. The first column is repeated at the end of each ring so
// that u can reach 1 at the seam; the defaults give 13 * 7 = 91 vertices.
MeshData sphere_data(float radius, int segments, int rings) {
    MeshData d;
    const float pi = glm::pi<float>();
    for (int r = 0; r <= rings; ++r) {
        float phi = pi * static_cast<float>(r) / static_cast<float>(rings);
        for (int s = 0; s <= segments; ++s) {
            float th = 2.0f * pi * static_cast<float>(s) / static_cast<float>(segments);
            glm::vec3 n(std::sin(phi) * std::sin(th), std::cos(phi), std::sin(phi) * std::cos(th));
            d.positions.push_back(n * radius);
            d.normals.push_back(n);
            d.uvs.emplace_back(static_cast<float>(s) / segments, static_cast<float>(r) / rings);
        }
    }
    auto row = static_cast<uint32_t>(segments + 1);
    for (uint32_t r = 0; r < static_cast<uint32_t>(rings); ++r) {
        for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s) {
            // b lies directly below a on the next ring. With 12 segments a row is 13 long, so r =
            // 1, s = 2 gives a = 15 and b = 28.
            uint32_t a = r * row + s, b = a + row;
            d.indices.insert(d.indices.end(), {a, b, a + 1, a + 1, b, b + 1});
        }
    }
    return d;
}

MeshData cylinder_data(float r_top, float r_bottom, float height, int segments) {
    MeshData d;
    const float pi = glm::pi<float>();
    float h = height * 0.5f;
    // Tilts the side normals by the taper: radii 0 and 1 over height 1 give slope 1, a normal 45
    // degrees upwards. The height must not be zero.
    float slope = (r_bottom - r_top) / height;
    for (int s = 0; s <= segments; ++s) {
        float th = 2.0f * pi * static_cast<float>(s) / static_cast<float>(segments);
        glm::vec3 dir(std::sin(th), 0, std::cos(th));
        glm::vec3 n = glm::normalize(glm::vec3(dir.x, slope, dir.z));
        d.positions.push_back(dir * r_top + glm::vec3(0, h, 0));
        d.normals.push_back(n);
        d.uvs.emplace_back(static_cast<float>(s) / segments, 0.0f);
        d.positions.push_back(dir * r_bottom - glm::vec3(0, h, 0));
        d.normals.push_back(n);
        d.uvs.emplace_back(static_cast<float>(s) / segments, 1.0f);
    }
    for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s) {
        // Top and bottom vertices alternate, so column s starts at s * 2 and the next column at a
        // + 2.
        uint32_t a = s * 2;
        d.indices.insert(d.indices.end(), {a, a + 1, a + 2, a + 2, a + 1, a + 3});
    }
    // Caps (skipped where the radius is zero: cones).
    for (int cap = 0; cap < 2; ++cap) {
        float r = cap == 0 ? r_top : r_bottom;
        if (r <= 0.0f) continue;
        float y = cap == 0 ? h : -h;
        glm::vec3 n(0, cap == 0 ? 1 : -1, 0);
        // Caps get their own vertices because their normals point along y, unlike those of the
        // side.
        auto centre = static_cast<uint32_t>(d.positions.size());
        d.positions.emplace_back(0, y, 0);
        d.normals.push_back(n);
        d.uvs.emplace_back(0.5f, 0.5f);
        for (int s = 0; s <= segments; ++s) {
            float th = 2.0f * pi * static_cast<float>(s) / static_cast<float>(segments);
            d.positions.emplace_back(std::sin(th) * r, y, std::cos(th) * r);
            d.normals.push_back(n);
            d.uvs.emplace_back(0.5f + std::sin(th) * 0.5f, 0.5f + std::cos(th) * 0.5f);
        }
        for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s) {
            uint32_t a = centre + 1 + s;
            // The rim runs counter-clockwise seen from above, so the bottom cap swaps two corners
            // to face down.
            if (cap == 0)
                d.indices.insert(d.indices.end(), {centre, a, a + 1});
            else
                d.indices.insert(d.indices.end(), {centre, a + 1, a});
        }
    }
    return d;
}

}  // namespace tevra::render
