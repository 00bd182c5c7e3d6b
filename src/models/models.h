#pragma once
// The procedural model toolkit: palette, shared materials with their night glow, and the
// low-polygon primitives every model is built from. A model is built in its own frame, in
// world units (a tile is 2.0), footprint centred on the origin, ground at y = 0, front to +z.
//
// Recipes write   void my_house(ModelKit& k, Node& root, float w, float d)
// and call        k.box(root, {w - 0.4f, 2.0f, d - 0.4f}, {0, 0.08f, 0}, rgb(0xf2e3c6));
#include <cstdint>
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "render/node.h"
#include "render/texture_image.h"

namespace tevra::models {

using render::MaterialPtr;
using render::MeshPtr;
using render::Node;
using render::NodePtr;

// An sRGB colour from 0xRRGGBB.
inline glm::vec4 rgb(uint32_t hex, float alpha = 1.0f) {
    return {static_cast<float>((hex >> 16) & 0xff) / 255.0f,
            static_cast<float>((hex >> 8) & 0xff) / 255.0f, static_cast<float>(hex & 0xff) / 255.0f,
            alpha};
}
// Moves the colour the share `f` of the way to white (lighten) or to black (darken).
glm::vec4 lighten(const glm::vec4& c, float f);
glm::vec4 darken(const glm::vec4& c, float f);

// ModelKit palette.
inline const glm::vec4 GLASS = rgb(0x8fc9ef);
inline const glm::vec4 WOOD = rgb(0x8a5a3b);
inline const glm::vec4 WHITE = rgb(0xf4f1ea);
inline const glm::vec4 STONE = rgb(0xc9c3b5);
inline const glm::vec4 GRASS = rgb(0x7cc35a);
inline const glm::vec4 GOLD = rgb(0xe8b923);
// City expansion palette.
inline const glm::vec4 DARK = rgb(0x1d1b2e);
inline const glm::vec4 ASPHALT = rgb(0x4a4d55);
inline const glm::vec4 BRONZE = rgb(0x8a6a3e);
inline const glm::vec4 CONCRETE = rgb(0xb9b5ad);
inline const glm::vec4 PANEL = rgb(0x1f3a68);
// Modernist landmark palette.
inline const glm::vec4 STONE_CREAM = rgb(0xe6dcc6);
inline const glm::vec4 SAND = rgb(0xe2c79a);
inline const glm::vec4 OCHRE = rgb(0xc9a26b);
inline const glm::vec4 IRON = rgb(0x26302b);

// A fully transparent colour: `person` draws no hair with it.
inline const glm::vec4 NO_HAIR{0.0f, 0.0f, 0.0f, 0.0f};

// Axis-aligned box, min and max corners.
using Box3 = std::pair<glm::vec3, glm::vec3>;

// The toolkit: shared material cache, night list, rounded-box meshes and every primitive.
// One per process is enough (the model library owns it); materials handed out are shared by
// every model, so callers must not change them.
class ModelKit {
  public:
    ModelKit();
    ~ModelKit();
    ModelKit(const ModelKit&) = delete;
    ModelKit& operator=(const ModelKit&) = delete;

    // --- Materials -------------------------------------------------------------------------
    // The shared standard material. Roughness exactly 0.15 without emission is glass: it
    // glows warm at night.
    MaterialPtr mat(const glm::vec4& c, float rough = 0.85f, float metal = 0.0f, float emit = 0.0f);
    // A facade with painted windows for a block of `size` (shader "windows").
    MaterialPtr win_mat(const glm::vec4& wall, const glm::vec3& size, float floor_h = 0.9f,
                        const glm::vec4& glass = rgb(0x5f8fb8), float target_col = 0.8f,
                        float glassiness = 0.0f, float base_h = 0.6f);
    // Broken-tile mosaic of four tile colours in cells of `cell` units (shader "mosaic").
    MaterialPtr tren(const glm::vec4& c1, const glm::vec4& c2, const glm::vec4& c3,
                     const glm::vec4& c4, float cell = 0.22f);
    // The one shared river material (shader "river"), moving and slightly transparent.
    MaterialPtr water_mat();
    // Which way the rivers run: a picture of the map, one texel per tile of `tile` units,
    // red and green the flow direction; water away from any river stays still.
    void set_water_flow(render::Image map, float tile);
    // Night level 0-1 on every night material.
    void set_night(float f);
    float night() const { return night_; }
    // Materials that glow at night (glass, facades, night vertex-colour groups).
    size_t night_count() const { return night_list_.size(); }
    // Distinct materials made so far (all caches together).
    size_t material_count() const { return materials_.size(); }

