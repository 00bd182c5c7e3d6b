// The weather as drawn: night darkens the sea and the beach with the land, snow shows over
// the town, and lightning lights it up.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "support/game_fixture.h"
#include "support/render_fixture.h"
#include "world/city.h"

namespace tevra::world {
namespace {

constexpr int W = 480, H = 270;

// The brightest channel: a saturated blue glows at night though its luminance is low.
float value(const uint8_t* p) {
    return std::max({p[0], p[1], p[2]});
}

class WeatherPictureTest : public render::RenderTest {
  protected:
    void SetUp() override {
        ASSERT_TRUE(target.create(W, H));
        director.emplace(DirectorEnv{*game, clock, nullptr, 5, false, ""});
        city.follow(*director);
    }

    testing::TempDir dir;
    ManualClock clock{1'700'000'400.0};  // the start of a game day
    testing::RecordingAudio audio;
    std::unique_ptr<Game> game =
        std::make_unique<Game>(GameEnv{clock, audio, dir.path(), {}, 42, {}});
    models::ModelLibrary models;
    std::optional<Director> director;  // before the scene: the scene must die first
    City city{*game, models};
    render::RenderTarget target;

    // The scene at this phase of the day in this weather, after a second of frames.
    render::Image shoot(double phase, WeatherId weather) {
        clock.set(1'700'000'400.0 + phase * Director::DAY_SECS);
        city.fx->apply(weather, true);
        for (int i = 0; i < 30; ++i) city.update(1.0f / 30.0f);
        return draw();
    }
    render::Image draw() {
        city.render(r(), target.output());
        return target.read();
    }
    // Median value of a 7 x 7 patch around where a world point is drawn.
    float at(const render::Image& img, const glm::vec3& world) const {
        const render::Camera& cam = city.rig.cam;
        const glm::vec4 c =
            cam.projection(static_cast<float>(W) / H) * cam.view() * glm::vec4(world, 1.0f);
        const int px = static_cast<int>((c.x / c.w * 0.5f + 0.5f) * W);
        const int py = static_cast<int>((0.5f - c.y / c.w * 0.5f) * H);
        std::vector<float> l;
        for (int y = std::max(0, py - 3); y <= std::min(H - 1, py + 3); ++y)
            for (int x = std::max(0, px - 3); x <= std::min(W - 1, px + 3); ++x)
                l.push_back(value(img.at(x, y)));
        std::nth_element(l.begin(), l.begin() + l.size() / 2, l.end());
        return l.empty() ? -1.0f : l[l.size() / 2];
    }
    static float mean(const render::Image& img) {
        double sum = 0.0;
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x) sum += render::luminance(img, x, y);
        return static_cast<float>(sum / (static_cast<double>(img.width) * img.height));
    }
};

TEST_F(WeatherPictureTest, NightDarkensTheSeaAndTheBeachWithTheLand) {
    city.rig.focus({20.0f, 0.0f, 120.0f}, 60.0f);
    city.rig.snap();
    const glm::vec3 sea{-25.0f, -0.7f, 110.0f}, land{45.0f, 0.0f, 105.0f};
    const glm::vec3 sand{-4.0f, -0.06f, 118.0f};
    const render::Image day = shoot(0.25, WeatherId::Sun), night = shoot(0.75, WeatherId::Sun);
    struct Case {
        const char* what;
        glm::vec3 p;
    } cases[] = {{"sea", sea}, {"land", land}, {"sand", sand}};
    for (const Case& c : cases) {
        EXPECT_GT(at(day, c.p), 100.0f) << c.what;
        EXPECT_LT(at(night, c.p), at(day, c.p) * 0.3f) << c.what;
    }
    // The sea must not glow blue beside the dark land (its turquoise once did).
    EXPECT_LE(at(night, sea), at(night, land) * 1.25f);
}

TEST_F(WeatherPictureTest, SnowFallsOverTheTown) {
    const render::Image snowing = shoot(0.25, WeatherId::Snow);
    city.scene.root().find("Snow", false)->visible = false;
    const render::Image bare = draw();
    // Flakes are soft white dots: count the pixels they make clearly lighter.
    int flaked = 0;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            flaked += render::luminance(snowing, x, y) > render::luminance(bare, x, y) + 25.0f;
    EXPECT_GT(flaked, W * H / 400);
}

TEST_F(WeatherPictureTest, SnowSettlesOnTheGroundOverMinutesAndThawsAfter) {
    city.rig.focus({72.0f, 0.0f, 72.0f}, 40.0f);
    city.rig.snap();
    const glm::vec3 grass{80.0f, 0.0f, 80.0f};
    // How far from grey a patch is: grass is strongly green, snow nearly white.
    const auto tint = [&](const render::Image& img) {
        const render::Camera& cam = city.rig.cam;
        const glm::vec4 c =
            cam.projection(static_cast<float>(W) / H) * cam.view() * glm::vec4(grass, 1.0f);
        const uint8_t* p = img.at(static_cast<int>((c.x / c.w * 0.5f + 0.5f) * W),
                                  static_cast<int>((0.5f - c.y / c.w * 0.5f) * H));
        const float hi = std::max({p[0], p[1], p[2]}), lo = std::min({p[0], p[1], p[2]});
        return (hi - lo) / std::max(1.0f, hi);
    };
    render::Node& flakes = *city.scene.root().find("Snow", false);
    const auto settled = [&](float secs) {
        for (float t = 0.0f; t < secs; t += 1.0f) city.update(1.0f);
        flakes.visible = false;  // the cover, not the falling flakes
        return tint(draw());
    };
    const float bare = tint(shoot(0.25, WeatherId::Snow));
    EXPECT_GT(bare, 0.35f) << "fresh snow has not settled yet";
    const float minute = settled(60.0f);
    const float white = settled(150.0f);
    EXPECT_LT(white, 0.2f) << "a few minutes of snow whiten the grass";
    EXPECT_LT(minute, bare);
    EXPECT_GT(minute, white);
    city.fx->apply(WeatherId::Sun, false);
    EXPECT_GT(settled(200.0f), 0.35f) << "the snow thaws once it stops";
}

TEST_F(WeatherPictureTest, DuskLightsTheGrassWarmerThanNoon) {
    city.rig.focus({72.0f, 0.0f, 72.0f}, 46.0f);
    city.rig.snap();
    const glm::vec3 grass{64.0f, 0.0f, 84.0f};
    // Red over green of the lit grass: the low orange sun raises it, a grey dusk lowers it.
    const auto warmth = [&](const render::Image& img) {
        const render::Camera& cam = city.rig.cam;
        const glm::vec4 c =
            cam.projection(static_cast<float>(W) / H) * cam.view() * glm::vec4(grass, 1.0f);
        const int px = static_cast<int>((c.x / c.w * 0.5f + 0.5f) * W);
        const int py = static_cast<int>((0.5f - c.y / c.w * 0.5f) * H);
        float r = 0.0f, g = 0.0f;
        for (int y = py - 3; y <= py + 3; ++y)
            for (int x = px - 3; x <= px + 3; ++x) {
                r += img.at(x, y)[0];
                g += img.at(x, y)[1];
            }
        return r / std::max(1.0f, g);
    };
    const float noon = warmth(shoot(0.25, WeatherId::Sun));
    const float dusk = warmth(shoot(0.54, WeatherId::Sun));  // just after sunset, daylight 0.5
    EXPECT_GT(dusk, noon + 0.04f) << "noon " << noon << ", dusk " << dusk;
}

TEST_F(WeatherPictureTest, LightningLightsUpTheStorm) {
    const float dark = mean(shoot(0.25, WeatherId::Storm));
    for (int i = 0; i < 60 * 20; ++i) {
        city.update(1.0f / 60.0f);
        if (city.sun.energy == Lightning::BRIGHT) break;
    }
    ASSERT_FLOAT_EQ(city.sun.energy, Lightning::BRIGHT);
    EXPECT_GT(mean(draw()), dark * 1.4f);
}

}  // namespace
}  // namespace tevra::world
