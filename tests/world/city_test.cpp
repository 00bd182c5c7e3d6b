/*
 * Runs a game on the fixture's town and checks what the City scene over it shows, plays and logs.
 * Buying, moving and selling through Game must reach the views at once, while finished sites and
 * animations need calls of city.update. Game time and frame time are separate: the manual clock
 * moves contracts, sites and the day, and update moves texts, shakes and the refresh round, so a
 * test that needs both advances the clock first. Director events are emitted by hand. Sounds pile
 * up in the fixture, so tests clear audio.plays just before the act they count.
 */
#include "data/catalog.h"
#include "game/staging.h"
#include "render/gl_context.h"
#include "town_fixture.h"

namespace tevra::world {
namespace {

using CityTest = TownTest;

// Counts the info panel redraws the scene asks of the HUD while it is attached.
struct InfoRedraws : HudLink {
    Interaction& in;
    HudLink* was;
    int n = 0;
    // Takes the place of the current HUD link until the destructor puts the old one back, so this
    // object must not outlive the Interaction it refers to. Redraws are counted here and not
    // passed on to the old link.
    explicit InfoRedraws(Interaction& i) : in(i), was(i.hud) { i.hud = this; }
    ~InfoRedraws() override { in.hud = was; }
    void refresh_info() override { ++n; }
};

TEST_F(CityTest, NewGameBuildsTheWholeScene) {
    for (int x = 0; x < CHUNKS; ++x)
        for (int z = 0; z < CHUNKS; ++z) {
            const render::Node* g = city.chunk(x, z);
            ASSERT_NE(g, nullptr);
            // Both directions are checked: an unlocked chunk must have a grid and a locked one
            // must not, and a sign stands exactly where a chunk can be bought now. A locked chunk
            // that is not for sale yet has neither.
            const bool open = game->unlocked().count({x, z}) > 0;
            EXPECT_EQ(g->find("Grid", false) != nullptr, open);
            EXPECT_EQ(g->find("Sign", false) != nullptr, game->can_buy_chunk({x, z}));
        }
    size_t expected = 0;
    for (const Building& b : game->buildings) {
        const auto& it = catalog::item(b.id);
        if (it.cat != Category::Road && it.cat != Category::Water) ++expected;
    }
    EXPECT_EQ(city.views().size(), expected);
    EXPECT_NEAR(city.rig.position.x, 78.0f, 1e-4);
    EXPECT_NEAR(city.rig.position.z, 62.0f, 1e-4);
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
    // Called by hand because no frame is run after the turn.
    city.update_chunk_signs();
    EXPECT_NEAR(sign->euler().y, city.rig.yaw, 1e-4);
}

TEST_F(CityTest, BuyingAChunkRebuildsEverySign) {
    // Plenty of coins and a high level, so that neither is what refuses the purchase below.
    Staging::coins(*game) = 100'000'000;
    Staging::level(*game) = 99;
    // Stays at -1 when no chunk is for sale, which the assertion after the loops catches. The
    // loops do not stop early, so the last buyable chunk is the one bought.
    Tile target{-1, -1};
    for (int x = 0; x < CHUNKS; ++x)
        for (int z = 0; z < CHUNKS; ++z)
            if (game->can_buy_chunk({x, z})) target = {x, z};
    ASSERT_GE(target.x, 0);
    ASSERT_TRUE(game->buy_chunk(target));
    EXPECT_NE(city.chunk(target.x, target.z)->find("Grid", false), nullptr);
    // The cost is read after the purchase, so a sign that kept its old text fails here whenever
    // buying changes the price.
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
    // Sixty frames make 1 s. After the 0.15 s delay the text is 0.85 s into its 1.8 s life, so it
    // has climbed from y = 2 and begun to fade but still exists. The second loop outlives it, and
    // t must not be read after that.
    for (int i = 0; i < 60; ++i) city.update(1.0f / 60.0f);
    EXPECT_GT(t->position.y, 2.5f);
    EXPECT_LT(t->label->opacity, 1.0f);
    for (int i = 0; i < 60; ++i) city.update(1.0f / 60.0f);  // 2.0 s > 0.15 + 1.8
    EXPECT_EQ(city.scene.root().children().size(), before);
}

TEST_F(CityTest, FinishedConstructionShowsTheBuilding) {
    const Tile t = free_tile();
    const int uid = game->buy("casita", t.x, t.z, 0);
    ASSERT_GT(uid, 0);
    EXPECT_FALSE(city.views().finished(uid));
    // Moves game time to one second past the end of the works. The clock alone does not redraw the
    // view, hence the frames that follow.
    clock.advance(game->get(uid)->built_at - game->now() + 1.0);
    for (int i = 0; i < 20; ++i) city.update(1.0f / 60.0f);  // a round of refreshes and more
    EXPECT_TRUE(city.views().finished(uid));
}

TEST_F(CityTest, NightDimsTheSkyAndLightsTheWindowsAndDayComesBack) {
    Director& director = follow_director();
    const auto at_phase = [&](double phase) {
        // Jumps to the given phase of the next game day, so time never runs backwards between
        // calls. From day 2.3, phase 0.25 gives floor(3.3) + 0.25 = day 3.25, and phase 0.75 after
        // that gives day 4.75.
        clock.set(std::floor(clock.unix_now() / Director::DAY_SECS + 1.0) * Director::DAY_SECS +
                  phase * Director::DAY_SECS);
        city.fx->apply(director.weather(), true);
    };
    at_phase(0.25);
    // A copy, because city.env itself changes when night is applied and the day values are
    // compared again at the end.
    const render::Environment day = city.env;
    const float day_sun = city.sun.energy;
    at_phase(0.75);
    EXPECT_FLOAT_EQ(models.kit().night(), 1.0f);
    EXPECT_LT(city.sun.energy, 0.5f);
    EXPECT_LT(city.env.sky_top.b, day.sky_top.b);
    at_phase(0.25);
    EXPECT_FLOAT_EQ(models.kit().night(), 0.0f);
    EXPECT_FLOAT_EQ(city.sun.energy, day_sun);
    EXPECT_EQ(city.env.sky_top, day.sky_top);
}

TEST_F(CityTest, EventsFocusTheCameraOnTheirBuilding) {
    Director& director = follow_director();
    ASSERT_GT(city.views().size(), 0u);
    const int uid = city.views().uids().front();
    const glm::vec3 at = city.views().view(uid)->position;
    const auto puffs = [&] {
        int n = 0;
        for (const auto& c : city.views().view(uid)->children()) n += c->name == "Puff";
        return n;
    };
    struct Case {
        const char* id;
        bool focuses, puffs, bangs;
    } cases[] = {{"incendio", false, false, false}, {"explosion", true, true, true},
                 {"cobre", true, true, false},      {"placas", true, true, false},
                 {"campamento", true, true, false}, {"robo", false, false, false}};
    for (const auto& c : cases) {
        // Puts the camera goal and the shake back to known values, so that a row cannot pass on
        // what the row before it left behind.
        city.rig.focus({1, 0, 1});
        city.rig.shake(0.0f, 0.0f);
        audio.plays.clear();
        // No frames run between the rows, so puffs of earlier events may still hang on the view;
        // only an increase counts.
        const int puffs_before = puffs();
        director.event_started.emit(c.id, {.id = c.id, .target = uid});
        EXPECT_EQ(glm::distance(city.rig.target_goal(), glm::vec3(at.x, 0, at.z)) < 1e-3, c.focuses)
            << c.id;
        EXPECT_EQ(puffs() > puffs_before, c.puffs) << c.id;
        EXPECT_EQ(plays("quake"), c.bangs ? 1 : 0) << c.id;
        EXPECT_NEAR(city.rig.shake_amplitude(), c.bangs ? 0.35f : 0.0f, 1e-6) << c.id;
    }
    // Damage listed by an event is drawn at once, without waiting for the rotation.
    game->get(uid)->damaged = true;
    director.event_started.emit("incendio", {.id = "incendio", .damaged = {uid}});
    EXPECT_EQ(city.views().view(uid)->state(), BuildingState::Damaged);
    // This event names its building in the squatted list and sets no target, yet the camera must
    // still go there.
    city.rig.focus({1, 0, 1});
    director.event_started.emit("ocupas", {.id = "ocupas", .squatted = {uid}});
    EXPECT_LT(glm::distance(city.rig.target_goal(), glm::vec3(at.x, 0, at.z)), 1e-3);
    // An event about a building without a view only redraws.
    city.rig.focus({1, 0, 1});
    director.event_started.emit("explosion", {.id = "explosion", .target = 99999});
    EXPECT_EQ(city.rig.target_goal(), glm::vec3(1, 0, 1));
}

TEST_F(CityTest, QuakesShakeByTheirStrength) {
    Director& director = follow_director();
    // The amplitude grows by 0.12 per unit of strength between these two points. No frame runs
    // between the quakes, so the second must give 0.39 and not 0.15 + 0.39: shakes do not add up.
    for (auto [strength, amp] : {std::pair{4.0, 0.15f}, std::pair{6.0, 0.39f}}) {
        audio.plays.clear();
        director.quake.emit(strength, {});
        EXPECT_NEAR(city.rig.shake_amplitude(), amp, 1e-5);
        EXPECT_EQ(plays("quake"), 1);
    }
    for (int i = 0; i < 240; ++i) city.update(1.0f / 60.0f);  // 4 s > 3.5 s
    // The offsets must return to zero when the shake ends, or the camera would stay displaced.
    EXPECT_FLOAT_EQ(city.rig.cam.h_offset, 0.0f);
    EXPECT_FLOAT_EQ(city.rig.cam.v_offset, 0.0f);
}

TEST_F(CityTest, QualityLevelsCapTheirScaleToThePixelBudget) {
    // The expected scales follow from a budget of about 2.1 million pixels. 4200 x 2000 is 8.4
    // million, so a scale of 0.5 on each side keeps a quarter of them. 1920 x 1080 is just under
    // the budget and stays at 1.0, while the low level has its own ceiling of 0.6, which gives way
    // to 0.503 at 3840 x 2160.
    struct Case {
        int level, w, h;
        double scale;
        bool shadows, glow;
        int msaa;
        const char* line;
        bool ao = true;  // the occlusion pass: only where it pays for itself
    } cases[] = {{0, 1920, 1080, 0.6, false, false, 0, "Gráficos: baja", false},
                 {1, 1920, 1080, 1.0, true, false, 0, "Gráficos: media"},
                 {2, 1920, 1080, 1.0, true, true, 2, "Gráficos: alta"},
                 {0, 3840, 2160, 0.503, false, false, 0, "Gráficos: baja", false},
                 {2, 3840, 2160, 0.503, true, true, 2, "Gráficos: alta"},
                 {2, 4200, 2000, 0.5, true, true, 2, "Gráficos: alta"}};
    // All rows use the same city, so a lower level must also switch off what a higher one switched
    // on, as in the step from the third row to the fourth.
    for (const auto& c : cases) {
        game->quality = c.level;
        city.apply_quality(c.w, c.h);
        const render::Quality& q = city.viewport.quality;
        EXPECT_NEAR(q.resolution_scale, c.scale, 0.001) << c.level << " " << c.w;
        EXPECT_EQ(q.shadows, c.shadows);
        EXPECT_EQ(city.sun.shadows, c.shadows);
        EXPECT_EQ(q.glow, c.glow);
        EXPECT_EQ(q.msaa, c.msaa);
        EXPECT_EQ(q.ssao, c.ao);
        EXPECT_EQ(log.back(), c.line);
    }
}

// Signs the shortest contract on every building that waits for one and lets it run out.
// Also buys a few more houses by the town's roads first.
std::vector<int> ready_everything(Game& g, ManualClock& clock) {
    Staging::coins(g) = 10'000'000;
    Staging::level(g) = 20;
    // Counts down only when buy returns a uid. It is tested first in the condition below, so
    // buying stops after three houses even though the loops go on.
    int more = 3;
    for (const Tile r : g.linked_roads())
        for (const Tile d : {Tile{1, 0}, Tile{0, 1}, Tile{-2, 0}, Tile{0, -2}})
            if (more > 0 && g.buy_block_reason("casita").allowed() &&
                g.can_place("casita", r.x + d.x, r.z + d.z, 0) &&
                g.buy("casita", r.x + d.x, r.z + d.z, 0) != 0)
                --more;
    clock.advance(86400.0);  // sites finish
    // Only idle buildings can be given a contract here, which is why the sites had to finish
    // first.
    for (const Building& b : g.buildings)
        if (g.state_of(b) == BuildingState::Idle) g.start_contract(b.uid, 0);
    clock.advance(3600.0);
    return g.collectable();
}

TEST_F(CityTest, CollectPaysWithItsSoundAndFloatingTexts) {
    const std::vector<int> ready = ready_everything(*game, clock);
    ASSERT_FALSE(ready.empty());
    int uid = 0;
    // Keeps the last ready building that has a view, as the texts are checked against the view's
    // position. 0 means none was found.
    for (int u : ready)
        if (city.views().has(u)) uid = u;
    ASSERT_NE(uid, 0);
    const long long coins = game->coins();
    audio.plays.clear();
    ASSERT_TRUE(city.collect(uid));
    EXPECT_EQ(plays("coin"), 1);
    EXPECT_EQ(plays("cash"), 0);
    std::vector<const render::Node*> texts;
    // Children are taken in the order of the scene root, and the checks below rely on the coin
    // text coming before the second one.
    for (const auto& n : city.scene.root().children())
        if (n->name == "FloatText") texts.push_back(n.get());
    ASSERT_GE(texts.size(), 1u);
    EXPECT_EQ(texts[0]->label->text, "+" + Game::fmt(game->coins() - coins));
    EXPECT_EQ(texts[0]->label->colour, render::hex("#ffd23f"));
    const glm::vec3 at = city.views().view(uid)->position;
    EXPECT_NEAR(texts[0]->position.x, at.x, 1e-4);
    EXPECT_GT(texts[0]->position.y, 1.5f);
    // The second text is optional. When present it has its own colour and sits 0.9 below the
    // first, so that the two do not overlap.
    if (texts.size() > 1) {
        EXPECT_EQ(texts[1]->label->text.substr(0, 1), "+");
        EXPECT_EQ(texts[1]->label->colour, render::hex("#7fd4ff"));
        EXPECT_NEAR(texts[0]->position.y - texts[1]->position.y, 0.9f, 1e-4);
    }
    // Nothing left to collect there: no sound, no text.
    audio.plays.clear();
    EXPECT_FALSE(city.collect(uid));
    EXPECT_TRUE(audio.plays.empty());
}

TEST_F(CityTest, CollectAllSumsEverythingWithOneSound) {
    const std::vector<int> ready = ready_everything(*game, clock);
    ASSERT_GE(ready.size(), 2u);
    const long long coins = game->coins();
    audio.plays.clear();
    // Attached before the selecting as well as the collecting, so the single redraw expected below
    // covers both, however many buildings pay.
    InfoRedraws info(city.interaction());
    // A selected building that pays nothing still gets its panel redrawn once.
    for (const Building& b : game->buildings)
        if (std::find(ready.begin(), ready.end(), b.uid) == ready.end())
            city.interaction().select(b.uid);
    ASSERT_NE(city.interaction().selected(), 0);
    const CollectedAll got = city.collect_all();
    EXPECT_EQ(got.n, static_cast<int>(ready.size()));
    EXPECT_EQ(got.coins, game->coins() - coins);
    EXPECT_GT(got.xp, 0);
    EXPECT_EQ(plays("cash"), 1);
    EXPECT_EQ(plays("coin"), 0);
    EXPECT_EQ(info.n, 1);
    EXPECT_TRUE(game->collectable().empty());
    // A second press finds nothing: no sound at all.
    audio.plays.clear();
    const CollectedAll none = city.collect_all();
    EXPECT_EQ(none.n, 0);
    EXPECT_EQ(none.coins, 0);
    EXPECT_TRUE(audio.plays.empty());
}

TEST_F(CityTest, ViewsFollowBuyingMovingAndSelling) {
    Staging::coins(*game) = 10'000'000;
    const Tile t = free_tile();
    ASSERT_GE(t.x, 0);
    const int uid = game->buy("casita", t.x, t.z, 0);
    ASSERT_NE(uid, 0);
    // No frame has run since the purchase, so the view must come from the game's own notification.
    ASSERT_TRUE(city.views().has(uid));
    const glm::vec3 before = city.views().view(uid)->position;
    InfoRedraws info(city.interaction());
    city.interaction().select(uid);
    // Moving is a change of the record: the view follows and the info panel is redrawn.
    bool moved = false;
    // A move can be refused, so up to five tiles along x are tried and the first that is accepted
    // ends the loop.
    for (int dx = 1; dx < 6 && !moved; ++dx) moved = game->move_building(uid, t.x + dx, t.z, 0);
    ASSERT_TRUE(moved);
    EXPECT_NE(city.views().view(uid)->position, before);
    EXPECT_GE(info.n, 1);
    ASSERT_TRUE(game->sell(uid));
    EXPECT_FALSE(city.views().has(uid));
    EXPECT_EQ(city.interaction().selected(), 0);
    // Painted tiles get no view.
    const size_t views = city.views().size();
    ASSERT_TRUE(game->place_road(free_tile()));
    EXPECT_EQ(city.views().size(), views);
}

TEST_F(CityTest, TheSceneMakesTheDirectorActiveWhileItLives) {
    Director director(DirectorEnv{*game, clock, nullptr, 5, false, ""});
    {
        // The inner block ends the scene before the director, which has to be alive when the scene
        // lets go of it.
        City other(*game, models);
        other.follow(director);
        EXPECT_TRUE(director.active);
    }
    EXPECT_FALSE(director.active);
}

TEST_F(CityTest, RendersTheStartTown) {
    std::string why;
    auto ctx = render::HeadlessContext::create(&why);
    // Machines that cannot create a GL context skip the test instead of failing it.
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
    // Sky, sea, sand, the batched grounds, roads and each building's model.
    EXPECT_GT(r.stats().draw_calls, 20);
    const render::Image img = target.read();
    ASSERT_FALSE(img.empty());
    // The middle of the picture is land (green), not sky or sea: grass beside the south street.
    const uint8_t* mid = img.at(200, 120);
    EXPECT_GT(mid[1], mid[2]);
}

}  // namespace
}  // namespace tevra::world
