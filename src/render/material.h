#pragma once
// Materials: the standard lit material and custom shader materials. Materials are shared
// between meshes (the model toolkit caches them), so the renderer only reads them.
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <string>
#include <variant>

namespace tevra::render {

class TextureImage;

// Parses "#rrggbb" or "#rrggbbaa" into an sRGB colour; opaque black for a bad text.
glm::vec4 hex(const std::string& text);
// sRGB <-> linear for one colour (alpha untouched).
glm::vec3 srgb_to_linear(const glm::vec3& c);

using UniformValue = std::variant<float, int, glm::vec2, glm::vec3, glm::vec4>;

// One material. `shader` empty means the standard lit shader; otherwise the renderer loads
// assets/shaders/<shader>.frag (and <shader>.vert when present, else the standard vertex
// shader) and hands it the `uniforms` by name on every draw.
struct Material {
    glm::vec4 albedo{1.0f};  // sRGB colour; alpha < 1 with `transparent` blends
    float roughness = 0.85f;
    float metalness = 0.0f;
    glm::vec3 emission{0.0f};  // sRGB emission colour
    float emission_energy = 0.0f;
    bool transparent = false;    // alpha blended, sorted back to front, no depth write
    bool unshaded = false;       // no light, fog only
    bool vertex_colour = false;  // albedo multiplied by the mesh's vertex colours
    bool cast_shadow = true;     // switch off for ground planes: they shade nothing
    bool double_sided = false;
    bool depth_test = true;
    bool fog = true;
    std::shared_ptr<TextureImage> texture;  // optional albedo texture (uses UVs)
    glm::vec2 uv_scale{1.0f};               // texture repeats across the surface

    std::string shader;
    std::map<std::string, UniformValue> uniforms;

    bool is_custom() const { return !shader.empty(); }
    void set(const std::string& name, UniformValue v) { uniforms[name] = v; }
};

using MaterialPtr = std::shared_ptr<Material>;

// Convenience makers for the common cases.
MaterialPtr make_material(const glm::vec4& albedo, float roughness = 0.85f, float metalness = 0.0f,
                          float emit = 0.0f);
MaterialPtr make_shader_material(const std::string& shader);

}  // namespace tevra::render
