// The palm: a smooth trunk that leans and bends as it rises, and six fronds that arch out of
// the crown and droop at their tips, each folded along its rib so it catches the light.
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "models/toolkit_impl.h"

namespace tevra::models {

using render::make_mesh;

namespace {

constexpr int TRUNK_RINGS = 6;
constexpr int TRUNK_SIDES = 6;
constexpr int FROND_STEPS = 5;

// The trunk's axis: from the foot up to the crown, the lean growing with height.
glm::vec3 trunk_axis(float t, const glm::vec3& top) {
    return {top.x * std::pow(t, 1.6f), top.y * t, top.z};
}

// A tube around the axis, tapering from r_bot to r_top, with a slight swelling ring at the
// foot as real palms have.
render::MeshData trunk_data(const glm::vec3& top, float r_bot, float r_top) {
    render::MeshData m;
    for (int i = 0; i <= TRUNK_RINGS; ++i) {
        const float t = static_cast<float>(i) / TRUNK_RINGS;
        const glm::vec3 c = trunk_axis(t, top);
        const glm::vec3 up = glm::normalize(trunk_axis(std::min(1.0f, t + 0.05f), top) -
                                            trunk_axis(std::max(0.0f, t - 0.05f), top));
        const glm::vec3 side = glm::normalize(glm::cross(up, glm::vec3(0, 0, 1)));
        const glm::vec3 fwd = glm::cross(side, up);
        const float r = glm::mix(r_bot, r_top, t) * (1.0f + 0.25f * std::exp(-t * 18.0f));
        for (int k = 0; k <= TRUNK_SIDES; ++k) {
            const float a = glm::two_pi<float>() * static_cast<float>(k) / TRUNK_SIDES;
            const glm::vec3 n = side * std::cos(a) + fwd * std::sin(a);
            m.positions.push_back(c + n * r);
            m.normals.push_back(n);
        }
    }
    const uint32_t row = TRUNK_SIDES + 1;
    for (uint32_t i = 0; i < TRUNK_RINGS; ++i)
        for (uint32_t k = 0; k < TRUNK_SIDES; ++k) {
            const uint32_t a = i * row + k, b = a + row;
            m.indices.insert(m.indices.end(), {a, a + 1, b, b, a + 1, b + 1});
        }
    return m;
}

// One frond along +x from the crown: it rises a little, then arches down to its tip; it is
// widest a third of the way out and folded along its rib. Both faces are built, since the
// player sees fronds from above and from below.
render::MeshData frond_data(float length, float width) {
    render::MeshData m;
    for (int i = 0; i <= FROND_STEPS; ++i) {
        const float u = static_cast<float>(i) / FROND_STEPS;
        const float x = length * u * (1.0f - 0.12f * u);
        const float y = length * (0.22f * u - 0.62f * u * u);
        const float half = 0.5f * width * std::sin(glm::pi<float>() * std::pow(u, 0.7f)) + 0.01f;
        const float fold = half * 0.45f;  // edges hang below the rib
        m.positions.push_back({x, y - fold, -half});
        m.positions.push_back({x, y, 0.0f});
        m.positions.push_back({x, y - fold, half});
    }
    for (uint32_t i = 0; i < FROND_STEPS; ++i) {
        const uint32_t a = i * 3, b = a + 3;
        m.indices.insert(m.indices.end(), {a, b, a + 1, a + 1, b, b + 1});
        m.indices.insert(m.indices.end(), {a + 1, b + 1, a + 2, a + 2, b + 1, b + 2});
    }
    // Normals from the faces, then the underside as a mirrored copy.
    m.normals.assign(m.positions.size(), glm::vec3(0.0f));
    for (size_t t = 0; t < m.indices.size(); t += 3) {
        const uint32_t i0 = m.indices[t], i1 = m.indices[t + 1], i2 = m.indices[t + 2];
        const glm::vec3 n =
            glm::cross(m.positions[i1] - m.positions[i0], m.positions[i2] - m.positions[i0]);
        for (uint32_t i : {i0, i1, i2}) m.normals[i] += n;
    }
    for (glm::vec3& n : m.normals) n = glm::normalize(n.y < 0.0f ? -n : n);
    const auto count = static_cast<uint32_t>(m.positions.size());
    for (uint32_t i = 0; i < count; ++i) {
        m.positions.push_back(m.positions[i] - m.normals[i] * 0.01f);
        m.normals.push_back(-m.normals[i]);
    }
    const size_t top_indices = m.indices.size();
    for (size_t t = 0; t < top_indices; t += 3)
        m.indices.insert(m.indices.end(), {m.indices[t] + count, m.indices[t + 2] + count,
                                           m.indices[t + 1] + count});
    return m;
}

}  // namespace

void ModelKit::palm(Node& p, const glm::vec3& pos, float s) {
    const glm::vec3 top{0.25f * s, 2.4f * s, 0.0f};
    mesh_node(p, make_mesh(trunk_data(top, 0.11f * s, 0.08f * s), mat(rgb(0x9c7a52))), pos);
    const MaterialPtr leaf = mat(rgb(0x3b9b3f));
    const render::MeshData frond = frond_data(1.3f * s, 0.32f * s);
    for (int i = 0; i < 6; ++i) {
        const float a = glm::radians(60.0f * static_cast<float>(i));
        // Alternate fronds sit a little higher and steeper, so the crown is not a flat star.
        const float lift = i % 2 ? 0.06f * s : 0.0f;
        Node* n = mesh_node(p, make_mesh(frond, leaf), pos + top + glm::vec3(0.0f, lift, 0.0f));
        n->set_euler({0.0f, a, i % 2 ? 0.18f : 0.0f});
    }
    ball(p, 0.15f * s, pos + top, rgb(0x6b4a2b));
}

}  // namespace tevra::models
