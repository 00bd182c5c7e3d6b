#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "render/node.h"

using namespace tevra::render;

namespace {

Node* add_box(Node& parent, glm::vec3 pos, long long tag) {
    Node* n = parent.add_new();
    n->position = pos;
    n->pick = PickBox{{0, 1, 0}, {1, 1, 1}, tag};
    return n;
}

}  // namespace

TEST(Picking, NearestBoxWinsAlongTheRay) {
    Scene s;
    add_box(s.root(), {0, 0, -20}, 2);
    add_box(s.root(), {0, 0, -10}, 1);
    add_box(s.root(), {5, 0, -5}, 3);  // off the ray
    auto hit = s.raycast({0, 1, 0}, {0, 0, -1});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->tag, 1);
    EXPECT_NEAR(hit->distance, 9.0f, 1e-4f);
}

TEST(Picking, BoxFollowsParentTransformAndVisibility) {
    Scene s;
    Node* holder = s.root().add_new();
    holder->position = {10, 0, 0};
    holder->set_yaw(glm::radians(90.0f));
    holder->scale = glm::vec3(2.0f);
    add_box(*holder, {0, 0, 3}, 7);  // local +z turns into world +x, scaled by 2: x = 16
    auto hit = s.raycast({30, 2, 0}, {-1, 0, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->tag, 7);
    EXPECT_NEAR(hit->point.x, 18.0f, 1e-3f);

    holder->visible = false;
    EXPECT_FALSE(s.raycast({30, 2, 0}, {-1, 0, 0}));
    EXPECT_TRUE(s.raycast({30, 2, 0}, {-1, 0, 0}, 1e30f, true));
    EXPECT_FALSE(s.raycast({30, 2, 0}, {1, 0, 0}, 1e30f, true));  // pointing away
}

TEST(Scene, CallbacksRunAndQueuedNodesGo) {
    Scene s;
    Node* a = s.root().add_new("a");
    float t = 0.0f;
    a->on_update = [&](Node& n, float dt) {
        t += dt;
        if (t > 0.25f) n.queue_free();
    };
    s.update(0.2f);
    EXPECT_EQ(s.root().children().size(), 1u);
    s.update(0.2f);
    EXPECT_TRUE(s.root().children().empty());

    // A node queued by a later one's callback, and one queued and then dropped by hand,
    // still leave the sweep its cue for the next.
    Node* b = s.root().add_new("b");
    Node* c = s.root().add_new("c");
    c->on_update = [b](Node&, float) { b->queue_free(); };
    s.update(0.1f);
    ASSERT_EQ(s.root().children().size(), 1u);
    EXPECT_EQ(s.root().children()[0].get(), c);
    c->on_update = nullptr;
    c->queue_free();
    s.root().remove(c);
    Node* d = s.root().add_new("d");
    s.update(0.1f);
    d->queue_free();
    s.update(0.1f);
    EXPECT_TRUE(s.root().children().empty());
}
