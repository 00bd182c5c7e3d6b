/*
 * Checks how building views follow the game through construction, upgrades, events and signs, and
 * how the refresh work is shared out over frames. Time moves in two separate ways: wait() only
 * advances the game's clock, while frames() runs the scene's animations and particles. A view
 * catches up with the clock when it is refreshed, either by hand or in rotation, whereas changes
 * that the game announces reach it at once through the fixture's connections. Most tests therefore
 * act on the game, let time pass, refresh and then look at the view's nodes.
 */
#include <algorithm>

#include "game/staging.h"
#include "render/particles.h"
#include "views_fixture.h"

namespace tevra::world {
namespace {

bool has_puff(const BuildingView& v) {
    return v.find("Puff", false) != nullptr;
}

// The works end by the clock alone, with no announcement, so the refresh is what discovers the
// change from building to idle. That path brings the pop, the dust and the log line; the forced
// path in the next test brings no pop or dust.
TEST_F(ViewsTest, SiteEndsWithAPopAndDustOnARotationRefresh) {
    const int uid = north("casita");
    BuildingView& v = *view(uid);
    ASSERT_NE(v.site, nullptr);
    EXPECT_FALSE(v.model->visible);
    // One second more than the 8 s of works. The site stays up until the refresh below.
    wait(9.0);
    views->refresh(uid);
    EXPECT_EQ(v.site, nullptr);
    EXPECT_TRUE(v.model->visible);
    EXPECT_TRUE(v.popping());
    // The pop starts with the model squashed to 0.85 of its height, already set when refresh
    // returns and before any frame has run.
    EXPECT_FLOAT_EQ(v.model->scale.y, 0.85f);
    EXPECT_TRUE(has_puff(v));
    EXPECT_NE(std::find(log.begin(), log.end(), strf("Estado #%d casita: building -> idle", uid)),
              log.end());
    frames(150);  // 2.5 s: the pop settles, the dust is gone
    EXPECT_FALSE(v.popping());
    EXPECT_FLOAT_EQ(v.model->scale.y, 1.0f);
    EXPECT_FALSE(has_puff(v));
}

// speed_up announces the change, and the fixture answers with place(). The view is therefore up to
// date when the call returns and the test needs no refresh.
TEST_F(ViewsTest, SiteEndedBySpeedUpGoesWithoutAPop) {
    const int uid = north("casita");
    ASSERT_TRUE(game->speed_up(uid));  // building_changed: a forced refresh
    BuildingView& v = *view(uid);
    EXPECT_EQ(v.site, nullptr);
    EXPECT_TRUE(v.model->visible);
    EXPECT_FALSE(v.popping());
    EXPECT_FALSE(has_puff(v));
}

TEST_F(ViewsTest, InstantItemsNeverShowASite) {
    const int uid = north("arbol");
    EXPECT_EQ(view(uid)->site, nullptr);
    EXPECT_TRUE(view(uid)->model->visible);
}

// A working contract also runs against the clock, but only the Building state may put up a site.
// The loop checks that for each building with a view and looks closer at the houses.
TEST_F(ViewsTest, StartTownHouseRunningItsFirstContractIsNoSite) {
    game->new_game();
    // The views made by the fixture belong to the buildings before new_game, so they are made
    // again, together with their connections.
    make_views();
    ASSERT_GT(views->size(), 0u);
    for (const Building& b : game->buildings) {
        const BuildingView* v = view(b.uid);
        if (!v) continue;
        EXPECT_EQ(v->site != nullptr, game->state_of(b) == BuildingState::Building) << b.id;
        if (b.id == "casita") {
            EXPECT_EQ(game->state_of(b), BuildingState::Working);
            EXPECT_EQ(v->site, nullptr);
            EXPECT_TRUE(v->model->visible);
        }
    }
}

TEST_F(ViewsTest, TapsHitTheSiteThenTheBuilding) {
    const int uid = north("casita");
    const glm::vec3 at = view(uid)->position;
    // Casts a ray straight down from 30 above the building. 0 stands for no hit and cannot be
    // mistaken for a building, since buy() gives 0 when it fails.
    const auto tag = [&] {
        auto hit = scene.raycast(at + glm::vec3(0, 30, 0), {0, -1, 0});
        return hit ? hit->tag : 0;
    };
    EXPECT_EQ(tag(), uid);
    EXPECT_EQ(view(uid)->site->pick->tag, uid);
    wait(9.0);
    views->refresh(uid);
    // The same ray must find the same uid once the site is gone, so the pick box has to pass from
    // the site to the model.
    EXPECT_EQ(tag(), uid);
    ASSERT_TRUE(view(uid)->model->pick);
    // The box is stored as half extents, hence the doubling: it must be as tall as the building.
    EXPECT_NEAR(view(uid)->model->pick->half_extents.y * 2.0f, view(uid)->height, 1e-4);
}

TEST_F(ViewsTest, CoreGrowsWithTheWorks) {
    const int uid = north("casita");  // 8 s of works
    BuildingView& v = *view(uid);
    const render::Node* core = v.site->find("Core", false);
    ASSERT_NE(core, nullptr);
    // The core's height is the finished share of the works times the building's height, capped at
    // 4. At the start the share is 0, but 0.05 is used as a floor. It is not an offset: at 4 of 8
    // s the share below is exactly 0.5.
    EXPECT_FLOAT_EQ(core->scale.y, 0.05f * std::min(v.height, 4.0f));
    wait(4.0);
    views->refresh(uid);
    EXPECT_NEAR(core->scale.y, 0.5f * std::min(v.height, 4.0f), 1e-4);
    EXPECT_FLOAT_EQ(core->position.y, 0.12f);
    // An upgrade's works last half the construction per level, at least 10 s.
    wait(10.0);
    // Half of the 8 s construction would be 4 s, so the 10 s minimum applies and the 5 s waited
    // below are again half of the works.
    ASSERT_TRUE(game->upgrade(uid));
    ASSERT_EQ(v.up_shown(), 1);
    ASSERT_NE(v.site, nullptr);
    wait(5.0);
    views->refresh(uid);
    // The core is searched for again because the upgrade has a site of its own; the earlier
    // pointer belongs to the finished one.
    EXPECT_NEAR(v.site->find("Core", false)->scale.y, 0.5f * std::min(v.height, 4.0f), 1e-4);
}

// The mask has one bit per neighbouring wall: 1 for the one at x + 1 and 8 for the one at z - 1.
// With both the mask is 9, and taking the first away leaves 8.
TEST_F(ViewsTest, WallsTakeTheShapeOfTheirNeighbours) {
    const Tile a{30, STREET_Z - 3};
    ASSERT_TRUE(game->place_wall(a));
    const int uid = game->building_at(a);
    BuildingView& v = *view(uid);
    EXPECT_EQ(v.mask_shown(), 0);
    ASSERT_TRUE(game->place_wall({a.x + 1, a.z}));
    ASSERT_TRUE(game->place_wall({a.x, a.z - 1}));
    // Kept only to compare addresses and not to be read through, as the refresh replaces the model
    // when the mask changes.
    const render::Node* before = v.model;
    views->refresh(uid);  // not forced: the next refresh in rotation
    EXPECT_EQ(v.mask_shown(), 1 | 8);
    EXPECT_NE(v.model, before);
    // The shape comes from choosing another model for the mask, so the node itself stays unturned.
    EXPECT_FLOAT_EQ(v.model->euler().y, 0.0f);
    ASSERT_TRUE(game->remove_wall({a.x + 1, a.z}));
    views->refresh(uid);
    EXPECT_EQ(v.mask_shown(), 8);
}

TEST_F(ViewsTest, UpgradedModelIsRebuiltAndTurnedLikeTheBuilding) {
    const int uid = game->buy("casita", 31, STREET_Z - 2, 1);
    wait(10.0);
    BuildingView& v = *view(uid);
    // One step of building rotation is a quarter turn in the negative direction about y. The
    // upgrade must give the same angle to the new model and to its site.
    EXPECT_NEAR(v.model->euler().y, -glm::half_pi<float>(), 1e-4);
    ASSERT_TRUE(game->upgrade(uid));
    EXPECT_EQ(v.up_shown(), 1);
    EXPECT_NEAR(v.model->euler().y, -glm::half_pi<float>(), 1e-4);
    EXPECT_NEAR(v.site->euler().y, -glm::half_pi<float>(), 1e-4);
    // The footprint's centre, whatever the rotation.
    EXPECT_FLOAT_EQ(v.position.x, 32.0f * 2.0f);
    // Bought at z = 42, the house covers two tiles, so its centre is at 43, which is 86 in world
    // units. In x it is 31 + 1 = 32, or 64.
    EXPECT_FLOAT_EQ(v.position.z, (STREET_Z - 1) * 2.0f);
}

TEST_F(ViewsTest, CrisisTagGoesAtTheNextRefreshAfterTheEvent) {
    const int uid = north("casita");
    wait(10.0);
    director->trigger("crisis");
    views->refresh_all();
    EXPECT_EQ(view(uid)->tag->label->text, "SE VENDE");
    EXPECT_TRUE(view(uid)->tag->visible);
    // Passing the event's end on the clock is not enough here: the director's tick comes next to
    // drop the event, and the refresh after it takes the tag off.
    wait(director->event_left("crisis") + 1.0);
    director->tick();
    ASSERT_FALSE(director->has_event("crisis"));
    views->refresh_all();
    EXPECT_FALSE(view(uid)->tag->visible);
    EXPECT_TRUE(view(uid)->alert->visible);
}

TEST_F(ViewsTest, CrewHopsDuringTheEvictionAndGoesWithIt) {
    const int uid = north("casita");
    wait(10.0);
    ASSERT_TRUE(game->squat(uid));
    ASSERT_TRUE(game->start_eviction(uid, "desokupa"));
    BuildingView& v = *view(uid);
    // The crew is there without a refresh or a frame, put up in answer to the game's own
    // notification.
    ASSERT_NE(v.crew, nullptr);
    ASSERT_EQ(v.crew->children().size(), 3u);
    frames(20);
    float highest = 0.0f;
    // The hops differ from figure to figure, so the highest is taken: at least one must be off the
    // ground after a third of a second, and none above 0.08.
    for (const auto& f : v.crew->children()) highest = std::max(highest, f->position.y);
    EXPECT_GT(highest, 0.0f);
    EXPECT_LE(highest, 0.08f);
    wait(game->evict_left(*game->get(uid)) + 1.0);
    views->refresh(uid);  // under way no more, whether or not the check has run
    // The crew is hidden and its node stays in place, so visibility is what has to be tested.
    EXPECT_FALSE(v.crew->visible);
}

TEST_F(ViewsTest, GlowFollowsTheBrush) {
    const int uid = north("casita");
    BuildingView& v = *view(uid);
    // The glow is made on the first highlight and only hidden afterwards, so a null pointer is
    // normal for a building that was never under the brush.
    EXPECT_EQ(v.glow, nullptr);
    v.highlight(true);
    ASSERT_NE(v.glow, nullptr);
    EXPECT_TRUE(v.glow->visible);
    v.highlight(false);
    EXPECT_FALSE(v.glow->visible);
}

TEST_F(ViewsTest, SignsAnimateWhileShown) {
    const int uid = north("casita");
    wait(10.0);
    game->start_contract(uid, 0);
    wait(180.0 + 300.0 + 1.0);  // expired: coin and "!"
    views->refresh(uid);
    BuildingView& v = *view(uid);
    const glm::quat coin_before = v.coin->rotation;
    frames(6, 0.05f);
    // Multiplying by the inverse of the old rotation leaves just the turn made in these 0.3 s,
    // whatever angle the coin began at.
    EXPECT_GT(std::abs(glm::angle(v.coin->rotation * glm::inverse(coin_before))), 0.5f);
    EXPECT_NE(v.alert->scale.x, 1.0f);
    views->refresh(uid);
    EXPECT_FLOAT_EQ(v.coin->position.y, v.height + 1.2f + 0.3f);  // the bob is set back
}

// Every view is refreshed about every quarter second, however many there are.
class RotationTest : public ViewsTest, public ::testing::WithParamInterface<int> {};

// Measures how many frames pass until the views show a state that was changed behind their backs,
// once for damage and once for its repair.
TEST_P(RotationTest, ReachesEveryViewWithinAQuarterSecond) {
    const int n = GetParam();
    game->new_game();
    Staging::coins(*game) = 1'000'000'000;
    for (int cx = 0; cx < CHUNKS; ++cx)
        for (int cz = 0; cz < CHUNKS; ++cz) Staging::unlocked(*game).insert({cx, cz});
    std::vector<int> uids;
    // Tries every second tile in both directions until n trees stand. Taken or unsuitable tiles
    // give uid 0 and are skipped, and the assertion after the loop makes sure that the map had
    // enough room.
    for (int z = 0; z < MAP && static_cast<int>(uids.size()) < n; z += 2)
        for (int x = 0; x < MAP && static_cast<int>(uids.size()) < n; x += 2)
            if (const int uid = game->buy("arbol", x, z, 0)) uids.push_back(uid);
    ASSERT_EQ(static_cast<int>(uids.size()), n);
    make_views();
    const float dt = 1.0f / 60.0f;
    views->refresh_in_rotation(dt);  // start mid-round
    for (int round = 0; round < 2; ++round) {
        // Straight into the records, without a notification: only the rotation can see it.
        const bool damaged = round == 0;
        for (int uid : uids) game->get(uid)->damaged = damaged;
        const BuildingState goal = damaged ? BuildingState::Damaged : BuildingState::Done;
        int frame = 0, after_one = 0;
        const auto caught_up = [&] {
            return std::all_of(uids.begin(), uids.end(),
                               [&](int uid) { return view(uid)->state() == goal; });
        };
        // Stops after 60 frames, one second, so views that never catch up fail the time check
        // below and do not hang the test.
        while (!caught_up() && frame < 60) {
            views->refresh_in_rotation(dt);
            ++frame;
            if (frame == 1)
                after_one = static_cast<int>(std::count_if(
                    uids.begin(), uids.end(), [&](int uid) { return view(uid)->state() == goal; }));
        }
        // Two frames of slack on top of the quarter second, about 0.283 s in all, since the round
        // starts and ends inside a frame.
        EXPECT_LE(frame * dt, 0.25f + 2 * dt) << "round " << round;
        // The work is spread over the frames, not done all at once.
        if (n > 1) {
            // For 1000 trees the even share is 1000 / 60 / 0.25, about 67 per frame, plus 2 for
            // rounding. A single tree is left out because one frame may well reach it.
            EXPECT_LE(after_one, n * dt / 0.25f + 2) << "round " << round;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Views, RotationTest, ::testing::Values(1, 1000));

// A long hitch costs one full round, not a burst of rounds over the frames after it.
TEST_F(ViewsTest, LongFrameIsNotPaidBackLater) {
    const int n = static_cast<int>(views->size());
    // With very few views one ordinary frame could reach them all, and the final check would mean
    // nothing.
    ASSERT_GT(n, 5);
    // Two seconds are worth eight rounds of a quarter second. The damage is written only after
    // this call, so whatever is caught later was refreshed by the short frame alone.
    views->refresh_in_rotation(2.0f);
    for (const Building& b : game->buildings) game->get(b.uid)->damaged = true;
    views->refresh_in_rotation(1.0f / 60.0f);
    int caught = 0;
    for (int uid : views->uids()) caught += view(uid)->state() == BuildingState::Damaged;
    // If the unused rounds were carried over, the short frame would work them off and reach all n
    // views.
    EXPECT_LT(caught, n);
}

}  // namespace
}  // namespace tevra::world
