// Traffic over time with a seeded random source and fixed frames: numbers drifting to their
// targets by day and night, lone tiles, dead ends, following distance, giving up at a blocked
// junction, roads removed under agents, the lane graph's partial rebuild and replays.
#include <gtest/gtest.h>

#include "traffic_fixture.h"

namespace tevra::world {
namespace {

// Gives {cars, people}. The conditional picks one of the two counters by reference, so the ++
// lands on the chosen one. The order matters because tests compare the pair directly with
// Traffic::targets().
std::pair<int, int> counts(const Traffic& t) {
    int cars = 0, people = 0;
    for (const Agent& a : t.agents()) (a.person ? people : cars)++;
    return {cars, people};
}

// The first two cases sit on either side of the size limit: three connected tiles get nobody, four
// get both kinds. The last one has four tiles too, but no two of them touch, so tile count alone
// must not bring agents.
TEST_F(TrafficTest, SmallNetworksGetNoTrafficAndLoneTilesNoAgents) {
    struct Case {
        const char* what;
        std::vector<Tile> roads;
        bool cars, people;
    } cases[] = {
        {"three tiles", street({10, 10}, {1, 0}, 3), false, false},
        {"four tiles", street({10, 10}, {1, 0}, 4), true, true},
        {"four lone tiles", {{5, 5}, {15, 5}, {25, 5}, {35, 5}}, false, false},
    };
    // The network is laid before start in each case, so the traffic begins on the finished roads
    // and nothing carries over from the case before.
    for (const Case& c : cases) {
        lay(c.roads);
        start(true);
        run(12.0f);
        const auto [cars, people] = counts(*traffic);
        EXPECT_EQ(cars > 0, c.cars) << c.what;
        EXPECT_EQ(people > 0, c.people) << c.what;
    }
}

TEST_F(TrafficTest, NumbersDriftToTheirTargetsAndThinOutAtNight) {
    // The centre plus four arms of 12 tiles gives 1 + 4 * 12 = 49.
    lay(cross({30, 30}, 12));  // 49 tiles
    start(true);
    run(90.0f);
    EXPECT_EQ(counts(*traffic), traffic->targets());
    // targets() answers for the current value of night, so the daytime pair has to be copied
    // before night is set. The night pair is then read with no update in between.
    const auto day = traffic->targets();
    traffic->night = 1.0f;
    const auto night = traffic->targets();
    EXPECT_LT(night.first, day.first);
    EXPECT_LT(night.second, day.second);
    // One fewer of each kind per re-targeting, never more.
    auto before = counts(*traffic);
    // Three separate steps of one SYNC_SECS each, compared with the step before rather than with
    // the start. The bound is one-sided: a count may also stay as it is during a step.
    for (int sync = 0; sync < 3; ++sync) {
        run(Traffic::SYNC_SECS);
        const auto now = counts(*traffic);
        EXPECT_GE(now.first, before.first - 1);
        EXPECT_GE(now.second, before.second - 1);
        before = now;
    }
    // The slow thinning needs this further minute before the counts can be expected to equal the
    // night targets exactly.
    run(60.0f);
    EXPECT_EQ(counts(*traffic), night);
}

TEST_F(TrafficTest, DeadEndTurnsBackInTheOtherLane) {
    lay(street({10, 10}, {1, 0}, 4));  // the dead end is (13, 10), centred on (27, 21)
    start();
    // Only the id is kept from put(); the agent is looked up again after each update, so nothing
    // here depends on the returned reference staying valid.
    const int id = traffic->put(false, {11, 10}, {12, 10}, 0.0f).id;
    float furthest = 0.0f;
    bool back = false;
    // At most 160 steps of 1/32 s, which is 5 s, so a car that never turns ends in a failed
    // assertion and not in an endless loop.
    for (int i = 0; i < 160 && !back; ++i) {
        traffic->update(1.0f / 32.0f);
        const Agent& a = *agent(id);
        furthest = std::max(furthest, a.pos.x);
        // Having from and to swapped is not enough: the car must also be more than 0.3 along the
        // way back, so that the z check below sees it settled in the other lane and not still in
        // the turn.
        back = a.from == Tile{12, 10} && a.to == Tile{11, 10} && a.t > 0.3f;
    }
    ASSERT_TRUE(back);
    // The two bounds together say that the car drives nearly to the centre of the last tile, x =
    // 27, and turns without passing it.
    EXPECT_GT(furthest, 26.5f);
    EXPECT_LT(furthest, 27.0f);
    EXPECT_NEAR(agent(id)->pos.z, 21.0f - LANE, 0.02f);  // westward, north of the centre line
}

// The wanted gap depends on both kinds. A car keeps 1.45 behind a car but 1.15 behind a
// pedestrian, and a pedestrian keeps 0.75 behind a car but 0.45 behind another pedestrian.
TEST_F(TrafficTest, FollowersKeepTheirDistance) {
    constexpr bool CAR = false, PED = true;
    struct Case {
        const char* what;
        bool leader, follower;
        float gap;
    } cases[] = {
        {"car behind car", CAR, CAR, 1.45f},
        {"car behind pedestrian", PED, CAR, 1.15f},
        {"pedestrian behind pedestrian", PED, PED, 0.45f},
        {"pedestrian behind car", CAR, PED, 0.75f},
    };
    for (const Case& c : cases) {
        lay(street({5, 10}, {1, 0}, 20));
        start();
        Agent& lead = traffic->put(c.leader, {15, 10}, {16, 10}, 0.0f);
        lead.speed = lead.v = 0.0f;
        lead.lane = LANE;  // both in one lane
        // The id is taken before the second put(), and the leader is reached only through it from
        // then on.
        const int lead_id = lead.id;
        Agent& follow = traffic->put(c.follower, {12, 10}, {13, 10}, 0.0f);
        follow.lane = LANE;
        const int follow_id = follow.id;
        // The smallest gap over the whole 10 s is tracked as well as the last one; without it a
        // follower that ran too close and then fell back would pass.
        float closest = 1e9f;
        for (int i = 0; i < 320; ++i) {
            traffic->update(1.0f / 32.0f);
            closest = std::min(closest, agent(lead_id)->pos.x - agent(follow_id)->pos.x);
        }
        const float gap = agent(lead_id)->pos.x - agent(follow_id)->pos.x;
        EXPECT_NEAR(gap, c.gap, 0.05f) << c.what;
        EXPECT_GT(closest, c.gap - 0.05f) << c.what;
        EXPECT_EQ(agent(follow_id)->stuck, 0.0f) << c.what;  // queued, not held
    }
}

// At the crossing (20, 20): car C stands north of it, car A leaves northward and queues behind
// C while still inside the junction, and car B, coming from the west to cross, is held.
struct Blocked {
    // Ids and not references, because the held car may be taken out during the test: agent(id)
    // then gives nullptr, which is what the test asks for.
    int held = 0, queued = 0;
};
// The two optional tiles given to put() are the one the agent came from and the one it takes after
// its target. B therefore goes 18, 19, 20, 21 along z = 20, straight across the path of A. C is
// stopped at once, so that A has something to queue behind.
Blocked block_crossing(Traffic& traffic) {
    Agent& c = traffic.put(false, {20, 19}, {20, 18}, 0.3f, {20, 20});
    c.speed = c.v = 0.0f;
    Blocked out;
    out.queued = traffic.put(false, {20, 20}, {20, 19}, 0.2f, {20, 21}).id;
    out.held = traffic.put(false, {19, 20}, {20, 20}, ENTER, {18, 20}, {21, 20}).id;
    return out;
}

TEST_F(TrafficTest, AgentsHeldTooLongShrinkAway) {
    struct Case {
        int frames;  // of 1/8 s
        // held_there means the car can still be found by its id. parking means it has left the
        // agents and is counted by parking() while it shrinks, so the two are never true together
        // here.
        bool held_there, parking;
    } cases[] = {
        {47, true, false},   // 5.875 s
        {48, true, false},   // exactly 6.0 s is not yet too long
        {49, false, true},   // 6.125 s: taken out and shrinking
        {52, false, false},  // 0.375 s later it is gone
    };
    for (const Case& c : cases) {
        lay(cross({20, 20}, 4));
        start();
        const Blocked b = block_crossing(*traffic);
        // A step of 1/8 s is exact in binary floating point, so 48 steps add up to exactly 6.0 and
        // the case on the limit does not hang on rounding.
        for (int i = 0; i < c.frames; ++i) traffic->update(0.125f);
        EXPECT_EQ(agent(b.held) != nullptr, c.held_there) << c.frames;
        EXPECT_EQ(traffic->parking(), c.parking ? 1 : 0) << c.frames;
        ASSERT_NE(agent(b.queued), nullptr) << c.frames;  // queued behind C: never held
        EXPECT_EQ(agent(b.queued)->stuck, 0.0f);
    }
}

// Waiting at a junction shows up as stuck above zero. Both cars start one tile from the crossing
// at the same speed, so they would reach it together and only their paths decide whether one must
// wait.
TEST_F(TrafficTest, HeadOnCarsCrossTogetherCrossingCarsTakeTurns) {
    // Car A comes from the west to cross (20, 20) straight; car B from another side.
    struct Case {
        const char* what;
        Tile b_from, b_nxt;
        bool someone_waits;
    } cases[] = {
        {"head-on, both straight", {21, 20}, {19, 20}, false},
        {"crossing paths", {20, 19}, {20, 21}, true},
    };
    for (const Case& c : cases) {
        lay(cross({20, 20}, 4));
        start();
        Agent& a = traffic->put(false, {19, 20}, {20, 20}, 0.0f, NONE, {21, 20});
        a.speed = a.v = 4.0f;
        const int a_id = a.id;
        Agent& b = traffic->put(false, c.b_from, {20, 20}, 0.0f, NONE, c.b_nxt);
        b.speed = b.v = 4.0f;
        const int b_id = b.id;
        bool waited = false;
        for (int i = 0; i < 64; ++i) {
            traffic->update(1.0f / 32.0f);
            // Either car may be the one to give way; the test does not fix which.
            waited = waited || agent(a_id)->stuck > 0.0f || agent(b_id)->stuck > 0.0f;
        }
        EXPECT_EQ(waited, c.someone_waits) << c.what;
        // Two tiles past the crossing within the 2 s, also in the case where somebody had to wait,
        // so taking turns must not end in a standstill.
        EXPECT_GE(agent(a_id)->from.x, 22) << c.what;  // through the crossing
    }
}

TEST_F(TrafficTest, RemovingARoadRemovesEveryAgentOnIt) {
    lay(cross({20, 20}, 3));
    start();
    // The first two agents head for {20, 21} from opposite sides, a car and a pedestrian. The
    // third has no removed tile on its way. The fourth stands on tiles that stay and only planned
    // to go on to {19, 20}.
    const int on = traffic->put(false, {20, 22}, {20, 21}, 0.3f).id;
    const int onto = traffic->put(true, {20, 20}, {20, 21}, 0.1f).id;
    const int away = traffic->put(false, {22, 20}, {23, 20}, 0.3f).id;
    const int turning = traffic->put(false, {17, 20}, {18, 20}, 0.6f, NONE, {19, 20}).id;
    game->roads.erase({20, 21});
    game->roads.erase({19, 20});
    // The roads are edited directly, so the signal has to be sent by hand, after the erasing, when
    // the set already shows the new state. The checks that follow run before any update, so the
    // removal must happen while the signal is handled.
    game->roads_changed.emit({{20, 21}, {19, 20}});
    EXPECT_EQ(agent(on), nullptr);
    EXPECT_EQ(agent(onto), nullptr);
    ASSERT_NE(agent(away), nullptr);
    ASSERT_NE(agent(turning), nullptr);
    // Its way on was taken away: it chooses again, and its street now ends here.
    EXPECT_EQ(agent(turning)->nxt, NONE);
    traffic->update(1.0f / 32.0f);
    // With {19, 20} gone, {18, 20} has {17, 20} as its only neighbour, so the new choice can only
    // be to turn back.
    EXPECT_EQ(agent(turning)->nxt, (Tile{17, 20}));
    EXPECT_TRUE(traffic->lanes().is_junction({18, 20}));  // a dead end now
}

// The cases build on each other: roads and the partly rebuilt graph carry over, so a tile left
// stale by one case can still show up in a later one.
TEST_F(TrafficTest, LaneGraphRebuildsOnlyAroundChangedTiles) {
    lay(cross({20, 20}, 5));
    LaneGraph part;
    part.rebuild_all(game->roads);
    struct Case {
        const char* what;
        std::vector<Tile> add, remove;
    } cases[] = {
        {"a side street makes a T", street({23, 21}, {0, 1}, 3), {}},
        {"a cut makes two dead ends", {}, {{20, 17}}},
        {"a lone tile", {{40, 40}}, {}},
        {"a corner", {{26, 21}, {26, 22}}, {{25, 20}}},
        {"the side street goes again", {}, street({23, 21}, {0, 1}, 3)},
    };
    for (const Case& c : cases) {
        std::vector<Tile> changed = c.add;
        changed.insert(changed.end(), c.remove.begin(), c.remove.end());
        for (const Tile t : c.add) game->roads.insert(t);
        for (const Tile t : c.remove) game->roads.erase(t);
        // The count is the changed tile and its four neighbours for each change, without merging
        // overlaps. The side street of three tiles gives 15, although it touches only 11 different
        // tiles.
        EXPECT_EQ(part.rebuild_tiles(game->roads, changed), 5 * static_cast<int>(changed.size()));
        LaneGraph whole;
        whole.rebuild_all(game->roads);
        EXPECT_EQ(part.tiles(), whole.tiles()) << c.what;
        EXPECT_EQ(part.junction_count(), whole.junction_count()) << c.what;
        // The whole map is compared with a graph built from nothing, not just the surroundings of
        // the change, so a wrong mark anywhere is found.
        for (int x = 0; x < MAP; ++x)
            for (int z = 0; z < MAP; ++z)
                ASSERT_EQ(part.is_junction({x, z}), whole.is_junction({x, z}))
                    << c.what << " at " << x << "," << z;
    }
}

// A corner has two neighbours just like a straight piece, so the number of neighbours does not
// settle it: they must lie opposite each other.
TEST_F(TrafficTest, JunctionsAreEverythingButStraightPieces) {
    lay({{10, 10}, {20, 10}, {21, 10}, {22, 10}, {30, 10}, {31, 10}, {30, 11}});
    start();
    struct Case {
        Tile t;
        bool junction;
    } cases[] = {
        {{10, 10}, true},   // lone
        {{20, 10}, true},   // dead end
        {{21, 10}, false},  // straight
        {{30, 10}, true},   // corner
        {{11, 10}, false},  // no road
    };
    for (const Case& c : cases)
        EXPECT_EQ(traffic->lanes().is_junction(c.t), c.junction) << c.t.x << "," << c.t.z;
}

TEST_F(TrafficTest, ASeedReplaysTheSameTraffic) {
    auto replay = [this](uint64_t seed) {
        lay(cross({30, 30}, 10));
        // The two extra streets cross the vertical arm at (30, 25) and (30, 35), adding junctions
        // where agents must choose. They go in before start so the lane graph includes them.
        for (const Tile t : street({25, 25}, {1, 0}, 11)) game->roads.insert(t);
        for (const Tile t : street({25, 35}, {1, 0}, 11)) game->roads.insert(t);
        start(true, seed);
        run(40.0f);
        std::vector<std::tuple<int, int, int, int, int, float, float>> out;
        // Positions are compared exactly, without tolerance, and in the order of agents(). A
        // change that draws random numbers in another order or stores agents differently would
        // break the replay.
        for (const Agent& a : traffic->agents())
            out.emplace_back(a.id, a.from.x, a.from.z, a.to.x, a.to.z, a.t, a.pos.x);
        return out;
    };
    const auto first = replay(11);
    // Keeps the comparisons below from passing on empty or nearly empty lists.
    EXPECT_GE(first.size(), 4u);
    EXPECT_EQ(replay(11), first);
    EXPECT_NE(replay(12), first);
}

TEST_F(TrafficTest, WalkModeHidesAgentsNearTheEye) {
    lay(street({5, 10}, {1, 0}, 20));
    start();
    // The cars stand at least two tiles, or 4 units, apart, so a radius of 1.3 around the middle
    // one cannot reach the others.
    for (int x : {6, 8, 14}) traffic->put(false, {x, 10}, {x + 1, 10}, 0.0f).speed = 0.0f;
    // Adds up the instances over all car looks, so the result does not depend on which look each
    // car was given.
    auto drawn = [this] {
        size_t n = 0;
        for (int i = 0; i < CAR_LOOKS; ++i)
            n += traffic->looks().node(false, i).instances->transforms.size();
        return n;
    };
    traffic->update(0.1f);
    EXPECT_EQ(drawn(), 3u);
    // The eye is about 1.22 from the car, counting height, and about 0.71 on the ground, so it is
    // within 1.3 either way.
    const glm::vec3 eye = traffic->agents()[1].pos + glm::vec3(0.5f, 1.0f, 0.5f);
    traffic->hide_near(eye, 1.3f);
    traffic->update(0.1f);
    EXPECT_EQ(drawn(), 2u);
    EXPECT_FALSE(traffic->shown(traffic->agents()[1]));
    // Here drawn() is read without another update: showing everything again has to restore the
    // instances at once.
    traffic->show_all();
    EXPECT_EQ(drawn(), 3u);
}

}  // namespace
}  // namespace tevra::world
