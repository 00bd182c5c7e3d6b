#include "render/particles.h"

#include <gtest/gtest.h>

using namespace tevra::render;

namespace {

Emitter make(EmitterParams p) {
    return Emitter(p, nullptr, nullptr, 3);
}

void run(Emitter& e, float secs) {
    for (float t = 0; t < secs; t += 0.01f) e.simulate(0.01f, glm::mat4(1.0f));
}

}  // namespace

TEST(Particles, OneShotBurstsOnceAndDies) {
    EmitterParams p;
    p.amount = 24;
    p.lifetime = 1.2f;
    p.one_shot = true;
    p.explosiveness = 0.9f;  // all born within the first tenth of the lifetime
    Emitter e = make(p);
    run(e, 0.13f);
    EXPECT_EQ(e.particles().size(), 24u);
    EXPECT_FALSE(e.emitting());
    run(e, 1.2f);
    EXPECT_TRUE(e.particles().empty());
    EXPECT_FALSE(e.alive());
}

TEST(Particles, StoppingLetsLiveParticlesFinish) {
    EmitterParams p;
    p.amount = 100;
    p.lifetime = 1.0f;
    p.preprocess = 1.0f;  // a shower starts full
    p.gravity = {0, -2, 0};
    p.box_extents = {5, 0, 5};
    Emitter e = make(p);
    run(e, 0.01f);
    EXPECT_GT(e.particles().size(), 90u);
    for (const auto& q : e.particles()) EXPECT_LE(std::abs(q.pos.x), 5.5f);
    e.set_emitting(false);
    run(e, 0.5f);
    EXPECT_FALSE(e.particles().empty());
    run(e, 0.6f);
    EXPECT_TRUE(e.particles().empty());
}

TEST(Particles, WorldSpaceParticlesStayWhereTheyWereBorn) {
    EmitterParams p;
    p.amount = 10;
    p.lifetime = 5.0f;
    p.speed_min = p.speed_max = 0.0f;
    p.gravity = {0, 0, 0};
    Emitter e = make(p);
    glm::mat4 at(1.0f);
    at[3] = glm::vec4(100, 0, 0, 1);
    for (int i = 0; i < 100; ++i) e.simulate(0.01f, at);
    ASSERT_FALSE(e.particles().empty());
    EXPECT_NEAR(e.particles()[0].pos.x, 100.0f, 1e-3f);
    p.local_coords = true;
    Emitter local = make(p);
    for (int i = 0; i < 100; ++i) local.simulate(0.01f, at);
    EXPECT_NEAR(local.particles()[0].pos.x, 0.0f, 1e-3f);
}
