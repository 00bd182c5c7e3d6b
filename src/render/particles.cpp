/*
 * Simulates a particle emitter on the CPU. The first simulate() call runs the warm-up, then step()
 * ages and moves the live particles, drops the expired ones and calls spawn() for the births that
 * are due. Continuous births are metered by the fraction kept in birth_acc_, one-shot births by
 * the elapsed time and count in shot_t_ and shot_born_. set_emitting() and restart() rewind that
 * bookkeeping, so new births appear at the next simulate().
 */
#include "render/particles.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

namespace tevra::render {

Emitter::Emitter(EmitterParams p, MeshPtr m, MaterialPtr mat, unsigned seed)
    : params(p), mesh(std::move(m)), material(std::move(mat)), rng_(seed) {}

void Emitter::set_emitting(bool on) {
    if (on && !emitting_) {
        warm_ = false;
        shot_t_ = 0.0f;
        shot_born_ = 0;
    }
    emitting_ = on;
}

void Emitter::restart() {
    particles_.clear();
    emitting_ = true;
    warm_ = false;
    birth_acc_ = 0.0f;
    shot_t_ = 0.0f;
    shot_born_ = 0;
}

void Emitter::spawn(const glm::mat4& world) {
    auto u = [&](float a, float b) { return static_cast<float>(rng_.uniform(a, b)); };
    const auto& p = params;
    glm::vec3 local(u(-1, 1) * p.box_extents.x, u(-1, 1) * p.box_extents.y,
                    u(-1, 1) * p.box_extents.z);
    // Direction inside a cone of `spread` around the main direction.
    glm::vec3 dir = glm::length(p.direction) > 0 ? glm::normalize(p.direction) : glm::vec3(0, 1, 0);
    glm::vec3 side = std::abs(dir.y) < 0.99f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    glm::vec3 t1 = glm::normalize(glm::cross(dir, side)), t2 = glm::cross(dir, t1);
    float cos_max = std::cos(glm::radians(std::clamp(p.spread_deg, 0.0f, 180.0f)));
    // Drawing the cosine uniformly, not the angle, spreads the directions evenly over the cone's
    // cap instead of crowding them around its axis.
    float ct = u(cos_max, 1.0f), st = std::sqrt(std::max(0.0f, 1.0f - ct * ct));
    float phi = u(0.0f, glm::two_pi<float>());
    glm::vec3 d = dir * ct + (t1 * std::cos(phi) + t2 * std::sin(phi)) * st;
    glm::vec3 vel = d * u(p.speed_min, p.speed_max);
    Particle part{local, vel, 0.0f, p.lifetime, u(p.size_min, p.size_max)};
    if (!p.local_coords) {
        part.pos = glm::vec3(world * glm::vec4(local, 1.0f));
        part.vel = glm::mat3(world) * vel;
    }
    particles_.push_back(part);
}

void Emitter::step(float dt, const glm::mat4& world) {
    for (auto& part : particles_) {
        part.age += dt;
        part.vel += params.gravity * dt;
        part.pos += part.vel * dt;
    }
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& q) { return q.age >= q.life; }),
                     particles_.end());
    if (!emitting_) return;
    const auto& p = params;
    // Lifetime 2 with explosiveness 0.75 gives a window of 0.5 s, so 16 particles are born at 32
    // per second. The floor of 1 ms keeps the divisions below finite at explosiveness 1.
    float window = std::max(0.001f, p.lifetime * (1.0f - std::clamp(p.explosiveness, 0.0f, 1.0f)));
    if (p.one_shot) {
        shot_t_ += dt;
        int due = std::min(p.amount, static_cast<int>(std::ceil(p.amount * shot_t_ / window)));
        for (; shot_born_ < due; ++shot_born_) spawn(world);
        if (shot_born_ >= p.amount) emitting_ = false;
        return;
    }
    birth_acc_ += dt * static_cast<float>(p.amount) / window;
    while (birth_acc_ >= 1.0f) {
        birth_acc_ -= 1.0f;
        // The birth is paid for even when the emitter is full, so births skipped at the cap are
        // not made up later in a burst.
        if (static_cast<int>(particles_.size()) < p.amount) spawn(world);
    }
}

void Emitter::simulate(float dt, const glm::mat4& world) {
    if (!warm_) {
        warm_ = true;
        const float h = 1.0f / 30.0f;
        for (float t = 0.0f; t < params.preprocess; t += h) step(h, world);
    }
    step(dt, world);
}

}  // namespace tevra::render
