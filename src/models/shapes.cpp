// Geometry the render module has no builder for: the gable prism and the rounded box.
#include <algorithm>
#include <cmath>

#include "models/toolkit_impl.h"

namespace tevra::models {

namespace {

// A flat polygon (3 or 4 corners) of a convex shape centred on the origin; the winding is
// turned outwards whatever order the corners come in.
void add_face(render::MeshData& m, std::vector<glm::vec3> c) {
    // The first three corners give the normal, so they must not lie on one line, and a fourth must
    // lie in their plane.
    glm::vec3 n = glm::normalize(glm::cross(c[1] - c[0], c[2] - c[0]));
    glm::vec3 mid(0.0f);
    for (const auto& p : c) mid += p;
    mid /= static_cast<float>(c.size());
    // The origin is inside the solid, so an outward normal points to the same side as the face's
    // midpoint.
    if (glm::dot(n, mid) < 0.0f) {
        std::reverse(c.begin(), c.end());
        n = -n;
    }
    // Each face gets its own vertices, which keeps the edges between faces sharp.
    auto base = static_cast<uint32_t>(m.positions.size());
    glm::vec3 u = glm::normalize(c[1] - c[0]), v = glm::cross(n, u);
    for (const auto& p : c) {
        m.positions.push_back(p);
        m.normals.push_back(n);
        m.uvs.emplace_back(glm::dot(p - c[0], u), glm::dot(p - c[0], v));
    }
    // A fan from the first corner: four corners give triangles 0 1 2 and 0 2 3.
    for (uint32_t i = 1; i + 1 < c.size(); ++i)
        m.indices.insert(m.indices.end(), {base, base + i, base + i + 1});
}

}  // namespace

// Three quads and two triangles, centred at mid-height: for h = 2 the base lies at -1 and the
// ridge at 1.
render::MeshData prism_data(float w, float h, float d, bool ridge_x) {
    render::MeshData m;
    float hx = w / 2, hy = h / 2, hz = d / 2;
    if (ridge_x) {
        glm::vec3 a(-hx, -hy, hz), b(hx, -hy, hz), c(hx, -hy, -hz), e(-hx, -hy, -hz);
        glm::vec3 r0(-hx, hy, 0), r1(hx, hy, 0);
        add_face(m, {a, b, r1, r0});
        add_face(m, {c, e, r0, r1});
        add_face(m, {b, c, r1});
        add_face(m, {e, a, r0});
        add_face(m, {a, e, c, b});
    } else {
        glm::vec3 a(-hx, -hy, hz), b(hx, -hy, hz), c(hx, -hy, -hz), e(-hx, -hy, -hz);
        glm::vec3 r0(0, hy, hz), r1(0, hy, -hz);
        add_face(m, {b, c, r1, r0});
        add_face(m, {e, a, r0, r1});
        add_face(m, {a, b, r0});
        add_face(m, {c, e, r1});
        add_face(m, {a, e, c, b});
    }
    return m;
}

// Pushes the points of a sphere towards the cube around it, then stretches them to size. A
// roundness of 0 leaves an ellipsoid and 1 a full box, so higher values are squarer: at 0.5 a
// corner direction of 0.577 per axis moves to 0.789.
render::MeshData rounded_box_data(const glm::vec3& size, float roundness) {
    render::MeshData m = render::sphere_data(0.5f, 20, 10);
    float k = 1.0f + 5.0f * roundness;
    glm::vec3 safe = glm::max(size, glm::vec3(1e-4f));
    for (size_t i = 0; i < m.positions.size(); ++i) {
        glm::vec3 v = m.positions[i] * 2.0f;
        float big = std::max({std::abs(v.x), std::abs(v.y), std::abs(v.z)});
        glm::vec3 q = big > 1e-6f ? glm::mix(v, v / big, roundness) : v;
        m.positions[i] = q * size * 0.5f;
        // A higher k lets the largest component dominate, which flattens the shading on the sides.
        // pow gets the magnitude because a negative base with a fractional exponent gives NaN;
        // copysign restores the sign.
        glm::vec3 n(std::copysign(std::pow(std::abs(q.x), k), q.x),
                    std::copysign(std::pow(std::abs(q.y), k), q.y),
                    std::copysign(std::pow(std::abs(q.z), k), q.z));
        n /= safe;
        if (glm::length(n) > 1e-6f) m.normals[i] = glm::normalize(n);
    }
    return m;
}

}  // namespace tevra::models
