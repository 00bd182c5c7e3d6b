/*
 * Parses hex colour text, decodes sRGB channels and creates fresh shared materials from lit
 * parameters or a shader name.
 */
#include "render/material.h"

#include <cmath>
#include <cstdlib>

namespace tevra::render {

glm::vec4 hex(const std::string& text) {
    std::string s = text.empty() || text[0] != '#' ? text : text.substr(1);
    if (s.size() != 6 && s.size() != 8) return {0, 0, 0, 1};
    // strtol stops at the first bad character, so "1g" would pass as 1 without this check.
    for (char ch : s)
        if (!std::isxdigit(static_cast<unsigned char>(ch))) return {0, 0, 0, 1};
    // Two hex digits map 0..255 onto 0..1: "80" is 128 / 255, about 0.502.
    auto byte = [&](size_t i) { return std::strtol(s.substr(i, 2).c_str(), nullptr, 16) / 255.0f; };
    return {byte(0), byte(2), byte(4), s.size() == 8 ? byte(6) : 1.0f};
}

glm::vec3 srgb_to_linear(const glm::vec3& c) {
    auto f = [](float v) {
        return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
    };
    return {f(c.r), f(c.g), f(c.b)};
}

MaterialPtr make_material(const glm::vec4& albedo, float roughness, float metalness, float emit) {
    auto m = std::make_shared<Material>();
    m->albedo = albedo;
    m->roughness = roughness;
    m->metalness = metalness;
    if (emit > 0.0f) {
        m->emission = glm::vec3(albedo);
        m->emission_energy = emit;
    }
    // Alpha alone decides blending here: 0.5 blends, 1 stays opaque.
    m->transparent = albedo.a < 1.0f;
    return m;
}

MaterialPtr make_shader_material(const std::string& shader) {
    auto m = std::make_shared<Material>();
    m->shader = shader;
    return m;
}

}  // namespace tevra::render
