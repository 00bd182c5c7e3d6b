#pragma once
// What the interaction modes draw on the ground: the selection marker and the area the
// selected building affects, the area-contract brush, and the placement ghost (a see-through
// copy of the model over its footprint and bonus area, green where it fits, red where not).
#include <memory>
#include <string>

#include "game/game.h"
#include "models/library.h"
#include "render/node.h"

namespace tevra::world {

// Flat see-through colours of the modes (red, green, blue, opacity).
namespace marker_colour {
inline constexpr glm::vec4 SELECTION{1.0f, 0.85f, 0.2f, 0.45f};
inline constexpr glm::vec4 AREA_NUISANCE{1.0f, 0.3f, 0.25f, 0.2f};  // negative bonus
inline constexpr glm::vec4 AREA{1.0f, 0.9f, 0.3f, 0.2f};
inline constexpr glm::vec4 BRUSH{0.3f, 0.85f, 1.0f, 0.35f};
inline constexpr glm::vec4 GHOST_OK{0.35f, 1.0f, 0.45f, 0.55f};
inline constexpr glm::vec4 GHOST_BAD{1.0f, 0.3f, 0.3f, 0.55f};
inline constexpr glm::vec4 FOOTPRINT_OK{0.3f, 1.0f, 0.4f, 0.45f};
inline constexpr glm::vec4 FOOTPRINT_BAD{1.0f, 0.25f, 0.25f, 0.5f};
inline constexpr glm::vec4 GHOST_AREA{1.0f, 0.9f, 0.3f, 0.18f};
// Safe for red-green colour blindness: sky blue where it fits, orange where not.
inline constexpr glm::vec4 GHOST_OK_SAFE{0.34f, 0.71f, 0.91f, 0.55f};
inline constexpr glm::vec4 GHOST_BAD_SAFE{0.9f, 0.62f, 0.0f, 0.6f};
inline constexpr glm::vec4 FOOTPRINT_OK_SAFE{0.34f, 0.71f, 0.91f, 0.45f};
inline constexpr glm::vec4 FOOTPRINT_BAD_SAFE{0.9f, 0.62f, 0.0f, 0.55f};
}  // namespace marker_colour

// The reach of an item's area in tiles: its bonus radius, else its guard radius, else 0.
int area_reach(const catalog::Item& it);

// Centre of a footprint of (fw, fd) tiles whose top-left tile is (x, z), on the ground.
glm::vec3 footprint_centre(int x, int z, int fw, int fd);

class Markers {
  public:
    explicit Markers(render::Node& parent);
    ~Markers();
    Markers(const Markers&) = delete;
    Markers& operator=(const Markers&) = delete;

    // The selection marker and its area around a building; null hides both.
    void show_selection(const Building* b);
    // The 6 x 6 brush around centre tile t (3 tiles before it to 2 after on each axis).
    void show_brush(bool on, Tile t = {});

    const render::Node& selection() const { return *selection_; }
    const render::Node& selection_area() const { return *area_; }
    const render::Node& brush() const { return *brush_; }

    // Materials of the ghost, made once with the markers.
    render::MaterialPtr ghost_ok, ghost_bad, footprint_ok, footprint_bad, ghost_area;
    render::MaterialPtr ghost_ok_safe, ghost_bad_safe, footprint_ok_safe, footprint_bad_safe;
    render::MeshPtr unit_box;

  private:
    render::Node* root_;
    render::Node* selection_;
    render::Node* area_;
    render::Node* brush_;
    render::MaterialPtr area_nuisance_mat_, area_mat_;
    render::Node* box(const char* name, const render::MaterialPtr& m);
};

// A flat, unshaded, see-through, depth-tested material of one colour.
render::MaterialPtr flat_marker(const glm::vec4& colour);

// The translucent copy of an item's model that PLACE and MOVE move around.
class Ghost {
  public:
    Ghost(render::Node& parent, models::ModelLibrary& models, const Markers& looks,
          const std::string& id);
    ~Ghost();
    Ghost(const Ghost&) = delete;
    Ghost& operator=(const Ghost&) = delete;

    // Stands on the footprint with top-left tile (x, z) at rotation rot, in the look of ok.
    void place(int x, int z, int rot, bool ok);

    const std::string& id() const { return id_; }
    bool ok() const { return ok_; }
    // Safe colours: blue and orange, and a refused spot also lifts its footprint into a
    // raised slab, so it differs by shape too.
    bool safe = false;
    const render::Node& root() const { return *root_; }
    const render::Node* model() const { return model_; }
    const render::Node& footprint() const { return *footprint_; }
    const render::Node* area() const { return area_; }

  private:
    const Markers& looks_;
    std::string id_;
    render::Node* root_;
    render::Node* model_ = nullptr;
    render::Node* footprint_ = nullptr;
    render::Node* area_ = nullptr;
    bool ok_ = false;
    bool looks_ok_ = false, coloured_ = false;
    void colour_model(const render::MaterialPtr& m);
};

}  // namespace tevra::world
