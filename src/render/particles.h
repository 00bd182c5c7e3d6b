#pragma once
// Particle emitter simulated on the CPU and drawn instanced: one draw call per emitter.
#include <glm/glm.hpp>
#include <vector>

#include "core/random.h"
#include "render/mesh.h"

namespace tevra::render {

struct EmitterParams {
    int amount = 16;              // live particles at full rate
    float lifetime = 1.0f;        // seconds
    bool one_shot = false;        // emit `amount` once, then stop
    float explosiveness = 0.0f;   // 0 spreads births over the lifetime, 1 births all at once
    bool local_coords = false;    // particles move with the node instead of staying in the world
    float preprocess = 0.0f;      // seconds simulated when emitting starts, so a shower starts full
    glm::vec3 box_extents{0.0f};  // half-extents of the emission box
    glm::vec3 direction{0, 1, 0};
    float spread_deg = 45.0f;
    float speed_min = 1.0f, speed_max = 1.0f;
    glm::vec3 gravity{0, -9.8f, 0};
    float size_min = 1.0f, size_max = 1.0f;
    float scale_start = 1.0f, scale_end = 1.0f;      // growth over life
    glm::vec4 colour_start{1.0f}, colour_end{1.0f};  // sRGB with opacity, blended over life
    bool billboard = false;                          // the particle mesh faces the camera
};

// Emits particles of a mesh (a quad, a small sphere, a thin box...) with a material.
class Emitter {
  public:
    struct Particle {
        glm::vec3 pos, vel;
        float age, life, size;
    };

    Emitter(EmitterParams params, MeshPtr mesh, MaterialPtr material, unsigned seed = 1);

    EmitterParams params;
    MeshPtr mesh;
    MaterialPtr material;

    // Switches new births on or off; live particles always finish.
    void set_emitting(bool on);
    bool emitting() const { return emitting_; }
    // Starts over (one-shot bursts); also emits again.
    void restart();
    // Advances by dt with the node's world transform.
    void simulate(float dt, const glm::mat4& node_world);
    const std::vector<Particle>& particles() const { return particles_; }
    bool alive() const { return emitting_ || !particles_.empty(); }

  private:
    void spawn(const glm::mat4& node_world);
    void step(float dt, const glm::mat4& node_world);

    Random rng_;
    bool emitting_ = true;
    bool warm_ = false;
    float birth_acc_ = 0.0f;
    float shot_t_ = 0.0f;
    int shot_born_ = 0;
    std::vector<Particle> particles_;
};

}  // namespace tevra::render
