// Walk mode: the walker keeps to the roads and slides along their edges, the stick and the
// look drag share the screen by halves, and leaving walk mode puts the overhead camera back.
#include <glm/gtc/constants.hpp>
#include <random>

#include "interaction_fixture.h"

namespace tevra::world {

namespace {

constexpr float DT = 1.0f / 60.0f;
constexpr float PI = glm::pi<float>();

glm::vec3 centre(Tile t) {
    return {(t.x + 0.5f) * TILE, 0.05f, (t.z + 0.5f) * TILE};
}

}  // namespace

class WalkerTest : public InteractionTest {
  protected:
    // Walk mode started on exactly these roads, near the first one.
    Walker& walk_on(const std::vector<Tile>& roads) {
        game->roads.clear();
        for (const Tile t : roads) game->roads.insert(t);
        city.rig.position = centre(roads.front());
        EXPECT_TRUE(city.interaction().start_walk());
        return *city.interaction().walker();
    }
    static void hold(Walker& w, const RigKeys& keys, float secs) {
        for (float t = 0.0f; t < secs; t += DT) w.update(DT, keys);
    }
    void finger_at(Uint32 type, SDL_FingerID id, glm::vec2 at) { finger(type, id, at, false); }
    const glm::vec2 left_half{300.0f, 500.0f}, right_half{1000.0f, 400.0f};
};

// Each case walks from the first road tile with the keys held; where the walker ends up.
TEST_F(WalkerTest, KeepsToTheRoadsAndSlidesAlongTheirEdges) {
    const Tile a{30, 30};
    RigKeys fwd, east, diagonal;
    fwd.forward = true;
    east.right = true;
    diagonal.forward = diagonal.right = true;
    const struct {
        const char* name;
        std::vector<Tile> roads;
        float yaw;  // set after start; NAN keeps the start's
        RigKeys keys;
        glm::vec2 end;  // x, z offset from the first tile's centre
    } cases[] = {
        // An isolated tile: the walker faces north and stops 0.75 from the centre.
        {"alone north", {a}, NAN, fwd, {0.0f, -0.75f}},
        {"alone east", {a}, NAN, east, {0.75f, 0.0f}},
        // Along a dead end to its far edge, minus the margin.
        {"dead end", {a, {30, 29}, {30, 28}}, NAN, fwd, {0.0f, -4.75f}},
        // Facing east, walking diagonally into the street's south edge: slides east along it
        // (the diagonal's own margin keeps it a little further from the edge).
        {"slides", {a, {31, 30}, {32, 30}}, -PI / 2, diagonal, {4.75f, 0.81f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Walker& w = walk_on(c.roads);
        if (c.name == std::string("alone north")) {
            EXPECT_FLOAT_EQ(w.yaw, 0.0f) << "an isolated tile faces north";
        }
        if (!std::isnan(c.yaw)) w.yaw = c.yaw;
        for (float t = 0.0f; t < 6.0f; t += DT) {
            w.update(DT, c.keys);
            ASSERT_TRUE(w.on_road(w.position)) << t;
        }
        const glm::vec3 o = centre(c.roads.front());
        EXPECT_NEAR(w.position.x - o.x, c.end.x, 0.05f);
        EXPECT_NEAR(w.position.z - o.z, c.end.y, 0.05f);
        EXPECT_FALSE(w.walking) << "stopped against the edge";
        city.interaction().cancel_mode();
    }
}

// Wandering the start town's streets with every key and turn never leaves them.
TEST_F(WalkerTest, WanderingNeverLeavesTheRoads) {
    ASSERT_TRUE(city.interaction().start_walk());
    Walker& w = *city.interaction().walker();
    std::mt19937 rng(5);
    for (int i = 0; i < 3000; ++i) {
        RigKeys k;
        const unsigned bits = rng();
        k.forward = bits & 1;
        k.back = bits & 2 && !(bits & 1);
        k.left = bits & 4;
        k.right = bits & 8 && !(bits & 4);
        k.turn_left = (bits & 48) == 16;
        w.update(DT, k);
        ASSERT_TRUE(w.on_road(w.position)) << i;
    }
}

TEST_F(WalkerTest, StickOnTheLeftHalfLookDragOnTheRight) {
    Walker& w = walk_on({{30, 30}, {30, 29}, {30, 28}, {30, 27}});
    const glm::vec3 start = w.position;
    // Pushed up well beyond its radius: the knob stays on the rim, full speed forward.
    finger_at(SDL_FINGERDOWN, 1, left_half);
    EXPECT_TRUE(w.stick_held());
    EXPECT_LT(glm::distance(w.stick_base(), left_half), 0.01f);
    finger_at(SDL_FINGERMOTION, 1, left_half + glm::vec2(0.0f, -300.0f));
    EXPECT_LT(glm::distance(w.knob(), left_half + glm::vec2(0.0f, -Walker::STICK)), 0.01f);
    EXPECT_NEAR(w.move_input.y, 1.0f, 1e-5f);
    w.update(0.1f, {});
    EXPECT_NEAR(start.z - w.position.z, Walker::SPEED * 0.1f, 1e-4f);
    // A second finger on the left half looks; a third is ignored until one is lifted.
    finger_at(SDL_FINGERDOWN, 2, left_half + glm::vec2(100.0f, 0.0f));
    EXPECT_TRUE(w.looking_by_finger());
    const float yaw = w.yaw;
    finger_at(SDL_FINGERDOWN, 3, right_half);
    finger_at(SDL_FINGERMOTION, 3, right_half + glm::vec2(50.0f, 0.0f));
    EXPECT_FLOAT_EQ(w.yaw, yaw) << "third finger";
    finger_at(SDL_FINGERMOTION, 2, left_half + glm::vec2(150.0f, 0.0f));
    EXPECT_NEAR(w.yaw, yaw - 50.0f * Walker::LOOK, 1e-5f) << "dragging right turns right";
    // Releasing the stick stops the walker at once.
    finger_at(SDL_FINGERUP, 1, left_half);
    EXPECT_FALSE(w.stick_held());
    EXPECT_EQ(w.move_input, glm::vec2(0.0f));
    const glm::vec3 held = w.position;
    w.update(0.1f, {});
    EXPECT_EQ(w.position, held);
    EXPECT_FALSE(w.walking);
    // With both lifted, a finger on the right half looks and never takes the stick.
    finger_at(SDL_FINGERUP, 2, left_half);
    finger_at(SDL_FINGERUP, 3, right_half);
    finger_at(SDL_FINGERDOWN, 4, right_half);
    EXPECT_FALSE(w.stick_held());
    EXPECT_TRUE(w.looking_by_finger());
    const float pitch = w.pitch;
    finger_at(SDL_FINGERMOTION, 4, right_half + glm::vec2(0.0f, -10.0f));
    EXPECT_NEAR(w.pitch, pitch + 10.0f * Walker::LOOK, 1e-5f) << "dragging up looks up";
}

// A held real mouse button looks around; the pointer copied from a finger does not.
TEST_F(WalkerTest, MouseLooksWhileAButtonIsHeldAndPitchIsLimited) {
    Walker& w = walk_on({{30, 30}});
    const float yaw = w.yaw;
    motion(right_half);
    motion(right_half + glm::vec2(40.0f, 0.0f));
    EXPECT_FLOAT_EQ(w.yaw, yaw) << "no button";
    button(right_half, true, SDL_BUTTON_LEFT, true);
    motion(right_half + glm::vec2(80.0f, 0.0f), true);
    EXPECT_FLOAT_EQ(w.yaw, yaw) << "emulated from touch";
    button(right_half, false, SDL_BUTTON_LEFT, true);
    for (const int b : {SDL_BUTTON_LEFT, SDL_BUTTON_RIGHT}) {
        const float before = w.yaw;
        button(mouse_, true, b);
        motion(mouse_ + glm::vec2(-20.0f, 0.0f));
        button(mouse_, false, b);
        EXPECT_NEAR(w.yaw, before + 20.0f * Walker::LOOK, 1e-5f);
    }
    w.look({0.0f, 10000.0f});
    EXPECT_FLOAT_EQ(w.pitch, -1.25f);
    w.look({0.0f, -10000.0f});
    EXPECT_FLOAT_EQ(w.pitch, 0.6f);
}

// While walking the picture comes from the eye and traffic near it is hidden; Escape comes
// back to the overhead camera at the walker, as high and turned as it was.
TEST_F(WalkerTest, EscapeReturnsToTheOverheadCameraWhereItWas) {
    const float yaw = city.rig.yaw, dist = city.rig.distance, pitch = city.rig.pitch;
    ASSERT_TRUE(city.interaction().start_walk());
    Walker& w = *city.interaction().walker();
    EXPECT_EQ(&city.camera(), &w.cam);
    EXPECT_NEAR(w.cam.position.y, 0.05f + Walker::EYE * Walker::SCALE, 1e-5f);
    // Someone right at the walker's tile.
    const Tile here{static_cast<int>(w.position.x / TILE), static_cast<int>(w.position.z / TILE)};
    for (const Tile d : {Tile{0, -1}, Tile{1, 0}, Tile{0, 1}, Tile{-1, 0}})
        if (game->roads.count({here.x + d.x, here.z + d.z})) {
            city.traffic->put(true, here, {here.x + d.x, here.z + d.z}, 0.0f);
            break;
        }
    w.move_input = {0.0f, 1.0f};
    int hidden = 0;
    for (int i = 0; i < 60; ++i) {
        city.update(DT);
        EXPECT_EQ(glm::vec2(city.rig.position.x, city.rig.position.z),
                  glm::vec2(w.position.x, w.position.z));
        for (const Agent& a : city.traffic->agents()) {
            const float d =
                glm::length(glm::vec2(a.pos.x - w.cam.position.x, a.pos.z - w.cam.position.z));
            EXPECT_EQ(city.traffic->shown(a), d > 1.3f);
            hidden += !city.traffic->shown(a);
        }
    }
    EXPECT_GT(hidden, 0);
    const glm::vec3 last = w.position;
    key(SDLK_ESCAPE);
    EXPECT_EQ(city.interaction().mode(), Mode::None);
    EXPECT_EQ(city.interaction().walker(), nullptr);
    EXPECT_EQ(&city.camera(), &city.rig.cam);
    EXPECT_TRUE(city.rig.active);
    EXPECT_FLOAT_EQ(city.rig.yaw, yaw);
    EXPECT_FLOAT_EQ(city.rig.distance, dist);
    EXPECT_NEAR(city.rig.pitch, pitch, 1e-4f);
    EXPECT_NEAR(city.rig.position.x, last.x, 1e-4f);
    EXPECT_NEAR(city.rig.position.z, last.z, 1e-4f);
    for (const Agent& a : city.traffic->agents()) EXPECT_TRUE(city.traffic->shown(a));
    EXPECT_EQ(city.scene.root().find("Walker"), nullptr) << "the body goes with the walker";
}

// A boat under the walker's nose on a bridge is hidden while walking and shown again after.
TEST_F(WalkerTest, BoatsNearTheEyeHideWhileWalking) {
    for (int z = 26; z <= 34; ++z) game->water.insert({30, z});
    Walker& w = walk_on({{30, 30}, {29, 30}, {31, 30}});  // a bridge
    city.boats->put(BoatKind::Barca, {30, 31}, {30, 32}, 0.0f);
    city.boats->put(BoatKind::Yate, {30, 26}, {30, 27}, 0.0f);
    // At the bridge's south rail, looking down the river.
    w.position.z += 0.7f;
    w.yaw = PI;
    city.update(DT);
    ASSERT_EQ(city.boats->boats().size(), 2u);
    EXPECT_FALSE(city.boats->shown(city.boats->boats()[0])) << "about 0.9 from the eye";
    EXPECT_TRUE(city.boats->shown(city.boats->boats()[1]));
    key(SDLK_ESCAPE);
    for (const Boat& b : city.boats->boats()) EXPECT_TRUE(city.boats->shown(b));
}

}  // namespace tevra::world
