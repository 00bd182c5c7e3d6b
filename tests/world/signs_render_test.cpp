// The signs over buildings as the player sees them: a building's coin, "!", tag and countdown
// never overlap on screen, at the default camera and at the steepest pitch; a land sale sign
// carries its price on its white board.
#include "game/staging.h"
#include "scene_render_fixture.h"

namespace tevra::world {
namespace {

class SignsRenderTest : public SceneRenderTest {
  protected:
    static constexpr int W = 1280, H = 720;

    // Houses on the start town's main street, fronts to it, each in a state that shows
    // several signs at once.
    std::vector<int> signed_houses() {
        Staging::coins(*game) = 1'000'000'000;
        Staging::level(*game) = 99;
        const int evicted = game->buy("casita", 38, 35, 2);
        const int expired = game->buy("casita", 40, 35, 2);
        const int ready = game->buy("casita", 28, 35, 2);
        clock.advance(300.0);
        EXPECT_TRUE(game->start_contract(expired, 0));
        clock.advance(500.0);
        EXPECT_TRUE(game->start_contract(ready, 0));
        clock.advance(200.0);
        EXPECT_TRUE(game->squat(evicted));
        EXPECT_TRUE(game->start_eviction(evicted, "desokupa"));
        game->show_timers = true;
        city.views().refresh_all(true);
        return {evicted, expired, ready};
    }

