#pragma once
// The kinds of boat and how they are drawn: three baked variants per kind, each on one node
// whose instance list holds every boat of that look, so a look is one instanced draw (in the
// figure shader, like traffic) however many boats sail.
#include <array>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "game/game.h"
#include "models/models.h"

namespace tevra::world {

enum class BoatKind { Barca, Moto, Velero, Yate, Barcaza };
inline constexpr int BOAT_KINDS = 5, BOAT_VARIANTS = 3;
inline constexpr std::array<BoatKind, BOAT_KINDS> ALL_BOAT_KINDS = {
    BoatKind::Barca, BoatKind::Moto, BoatKind::Velero, BoatKind::Yate, BoatKind::Barcaza};
// "barca", "moto", "velero", "yate", "barcaza".
const char* boat_kind_name(BoatKind k);

struct BoatKindInfo {
    int max;      // most boats of the kind at once
    float speed;  // tiles per second
    float lane;   // greatest sideways offset from the line between centres
};
const BoatKindInfo& boat_info(BoatKind k);

inline constexpr float WATER_Y = 0.04f;  // the water surface boats float on

struct Boat {
    BoatKind kind = BoatKind::Barca;
    Tile from{}, to{};
    float k = 0.0f;      // 0 = centre of `from`, 1 = centre of `to`
    float speed = 0.0f;  // tiles per second
    float lane = 0.0f;   // sideways, positive to the left of the way it sails
    float phase = 0.0f;  // de-synchronises bobbing and rocking
    int look = 0;        // which of its kind's variants

    // What is drawn.
    glm::vec3 pos{0.0f};
    glm::vec2 side{0.0f};  // the drawn sideways offset, eased so a turn does not jump
    float yaw = 0.0f;
    float roll = 0.0f;
    float scale = 0.0f;
    float age = 0.0f;  // seconds since it appeared (it grows in over the first half second)
};

class BoatLooks {
  public:
    // Builds and bakes the fifteen looks and hangs their nodes under `parent`.
    BoatLooks(models::ModelKit& kit, render::Node& parent);
    ~BoatLooks();
    BoatLooks(const BoatLooks&) = delete;
    BoatLooks& operator=(const BoatLooks&) = delete;

    // The model of one variant, front toward +z, floating at y = 0 (pictures and tests).
    static void build(models::ModelKit& kit, render::Node& root, BoatKind kind, int variant);

    // Empties every instance list for a new frame.
    void begin();
    void add(const Boat& b);
    const render::Node& root() const { return *root_; }
    const render::Node& node(BoatKind kind, int variant) const;

  private:
    render::Node& parent_;
    render::Node* root_;
    std::vector<render::Node*> nodes_;  // kind-major
};

}  // namespace tevra::world
