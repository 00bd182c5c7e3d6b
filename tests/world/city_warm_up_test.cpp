// The warm-up behind the loading cover: every model built and drawn once, then rain, snow and
// the lit windows, in slices that let frames through; the scene keeps working meanwhile.
#include <epoxy/gl.h>

#include <regex>

#include "core/format.h"
#include "data/catalog.h"
#include "game/staging.h"
#include "render/gl_context.h"
#include "render/mesh.h"
#include "town_fixture.h"

namespace tevra::world {
namespace {

class WarmUpTest : public TownTest {
  protected:
    // What the scene asked of the weather effects.
    struct Fx : WeatherEffects {
        std::vector<std::pair<WeatherId, bool>> applied;
        int resent = 0;
        void apply(WeatherId id, bool instant) override { applied.emplace_back(id, instant); }
        void resend_night() override { ++resent; }
    } fx;
    int done = 0;
    Connection on_done = city.warm_up_done.connect([this] { ++done; });

    void SetUp() override {
        clock.set(1'700'000'400.0 + 300.0);  // noon of a game day: no lit windows
        city.fx = &fx;
        follow_director();
    }
    // Frames until the warm-up ends (at most `limit`).
    int run(int limit = 500) {
        int frames = 0;
        while (!city.warmed && frames < limit) {
            city.update(1.0f / 60.0f);
            ++frames;
        }
        return frames;
    }
};

TEST_F(WarmUpTest, BuildsEveryModelBehindTheCoverAndAnnouncesTheEndOnce) {
    EXPECT_TRUE(city.covered());
    city.start_warm_up();
    EXPECT_EQ(log.back(), "Precarga: empieza");
    EXPECT_EQ(city.cover_status(), "Cargando...");
    const int frames = run();
    ASSERT_TRUE(city.warmed);
    EXPECT_FALSE(city.covered());
    EXPECT_EQ(done, 1);
    // A slice per row of eight catalogue items, then a frame each for the models, rain (one
    // for the first drops to fall, one drawn), snow likewise, the lit windows, the holder's
    // removal and the uncovering: a count that does not grow with the city.
    const int rows = static_cast<int>(catalog::ITEMS().size() / 8);
    EXPECT_GE(frames, rows + 8);
    EXPECT_LE(frames, rows + 10);
    for (const catalog::Item& it : catalog::ITEMS())
        if (it.cat != Category::Road && it.cat != Category::Water) {
            EXPECT_TRUE(models.is_built(it.id)) << it.id;
        }
    for (int phase = 1; phase <= 5; ++phase) EXPECT_TRUE(models.is_built("sagrada_familia", phase));
    EXPECT_EQ(city.scene.root().find("WarmUp", false), nullptr);
    EXPECT_TRUE(std::regex_match(
        log.back(),
        std::regex(R"(Precarga: \d+ ms \(generar \d+, dibujar modelos \d+, clima \d+\))")));
    // Rain and snow at once, then the director's weather back; the night factor is resent.
    const std::vector<std::pair<WeatherId, bool>> weathers{
        {WeatherId::Rain, true}, {WeatherId::Snow, true}, {director->weather(), true}};
    EXPECT_EQ(fx.applied, weathers);
    EXPECT_EQ(fx.resent, 1);
    EXPECT_FLOAT_EQ(models.kit().night(), static_cast<float>(director->night()));
    EXPECT_FLOAT_EQ(models.kit().night(), 0.0f);
    // Later frames and a second start change nothing.
    city.start_warm_up();
    run(30);
    EXPECT_EQ(done, 1);
}

TEST_F(WarmUpTest, StatusCountsUpAndTheModelsAreDrawnOnceInFrontOfTheCamera) {
    city.start_warm_up();
    std::vector<std::string> seen;
    bool holder_full = false;
    while (!city.warmed) {
        city.update(1.0f / 60.0f);
        if (city.warmed) break;
        if (seen.empty() || seen.back() != city.cover_status()) seen.push_back(city.cover_status());
        if (const render::Node* h = city.scene.root().find("WarmUp", false)) {
            const glm::vec3 ahead = city.rig.cam.position + city.rig.cam.forward() * 12.0f;
            EXPECT_LT(glm::distance(h->position, ahead), 1e-3f);
            holder_full = holder_full || !h->children().empty();
        }
    }
    EXPECT_TRUE(holder_full);
    ASSERT_GE(seen.size(), 3u);
    // The first row's last item that has a model: index i of n items reads i x 70 / n.
    const auto& items = catalog::ITEMS();
    size_t first = 7;
    while (items[first].cat == Category::Road || items[first].cat == Category::Water) first += 8;
    EXPECT_EQ(seen.front(), strf("Cargando... %d %%", static_cast<int>(first * 70 / items.size())));
    EXPECT_EQ(seen.back(), "Cargando... 80 %");
    EXPECT_FLOAT_EQ(city.cover_progress(), 1.0f);
}

// Behind the cover the city is not drawn; every model still reaches the GPU, its surfaces and
// its shadow shape, before the cover goes.
TEST_F(WarmUpTest, ReadiesEveryModelWithoutDrawingTheCoveredCity) {
    std::string why;
    auto ctx = render::HeadlessContext::create(&why);
    if (!ctx) GTEST_SKIP() << why;
    render::Renderer r;
    ASSERT_TRUE(r.init(&why)) << why;
    game->quality = 1;  // with shadows
    models::ModelLibrary own;
    City town(*game, own);
    render::RenderTarget target;
    ASSERT_TRUE(target.create(320, 180));
    glBindFramebuffer(GL_FRAMEBUFFER, target.output().fbo);
    glClearColor(1.0f, 0.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    const auto mid_is_magenta = [&] {
        const render::Image img = target.read();
        const uint8_t* p = img.at(160, 120);
        return p[0] == 255 && p[1] == 0 && p[2] == 255;
    };
    town.start_warm_up();
    int frames = 0;
    while (!town.warmed && frames++ < 500) {
        town.render(r, target.output());
        EXPECT_TRUE(mid_is_magenta()) << frames;
        town.update(1.0f / 60.0f);
    }
    ASSERT_TRUE(town.warmed);
    EXPECT_TRUE(r.shader_error().empty()) << r.shader_error();
    for (const catalog::Item& it : catalog::ITEMS()) {
        if (it.cat == Category::Road || it.cat == Category::Water) continue;
        const render::NodePtr copy = own.build(it.id);
        const render::Node* mesh = copy->find("Mesh", false);
        if (!mesh || !mesh->mesh) continue;  // labels only
        for (const render::Surface& sf : mesh->mesh->surfaces) EXPECT_TRUE(sf.gpu) << it.id;
        EXPECT_TRUE(mesh->mesh->shadow) << it.id;
    }
    town.render(r, target.output());
    EXPECT_FALSE(mid_is_magenta());
}

TEST_F(WarmUpTest, NotificationsDuringTheWarmUpAreHandledAtOnce) {
    Staging::coins(*game) = 1'000'000;
    city.start_warm_up();
    for (int i = 0; i < 5; ++i) city.update(1.0f / 60.0f);
    ASSERT_FALSE(city.warmed);
    const Tile t = free_tile();
    const int uid = game->buy("casita", t.x, t.z, 0);
    ASSERT_NE(uid, 0);
    EXPECT_TRUE(city.views().has(uid));
    run();
    EXPECT_TRUE(city.views().has(uid));
    EXPECT_EQ(done, 1);
}

TEST_F(WarmUpTest, TheAutoScalerWaitsForTheWarmUp) {
    game->quality = 2;
    city.apply_quality(1920, 1080);
    // Slow frames while covered count for nothing.
    for (int i = 0; i < 10; ++i) city.update(1.0f);
    EXPECT_DOUBLE_EQ(city.scaler().factor(), 1.0);
    city.start_warm_up();
    run();
    log.clear();
    for (int i = 0; i < 5; ++i) city.update(1.0f);  // two 2-second windows at 1 FPS
    EXPECT_NEAR(city.scaler().factor(), 0.9, 1e-9);
    EXPECT_NEAR(city.viewport.quality.resolution_scale, 0.9f, 1e-6);
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), "Resolución 3D: 90 % (1 FPS)");
}

}  // namespace
}  // namespace tevra::world