    // Drawn rectangle of each shown sign of a view: the pixels that change when only that
    // sign is shown, against none of them. The other buildings are hidden: where their signs
    // overlap this one's, the lower rank gives way, which is not what this measures.
    std::vector<std::pair<std::string, PixelBox>> sign_boxes(BuildingView& v) {
        std::vector<BuildingView*> others;
        for (const int uid : city.views().uids())
            if (BuildingView* o = city.views().get(uid); o != &v && o->visible) {
                o->visible = false;
                others.push_back(o);
            }
        render::Node* const signs[] = {v.coin, v.alert, v.tag, v.timer};
        bool shown[4];
        for (int i = 0; i < 4; ++i) shown[i] = signs[i]->visible;
        for (render::Node* s : signs) s->visible = false;
        // The coin's shadow on the roof is not part of its sign.
        const bool shadows = city.sun.shadows;
        city.sun.shadows = false;
        const render::Image none = shoot(W, H);
        std::vector<std::pair<std::string, PixelBox>> out;
        for (int i = 0; i < 4; ++i) {
            if (!shown[i]) continue;
            signs[i]->visible = true;
            out.emplace_back(signs[i]->name, changed(none, shoot(W, H)));
            signs[i]->visible = false;
        }
        for (int i = 0; i < 4; ++i) signs[i]->visible = shown[i];
        for (BuildingView* o : others) o->visible = true;
        city.sun.shadows = shadows;
        return out;
    }
};

TEST_F(SignsRenderTest, ABuildingsSignsNeverOverlapAtTheDefaultOrTheSteepestPitch) {
    const std::vector<int> uids = signed_houses();
    for (const float distance : {46.0f, CameraRig::MAX_DIST}) {
        for (const int uid : uids) {
            BuildingView& v = *city.views().get(uid);
            look(v.position, distance);
            const auto boxes = sign_boxes(v);
            ASSERT_GE(boxes.size(), 2u) << ::testing::PrintToString(v.state());
            for (size_t i = 0; i < boxes.size(); ++i) {
                EXPECT_FALSE(boxes[i].second.empty()) << boxes[i].first;
                for (size_t j = i + 1; j < boxes.size(); ++j)
                    EXPECT_FALSE(boxes[i].second.overlaps(boxes[j].second))
                        << ::testing::PrintToString(v.state()) << " at distance " << distance
                        << ": " << boxes[i].first << " rows " << boxes[i].second.y0 << "-"
                        << boxes[i].second.y1 << ", " << boxes[j].first << " rows "
                        << boxes[j].second.y0 << "-" << boxes[j].second.y1;
            }
        }
    }
}

TEST_F(SignsRenderTest, ALandSaleSignHoldsItsPriceOnItsBoard) {
    render::Node* sign = nullptr;
    glm::vec3 at(0.0f);
    for (int x = 0; x < CHUNKS && !sign; ++x)
        for (int z = 0; z < CHUNKS && !sign; ++z)
            if (const render::Node* c = city.chunk(x, z)) {
                // The scene hands its grounds out read-only; only what is drawn changes here.
                sign = const_cast<render::Node*>(c->find("Sign", false));
                at = c->position;
            }
    ASSERT_NE(sign, nullptr);
    render::Node* price = sign->find("Price");
    ASSERT_NE(price, nullptr);
    city.sun.shadows = false;
    city.env.ssao = false;
    look(at, 46.0f);
    const render::Image all = shoot(W, H);
    price->visible = false;
    const render::Image bare = shoot(W, H);
    sign->visible = false;
    const render::Image none = shoot(W, H);
    const PixelBox board = changed(none, bare), text = changed(bare, all);
    ASSERT_FALSE(board.empty());
    ASSERT_FALSE(text.empty());
    // The letters stand on the board, not out in the air beside it.
    EXPECT_GE(text.x0, board.x0);
    EXPECT_LE(text.x1, board.x1);
    EXPECT_GE(text.y0, board.y0);
    EXPECT_LE(text.y1, board.y1);
}

TEST_F(SignsRenderTest, FloatingTextsNeverOverlapTheBuildingsOwnAlert) {
    Staging::coins(*game) = 1'000'000;
    const int uid = game->buy("casita", 28, 35, 2);
    clock.advance(300.0);
    ASSERT_TRUE(game->start_contract(uid, 0));
    clock.advance(200.0);
    city.views().refresh_all(true);
    BuildingView& v = *city.views().get(uid);
    look(v.position, 46.0f);
    ASSERT_TRUE(city.collect(uid));
    city.views().refresh(uid, true);
    ASSERT_TRUE(v.alert->visible) << "idle again after the collect";
    std::vector<render::Node*> texts;
    for (const auto& n : city.scene.root().children())
        if (n->name == "FloatText") texts.push_back(n.get());
    ASSERT_EQ(texts.size(), 2u);  // coins and experience
    // Through the rise, at the start (on the "!") and on the way up.
    float t = 0.0f;
    for (const float secs : {0.05f, 0.3f, 0.6f, 1.0f}) {
        city.update(secs - t);
        t = secs;
        const render::Image all = shoot(W, H);
        v.alert->visible = false;
        const render::Image no_alert = shoot(W, H);
        for (render::Node* t : texts) t->visible = false;
        const render::Image bare = shoot(W, H);
        for (render::Node* t : texts) t->visible = true;
        v.alert->visible = true;
        const PixelBox alert = changed(no_alert, all), rising = changed(bare, no_alert);
        ASSERT_FALSE(rising.empty()) << secs;
        EXPECT_FALSE(alert.overlaps(rising))
            << "at " << secs << " s: \"!\" rows " << alert.y0 << "-" << alert.y1 << ", texts rows "
            << rising.y0 << "-" << rising.y1;
    }
}

TEST_F(SignsRenderTest, OnFootOnlyTheSignsOfTheStreetAroundShow) {
    Staging::coins(*game) = 1'000'000'000;
    Staging::level(*game) = 99;
    // Idle houses on the main street, one a few steps ahead of the walker, one far down it.
    const int near = game->buy("casita", 28, 35, 2), far = game->buy("casita", 40, 35, 2);
    clock.advance(300.0);
    city.views().refresh_all(true);
    look({48.0f, 0.0f, 69.0f}, 46.0f);
    ASSERT_TRUE(city.interaction().start_walk());
    Walker& w = *city.interaction().walker();
    w.position = {49.0f, 0.05f, 69.0f};  // on the street, facing east along it
    w.yaw = -glm::half_pi<float>();
    w.pitch = 0.0f;
    city.update(1.0f / 60.0f);
    for (const auto& [uid, shows] : {std::pair{near, true}, std::pair{far, false}}) {
        BuildingView& v = *city.views().get(uid);
        ASSERT_TRUE(v.alert->visible);
        const render::Camera& eye = city.camera();
        const glm::vec4 c =
            eye.projection(static_cast<float>(W) / H) * eye.view() * v.alert->world_transform()[3];
        ASSERT_TRUE(c.w > 0.0f && std::abs(c.x / c.w) < 1.0f && std::abs(c.y / c.w) < 1.0f)
            << "in the walker's view";
        const render::Image with = shoot(W, H);
        v.alert->visible = false;
        const render::Image without = shoot(W, H);
        v.alert->visible = true;
        EXPECT_EQ(!changed(without, with).empty(), shows)
            << glm::distance(glm::vec3(v.position), w.position) << " units away";
    }
}

}  // namespace
}  // namespace tevra::world
