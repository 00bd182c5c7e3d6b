#include "data/catalog.h"
#include "render/gl_context.h"
#include "town_fixture.h"

namespace tevra::world {
namespace {

using CityTest = TownTest;

TEST_F(CityTest, NewGameBuildsTheWholeScene) {
    for (int x = 0; x < CHUNKS; ++x)
        for (int z = 0; z < CHUNKS; ++z) {
            const render::Node* g = city.chunk(x, z);
            ASSERT_NE(g, nullptr);
            const bool open = game->unlocked.count({x, z}) > 0;
            EXPECT_EQ(g->find("Grid", false) != nullptr, open);
            EXPECT_EQ(g->find("Sign", false) != nullptr, game->can_buy_chunk({x, z}));
        }
    size_t expected = 0;
    for (const Building& b : game->buildings) {
        const auto& it = catalog::item(b.id);
        if (it.cat != "road" && it.cat != "water") ++expected;
    }
    EXPECT_EQ(city.views().size(), expected);
    EXPECT_NEAR(city.rig.position.x, 72.0f, 1e-4);
    EXPECT_NEAR(city.rig.position.z, 68.0f, 1e-4);
}

TEST_F(CityTest, SignsShowThePriceAndTurnWithTheCamera) {
    const render::Node* sign = nullptr;
    for (int x = 0; x < CHUNKS && !sign; ++x)
        for (int z = 0; z < CHUNKS && !sign; ++z)
            if (city.chunk(x, z)) sign = city.chunk(x, z)->find("Sign", false);
    ASSERT_NE(sign, nullptr);
    const render::Node* price = sign->find("Price");
    ASSERT_NE(price, nullptr);
    EXPECT_EQ(price->label->text, "EN VENTA\n" + Game::fmt(game->chunk_cost()));
    city.rig.rotate_now(1.0f);
    city.update_chunk_signs();
    EXPECT_NEAR(sign->euler().y, city.rig.yaw, 1e-4);
}

TEST_F(CityTest, BuyingAChunkRebuildsEverySign) {
    game->coins = 100'000'000;
    game->level = 99;
    Tile target{-1, -1};
    for (int x = 0; x < CHUNKS; ++x)
        for (int z = 0; z < CHUNKS; ++z)
            if (game->can_buy_chunk({x, z})) target = {x, z};
    ASSERT_GE(target.x, 0);
    ASSERT_TRUE(game->buy_chunk(target));
    EXPECT_NE(city.chunk(target.x, target.z)->find("Grid", false), nullptr);
    for (int x = 0; x < CHUNKS; ++x)
        for (int z = 0; z < CHUNKS; ++z)
            if (const render::Node* s = city.chunk(x, z)->find("Sign", false)) {
                EXPECT_EQ(s->find("Price")->label->text,
                          "EN VENTA\n" + Game::fmt(game->chunk_cost()));
            }
}

TEST_F(CityTest, FloatingTextRisesFadesAndGoes) {
    const size_t before = city.scene.root().children().size();
    city.float_text({10, 2, 10}, "+50", render::hex("#ffd23f"), 0.15f);
    const render::Node* t = city.scene.root().find("FloatText", false);
    ASSERT_NE(t, nullptr);
    for (int i = 0; i < 60; ++i) city.update(1.0f / 60.0f);
    EXPECT_GT(t->position.y, 2.5f);
    EXPECT_LT(t->label->opacity, 1.0f);
    for (int i = 0; i < 60; ++i) city.update(1.0f / 60.0f);  // 2.0 s > 0.15 + 1.8
    EXPECT_EQ(city.scene.root().children().size(), before);
}

TEST_F(CityTest, FinishedConstructionShowsTheBuilding) {
    const Building* site = nullptr;
    for (const Building& b : game->buildings)
        if (b.ready_at > game->now() && city.views().has(b.uid)) site = &b;
    if (!site) GTEST_SKIP() << "the start town has no site";
    EXPECT_FALSE(city.views().finished(site->uid));
    clock.advance(site->ready_at - game->now() + 1.0);
    for (int i = 0; i < 20; ++i) city.update(1.0f / 60.0f);
    EXPECT_TRUE(city.views().finished(site->uid));
}

TEST_F(CityTest, NightDimsTheSkyAndLightsTheWindowsAndDayComesBack) {
    const render::Environment day = city.env;
    city.apply_daylight(1.0f);
    EXPECT_FLOAT_EQ(models.kit().night(), 1.0f);
    EXPECT_LT(city.sun.energy, 0.5f);
    EXPECT_LT(city.env.sky_top.b, day.sky_top.b);
    city.apply_daylight(0.0f);
    EXPECT_FLOAT_EQ(models.kit().night(), 0.0f);
    EXPECT_FLOAT_EQ(city.sun.energy, 1.25f);
    EXPECT_EQ(city.env.sky_top, day.sky_top);
}

TEST_F(CityTest, EventsFocusTheCameraOnTheirBuilding) {
    Director director(DirectorEnv{*game, clock, nullptr, 5, false, ""});
    city.follow(director);
    ASSERT_GT(city.views().size(), 0u);
    const int uid = game->buildings.begin()->uid;
    const glm::vec3 at = city.views().view(uid)->position;
    struct Case {
        const char* id;
        bool focuses;
    } cases[] = {{"fuego", false}, {"explosion", true}, {"cobre", true}};
    for (const auto& c : cases) {
        city.rig.focus({1, 0, 1});
        director.event_started.emit(c.id, {{"target", uid}, {"damaged", {uid}}});
        EXPECT_EQ(glm::distance(city.rig.target_goal(), glm::vec3(at.x, 0, at.z)) < 1e-3, c.focuses)
            << c.id;
        EXPECT_TRUE(city.views().has(uid));
    }
    city.rig.focus({1, 0, 1});
    director.event_started.emit("okupas", {{"squatted", {uid}}});
    EXPECT_LT(glm::distance(city.rig.target_goal(), glm::vec3(at.x, 0, at.z)), 1e-3);
    // An event about a building without a view only redraws.
    city.rig.focus({1, 0, 1});
    director.event_started.emit("explosion", {{"target", 99999}});
    EXPECT_EQ(city.rig.target_goal(), glm::vec3(1, 0, 1));
}

TEST_F(CityTest, QuakesShakeByTheirStrength) {
    Director director(DirectorEnv{*game, clock, nullptr, 5, false, ""});
    city.follow(director);
    for (auto [strength, amp] : {std::pair{4.0, 0.15f}, std::pair{6.0, 0.39f}}) {
        director.quake.emit(strength, {});
        EXPECT_NEAR(city.rig.shake_amplitude(), amp, 1e-5);
    }
    for (int i = 0; i < 240; ++i) city.update(1.0f / 60.0f);  // 4 s > 3.5 s
    EXPECT_FLOAT_EQ(city.rig.cam.h_offset, 0.0f);
    EXPECT_FLOAT_EQ(city.rig.cam.v_offset, 0.0f);
}

TEST_F(CityTest, QualityLogsItsLevel) {
    game->quality = 2;
    city.apply_quality(3840, 2160);
    EXPECT_NEAR(city.viewport.quality.resolution_scale, 0.503, 0.001);
    EXPECT_EQ(log.back(), "Gráficos: alta");
}

TEST_F(CityTest, RendersTheStartTown) {
    std::string why;
    auto ctx = render::HeadlessContext::create(&why);
    if (!ctx) GTEST_SKIP() << why;
    render::Renderer r;
    ASSERT_TRUE(r.init(&why)) << why;
    // Its own scene, made after the context: the view's GL buffers must die before it.
    City town(*game, models);
    render::RenderTarget target;
    ASSERT_TRUE(target.create(320, 180));
    town.update(1.0f / 60.0f);
    town.render(r, target.output());
    EXPECT_TRUE(r.shader_error().empty()) << r.shader_error();
    EXPECT_GT(r.stats().draw_calls, 40);
    const render::Image img = target.read();
    ASSERT_FALSE(img.empty());
    // The middle of the picture is land (green), not sky or sea.
    const uint8_t* mid = img.at(160, 120);
    EXPECT_GT(mid[1], mid[2]);
}

}  // namespace
}  // namespace tevra::world