    // --- Primitives: each adds under p and returns the node it made ------------------------
    // "base at pos": the shape stands on pos (its centre is raised by half its height).
    Node* box(Node& p, const glm::vec3& size, const glm::vec3& pos, const glm::vec4& c,
              float rough = 0.85f, float metal = 0.0f, float emit = 0.0f);
    Node* wbox(Node& p, const glm::vec3& size, const glm::vec3& pos, const MaterialPtr& m);
    // Cylinder, cone (a radius 0) or frustum, base at pos.
    Node* cyl(Node& p, float r_top, float r_bot, float h, const glm::vec3& pos, const glm::vec4& c,
              int segs = 14, float rough = 0.85f, float metal = 0.0f, float emit = 0.0f);
    Node* cylm(Node& p, float r_top, float r_bot, float h, const glm::vec3& pos,
               const MaterialPtr& m, int segs = 14);
    // Sphere of radius r and height 2r * squash, centred at pos.
    Node* ball(Node& p, float r, const glm::vec3& pos, const glm::vec4& c, float squash = 1.0f,
               float rough = 0.85f, float metal = 0.0f, float emit = 0.0f);
    Node* ballm(Node& p, float r, const glm::vec3& pos, const MaterialPtr& m, float squash = 1.0f);
    // Gable roof w wide, h high, d deep, base at pos; ridge along x (or z).
    Node* roof(Node& p, float w, float h, float d, const glm::vec3& pos, const glm::vec4& c,
               bool ridge_x = true);
    // Flat unlit 3D text centred at pos, facing +z unless turned by rot_y (radians).
    Node* sign3d(Node& p, const std::string& text, const glm::vec3& pos, float size = 48.0f,
                 const glm::vec4& c = glm::vec4(1.0f), const glm::vec4& outline = rgb(0x222222),
                 float rot_y = 0.0f);
    // Glass panes at height y around a w x d block: nx on the front (and back), nz per side.
    void windows(Node& p, float w, float d, float y, int nx, int nz, float ww = 0.5f,
                 float wh = 0.55f, const glm::vec4& c = GLASS, const glm::vec3& center = {},
                 bool back = true);
    // Ground slab (w - 0.12) x 0.08 x (d - 0.12).
    Node* lot(Node& p, float w, float d, const glm::vec4& c);
    void tree(Node& p, const glm::vec3& pos, float s = 1.0f, const glm::vec4& c = rgb(0x4fa83d));
    Node* bush(Node& p, const glm::vec3& pos, float s = 1.0f);
    void palm(Node& p, const glm::vec3& pos, float s = 1.0f);
    // A car group facing +z (turned by rot_y).
    Node* car(Node& p, const glm::vec3& pos, const glm::vec4& c, float rot_y = 0.0f);
    // Rounded box, base at pos; the mesh is shared per size and roundness.
    Node* rbox(Node& p, const glm::vec3& size, const glm::vec3& pos, const glm::vec4& c,
               float roundness = 0.72f);
    // A big-headed figure about 0.75 tall facing +z; pass NO_HAIR for a bald one.
    Node* person(Node& p, const glm::vec3& pos, const glm::vec4& shirt, const glm::vec4& hair,
                 const glm::vec4& pants = rgb(0x2b2d42), const glm::vec4& skin = rgb(0xf1c9a5),
                 bool angry = false);
    // The eviction-firm figure: an angry bald person in black, "DESOKUPA" front and back.
    Node* desokupa(Node& p, const glm::vec3& pos, float rot_y = 0.0f);
    // n columns (radius r at the top, 1.1 r at the foot) evenly spread across width at depth z.
    void column_row(Node& p, int n, float width, float z, float h, float r = 0.14f,
                    const glm::vec4& c = WHITE, float y = 0.0f);

    // --- Whole models ----------------------------------------------------------------------
    // Construction site for a w x d footprint and finished height h; its "Core" box is left
    // unbaked so the building view can grow it.
    NodePtr construction(float w, float d, float h);
    // Merges every mesh under root into one "Mesh" node with one surface per material group.
    void bake(Node& root);

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::map<std::string, MaterialPtr> materials_;
    std::vector<MaterialPtr> night_list_;
    float night_ = 0.0f;

    void join_night(const MaterialPtr& m);
    MaterialPtr vertex_colour_mat(float rough, float metal, bool night);
    Node* mesh_node(Node& p, MeshPtr mesh, const glm::vec3& pos);
};

// Bounds, in root's frame, of root's direct mesh children; nothing when there are none.
std::optional<Box3> bounds(const Node& root);

}  // namespace tevra::models
