#pragma once
// Meshes: CPU-side vertex data grouped in surfaces, each with its material. GPU buffers are
// made on first draw, so models can be built (and baked) without a GL context.
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "render/material.h"

namespace tevra::render {

class GpuGarbage;

// Vertex data of one surface; normals, colours and uvs are either empty or one per position.
struct MeshData {
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec4> colours;  // sRGB, multiplied into the albedo when the material asks
    std::vector<glm::vec2> uvs;
    std::vector<uint32_t> indices;

    size_t triangle_count() const { return indices.size() / 3; }
    // Appends `other` transformed by `m` (normals by its inverse transpose).
    void append(const MeshData& other, const glm::mat4& m = glm::mat4(1.0f));
    // Sets every vertex colour to `c`.
    void paint(const glm::vec4& c);
    // Axis-aligned bounds; min > max when empty.
    std::pair<glm::vec3, glm::vec3> bounds() const;
    // The same shape with its vertices merged on a `cells` x `cells` x `cells` grid over its
    // bounds (positions, normals, colours and uvs averaged; triangles that collapse dropped).
    MeshData clustered(int cells) const;
};

// GL buffers of one surface; released through the renderer's garbage list so a mesh may die
// after (or without) the context.
struct GpuSurface {
    unsigned vao = 0, vbo = 0, ebo = 0;
    int index_count = 0;
    glm::vec3 centre{0.0f};  // bounding sphere in mesh space, for culling
    float radius = 0.0f;
    float height = 0.0f;  // of the bounds, in mesh space
    long long bytes = 0;  // of the vertex and index buffers, on the renderer's ledger
    std::weak_ptr<GpuGarbage> garbage;
    // Never reused, unlike an address: what tells a kept shadow map its shapes are the same.
    const uint64_t serial = next_serial();
    GpuSurface() = default;
    GpuSurface(const GpuSurface&) = delete;
    GpuSurface& operator=(const GpuSurface&) = delete;
    ~GpuSurface();
    static uint64_t next_serial();
};

struct Surface {
    MeshData data;
    MaterialPtr material;
    mutable std::shared_ptr<GpuSurface> gpu;  // made on first draw
    // Call after changing `data` so the next draw uploads it again.
    void changed() { gpu.reset(); }
};

struct ShadowCaster;

struct Mesh {
    std::vector<Surface> surfaces;
    // The surfaces that cast shadows merged into one depth-only shape, made on first draw.
    mutable std::shared_ptr<ShadowCaster> shadow;
    // A cheaper look of the same model, drawn while one unit at the nearest point of the
    // model's bounding sphere (`centre`, `radius`, in mesh space) covers fewer than
    // `coarser_below` pixels on screen: the looks leave out and merge parts by their size.
    std::shared_ptr<const Mesh> coarser;
    float coarser_below = 0.0f;
    glm::vec3 centre{0.0f};
    float radius = 0.0f;
    // The look to draw where a unit covers `px_per_unit` pixels.
    const Mesh& for_scale(float px_per_unit) const {
        const Mesh* m = this;
        while (m->coarser && px_per_unit < m->coarser_below) m = m->coarser.get();
        return *m;
    }
    std::pair<glm::vec3, glm::vec3> bounds() const;
    size_t triangle_count() const;
};

using MeshPtr = std::shared_ptr<Mesh>;

MeshPtr make_mesh(MeshData data, MaterialPtr material);

// Primitive shapes centred on the origin (the model toolkit places and colours them).
MeshData box_data(const glm::vec3& size);
MeshData plane_data(const glm::vec2& size);  // in x-z, facing +y
MeshData sphere_data(float radius, int segments = 12, int rings = 6);
MeshData cylinder_data(float r_top, float r_bottom, float height, int segments = 14);
MeshData quad_data(const glm::vec2& size);  // in x-y, facing +z (billboards)

}  // namespace tevra::render
