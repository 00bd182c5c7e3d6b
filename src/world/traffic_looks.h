#pragma once
// How traffic is drawn: one baked mesh per car colour and per shirt colour, each on one node
// whose instance list holds every agent of that look, so each look is one instanced draw
// however many agents there are. Wheels turn and limbs swing in the "figure" vertex shader.
// At night every car also throws a faint beam on the road ahead (one more draw for all).
#include <vector>

#include "models/models.h"
#include "world/agents.h"

namespace tevra::world {

inline constexpr int CAR_LOOKS = 8, PERSON_LOOKS = 8;
inline constexpr const char* SHIRTS[PERSON_LOOKS] = {"#e63946", "#457b9d", "#f4a261", "#2a9d8f",
                                                     "#9b5de5", "#f15bb5", "#ffffff", "#00bbf9"};
inline constexpr const char* HAIRS[5] = {"#3a2418", "#111111", "#c98a3c", "#7a3b1e", "#d9d4cc"};

// A model (front to +z) as one mesh in the figure shader's layout: named legs, hands and
// wheels become parts that the shader swings or turns, everything else is rigid.
render::MeshData figure_data(const render::Node& model);
// The figure shader's material, casting shadows or not.
render::MaterialPtr figure_material(bool shadows);

class TrafficLooks {
  public:
    // Bakes the looks and hangs their nodes under `parent`.
    TrafficLooks(models::ModelKit& kit, render::Node& parent);
    ~TrafficLooks();
    TrafficLooks(const TrafficLooks&) = delete;
    TrafficLooks& operator=(const TrafficLooks&) = delete;

    // Empties every instance list for a new frame.
    void begin();
    // Adds one agent as drawn now.
    void add(const Agent& a);
    // Headlight beams fade in with the night (0 to 1).
    void set_night(float night);
    const render::Node& root() const { return *root_; }
    // The node that draws look i of a kind.
    const render::Node& node(bool person, int look) const;

  private:
    render::Node& parent_;
    render::Node* root_;
    std::vector<render::Node*> cars_, people_;
    render::Node* beams_;
    render::MaterialPtr beam_mat_;

    render::Node* make_look(models::ModelKit& kit, const render::MaterialPtr& m, bool person,
                            int i);
};

}  // namespace tevra::world
