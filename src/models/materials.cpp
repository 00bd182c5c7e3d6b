// Shared materials of the toolkit: standard, facade, mosaic, river and the vertex-colour
// groups of baked meshes, with the night glow over all that light up after dark.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "models/models.h"
#include "models/toolkit_impl.h"

namespace tevra::models {

namespace {

// Creates the shared materials and caches them under strings built from their rounded parameters,
// so equal requests return the same object. Those that light up after dark also join a night list.
// set_night stores the level and pushes it to that list, and join_night applies the stored level
// to newcomers.
std::string colour_key(const glm::vec4& c) {
    auto byte = [](float v) {
        // Clamping keeps each channel to two hex digits, so the eight digits and the terminator
        // fit the buffer; 0.5 becomes 127.5 and rounds to 128.
        return static_cast<int>(std::lround(glm::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02x%02x%02x%02x", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
    return buf;
}

// Two decimals set how finely the cache tells values apart: 0.149 and 0.151 both give "0.15" and
// share whichever material was made first.
std::string num(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(v));
    return buf;
}

std::string vec_key(const glm::vec3& v) {
    return num(v.x) + "," + num(v.y) + "," + num(v.z);
}

// Night emission of standard night materials: one warm colour for every lit window.
const glm::vec3 NIGHT_GLOW = glm::vec3(rgb(0xffc874));

void apply_night(render::Material& m, float f) {
    // Custom shaders receive the level as a uniform and work out their own glow; the emission
    // fields below are for standard materials.
    if (m.is_custom()) {
        m.set("night", f);
        return;
    }
    // Levels up to 0.01 switch the glow off entirely; at 0.5 the energy is 0.55.
    if (f > 0.01f) {
        m.emission = NIGHT_GLOW;
        m.emission_energy = 1.1f * f;
    } else {
        m.emission_energy = 0.0f;
    }
}

}  // namespace

glm::vec4 lighten(const glm::vec4& c, float f) {
    return {glm::mix(glm::vec3(c), glm::vec3(1.0f), f), c.a};
}

glm::vec4 darken(const glm::vec4& c, float f) {
    return {glm::vec3(c) * (1.0f - f), c.a};
}

ModelKit::ModelKit() : impl_(std::make_unique<Impl>()) {}
// Defined here because unique_ptr needs the complete Impl type to delete it, and models.h only
// declares it.
ModelKit::~ModelKit() = default;

// Applying the current level at once matters for a material first made after dark, which would
// otherwise stay unlit until the next set_night.
void ModelKit::join_night(const MaterialPtr& m) {
    night_list_.push_back(m);
    apply_night(*m, night_);
}

MaterialPtr ModelKit::mat(const glm::vec4& c, float rough, float metal, float emit) {
    // Emission is part of the key, so a glowing material of roughness 0.15 is a separate entry
    // from glass and stays off the night list.
    std::string key = colour_key(c) + "_" + num(rough) + "_" + num(metal) + "_" + num(emit);
    auto it = materials_.find(key);
    if (it != materials_.end()) return it->second;
    auto m = render::make_material(c, rough, metal, emit);
    materials_.emplace(key, m);
    // Glass is told apart by its roughness alone, so every pane in town lights up together.
    if (num(rough) == "0.15" && emit <= 0.0f) join_night(m);
    return m;
}

MaterialPtr ModelKit::win_mat(const glm::vec4& wall, const glm::vec3& size, float floor_h,
                              const glm::vec4& glass, float target_col, float glassiness,
                              float base_h) {
    // The block size is in the key because the shader gets it as half_size, so blocks of different
    // sizes cannot share a facade.
    std::string key = "win_" + colour_key(wall) + "_" + vec_key(size) + "_" + num(floor_h) + "_" +
                      colour_key(glass) + "_" + num(target_col) + "_" + num(glassiness) + "_" +
                      num(base_h);
    auto it = materials_.find(key);
    if (it != materials_.end()) return it->second;
    // Whole window columns on every face, each close to the wanted width.
    auto column = [&](float extent) {
        // An extent of 3.0 with a target of 0.8 gives 3.75, rounded to 4 columns of 0.75. A narrow
        // face still gets one column, and the 0.05 floor prevents division by zero.
        return extent / std::max(1.0f, std::round(extent / std::max(0.05f, target_col)));
    };
    auto m = render::make_shader_material("windows");
    m->albedo = wall;  // what the standard shader shows should the facade shader fail
    m->roughness = 0.8f;
    m->set("wall_color", glm::vec3(wall));
    m->set("glass_color", glm::vec3(glass));
    m->set("half_size", size * 0.5f);
    m->set("floor_h", floor_h);
    // The z extent comes first: a block 3 wide and 4 deep passes (0.8, 0.75) for a target of 0.8.
    m->set("col_w", glm::vec2(column(size.z), column(size.x)));
    m->set("glassiness", glassiness);
    m->set("base_h", base_h);
    materials_.emplace(key, m);
    join_night(m);
    return m;
}

MaterialPtr ModelKit::tren(const glm::vec4& c1, const glm::vec4& c2, const glm::vec4& c3,
                           const glm::vec4& c4, float cell) {
    std::string key = "tren_" + colour_key(c1) + colour_key(c2) + colour_key(c3) + colour_key(c4) +
                      "_" + num(cell);
    auto it = materials_.find(key);
    if (it != materials_.end()) return it->second;
    auto m = render::make_shader_material("mosaic");
    // Mixing two half-and-half mixes weighs the four tile colours equally, a quarter each.
    m->albedo = glm::mix(glm::mix(c1, c2, 0.5f), glm::mix(c3, c4, 0.5f), 0.5f);
    m->roughness = 0.35f;
    m->set("c1", glm::vec3(c1));
    m->set("c2", glm::vec3(c2));
    m->set("c3", glm::vec3(c3));
    m->set("c4", glm::vec3(c4));
    // A cell of zero or less reaches the shader as 0.01.
    m->set("cell", std::max(0.01f, cell));
    materials_.emplace(key, m);
    return m;
}

MaterialPtr ModelKit::water_mat() {
    auto it = materials_.find("water");
    if (it != materials_.end()) return it->second;
    auto m = render::make_shader_material("river");
    m->albedo = rgb(0x3f8fc4, 0.85f);
    m->roughness = 0.1f;
    m->transparent = true;
    m->cast_shadow = false;
    m->set("deep_color", glm::vec3(rgb(0x1f5f8f)));
    m->set("shallow_color", glm::vec3(rgb(0x5fb8d8)));
    materials_.emplace("water", m);
    return m;
}

void ModelKit::set_water_flow(render::Image map, float tile) {
    const MaterialPtr m = water_mat();
    // An identical picture keeps the current texture, which avoids building a new one on repeated
    // calls.
    if (m->texture && m->texture->image().rgba == map.rgba) return;
    // The width must be read before the image is moved into the texture below. A map 40 texels
    // wide with tiles of 2.0 spans 80 units, giving a scale of 0.0125; an empty map counts as one
    // texel.
    const float span = tile * static_cast<float>(std::max(1, map.width));
    m->set("flow_scale", 1.0f / span);
    m->texture = std::make_shared<render::TextureImage>(std::move(map), false, false);
}

void ModelKit::set_night(float f) {
    night_ = glm::clamp(f, 0.0f, 1.0f);
    for (const auto& m : night_list_) apply_night(*m, night_);
}

MaterialPtr ModelKit::vertex_colour_mat(float rough, float metal, bool night) {
    // The "_n" suffix separates night groups from plain ones of equal roughness and metal; sharing
    // one material would make the plain parts glow too.
    std::string key = "vc_" + num(rough) + "_" + num(metal) + (night ? "_n" : "");
    auto it = materials_.find(key);
    if (it != materials_.end()) return it->second;
    auto m = render::make_material(glm::vec4(1.0f), rough, metal);
    m->vertex_colour = true;
    materials_.emplace(key, m);
    if (night) join_night(m);
    return m;
}

}  // namespace tevra::models
