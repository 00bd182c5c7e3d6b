// The rules traffic moves by, case by case: the wanted numbers, right of way at a crossing and
// at a T, the room kept ahead, and the lane curve through a dead end.
#include <gtest/gtest.h>

#include "world/agents.h"
#include "world/traffic.h"

namespace tevra::world {
namespace {

TEST(TrafficTargets, FollowRoadsPopulationHappinessAndNight) {
    struct Case {
        int roads, pop, happy;
        float night;
        bool mobile;
        int cars, people;
    } cases[] = {
        {3, 5000, 100, 0.0f, false, 0, 0},       // too few roads: no traffic
        {4, 0, 0, 0.0f, false, 1, 2},            // the smallest network still has some
        {4, 0, 0, 1.0f, false, 1, 1},            // and keeps one of each at night
        {50, 1000, 60, 0.0f, false, 5, 26},      // a small town by day
        {50, 1000, 60, 1.0f, false, 3, 10},      // and at full night
        {50, 1000, 60, 0.5f, false, 4, 18},      // at dusk
        {50, 1000, 0, 0.0f, false, 5, 16},       // an unhappy town walks less
        {3000, 5000, 100, 0.0f, false, 36, 48},  // a big city is capped
        {3000, 5000, 100, 1.0f, false, 21, 19},
        {3000, 5000, 100, 0.0f, true, 24, 32},  // mobile keeps two thirds
    };
    for (const Case& c : cases) {
        auto [cars, people] = Traffic::targets_for(c.roads, c.pop, c.happy, c.night, c.mobile);
        EXPECT_EQ(cars, c.cars) << c.roads << " roads, " << c.pop << " people, night " << c.night;
        EXPECT_EQ(people, c.people)
            << c.roads << " roads, " << c.pop << " people, night " << c.night;
    }
}

// Right of way around junction J: the arms are named by the side they lie on.
constexpr Tile J{20, 20};
Tile arm(char side) {
    switch (side) {
        case 'W':
            return {J.x - 1, J.z};
        case 'E':
            return {J.x + 1, J.z};
        case 'N':
            return {J.x, J.z - 1};
        default:
            return {J.x, J.z + 1};
    }
}

enum class Where { Waiting, Inside, Leaving, Gone };

// An agent coming from one arm and leaving by another (the same arm: a U-turn).
Agent through(bool person, char from, char to, Where where, int id) {
    Agent a;
    a.person = person;
    a.id = id;
    switch (where) {
        case Where::Waiting:
            a.from = arm(from), a.to = J, a.nxt = arm(to), a.t = person ? P_ENTER : ENTER;
            break;
        case Where::Inside:
            a.from = arm(from), a.to = J, a.nxt = arm(to), a.t = 0.5f;
            break;
        case Where::Leaving:
            a.prev = arm(from), a.from = J, a.to = arm(to), a.t = 0.2f;
            break;
        case Where::Gone:
            a.prev = arm(from), a.from = J, a.to = arm(to), a.t = 0.95f;
            break;
    }
    return a;
}

TEST(TrafficRightOfWay, AtACrossingAndAT) {
    constexpr bool CAR = false, PED = true;
    struct Case {
        const char* what;
        bool me_person;
        char me_from, me_to;
        bool other_person;
        char other_from, other_to;
        Where other_where;
        bool may;
    } cases[] = {
        {"head-on, both straight", CAR, 'W', 'E', CAR, 'E', 'W', Where::Inside, true},
        {"left turn waits for oncoming straight", CAR, 'W', 'N', CAR, 'E', 'W', Where::Inside,
         false},
        {"right turn waits for one leaving the same way", CAR, 'W', 'S', CAR, 'N', 'S',
         Where::Inside, false},
        {"right turn waits for one from its side going on", CAR, 'W', 'S', CAR, 'W', 'E',
         Where::Leaving, false},
        {"right turn waits for a U-turn", CAR, 'W', 'S', CAR, 'E', 'E', Where::Inside, false},
        {"right turn passes oncoming straight", CAR, 'W', 'S', CAR, 'E', 'W', Where::Inside, true},
        {"right turn passes crossing straight", CAR, 'W', 'S', CAR, 'S', 'N', Where::Inside, true},
        {"crossing straight waits", CAR, 'W', 'E', CAR, 'S', 'N', Where::Inside, false},
        {"the same way follows", CAR, 'W', 'E', CAR, 'W', 'E', Where::Leaving, true},
        {"one waiting at its line does not count", CAR, 'W', 'E', CAR, 'S', 'N', Where::Waiting,
         true},
        {"one nearly out does not count", CAR, 'W', 'E', CAR, 'S', 'N', Where::Gone, true},
        {"pedestrian turning right never waits", PED, 'W', 'S', CAR, 'S', 'N', Where::Inside, true},
        {"pedestrian crossing waits for any car", PED, 'W', 'E', CAR, 'E', 'W', Where::Inside,
         false},
        {"pedestrians ignore each other", PED, 'W', 'E', PED, 'S', 'N', Where::Inside, true},
        {"car waits for a crossing pedestrian", CAR, 'W', 'E', PED, 'S', 'N', Where::Inside, false},
        {"car passes a pedestrian turning right", CAR, 'W', 'E', PED, 'S', 'E', Where::Inside,
         true},
        // A T with arms west, east and south.
        {"T: stem turning left waits for the top going straight", CAR, 'S', 'W', CAR, 'E', 'W',
         Where::Inside, false},
        {"T: top turning into the stem passes oncoming straight", CAR, 'W', 'S', CAR, 'E', 'W',
         Where::Inside, true},
        {"T: stem turning right waits for the top going the same way", CAR, 'S', 'E', CAR, 'W', 'E',
         Where::Inside, false},
        {"T: top going straight waits for the stem turning left", CAR, 'E', 'W', CAR, 'S', 'W',
         Where::Inside, false},
    };
    for (const Case& c : cases) {
        const Agent me = through(c.me_person, c.me_from, c.me_to, Where::Waiting, 1);
        const std::vector<Agent> all{
            me, through(c.other_person, c.other_from, c.other_to, c.other_where, 2)};
        EXPECT_EQ(may_enter(me, J, all), c.may) << c.what;
    }
}

TEST(TrafficRightOfWay, NobodyElseLetsEveryMovementIn) {
    for (char to : {'W', 'E', 'N', 'S'}) {
        const Agent me = through(false, 'W', to, Where::Waiting, 1);
        EXPECT_TRUE(may_enter(me, J, {me})) << to;
    }
}

// An agent at `at` heading along `dir` (x, z).
Agent at(bool person, glm::vec2 p, glm::vec2 dir, int id) {
    Agent a;
    a.person = person;
    a.id = id;
    a.pos = {p.x, 0.06f, p.y};
    a.heading = glm::normalize(dir);
    return a;
}

TEST(TrafficClearance, RoomAheadByKind) {
    constexpr bool CAR = false, PED = true;
    const glm::vec2 north{0, 1}, south{0, -1};
    struct Case {
        const char* what;
        bool me;
        bool other;
        glm::vec2 other_at;
        glm::vec2 other_dir;
        int other_id;  // mine is 5
        float factor;
    } cases[] = {
        {"car far behind a car", CAR, CAR, {0, 5.0f}, north, 9, 1.0f},
        {"car closing on a car", CAR, CAR, {0, 3.0f}, north, 9, (3.0f - 1.45f) / (4.5f - 1.45f)},
        {"car at the gap", CAR, CAR, {0, 1.0f}, north, 9, 0.0f},
        {"car beside the cone", CAR, CAR, {0.7f, 2.0f}, north, 9, 1.0f},
        {"car behind me", CAR, CAR, {0, -2.0f}, north, 9, 1.0f},
        {"car behind a pedestrian", CAR, PED, {0, 2.0f}, north, 9, (2.0f - 1.15f) / (3.0f - 1.15f)},
        {"pedestrian behind a pedestrian", PED, PED, {0, 0.7f}, north, 9, (0.7f - 0.45f) / 0.55f},
        {"pedestrian behind a car", PED, CAR, {0, 1.0f}, north, 9, (1.0f - 0.75f) / 0.55f},
        {"pedestrian before a car that yields", PED, CAR, {0, 1.0f}, south, 9, 1.0f},
        {"two cars face to face: the older goes on", CAR, CAR, {0, 3.0f}, south, 9, 1.0f},
        {"two cars face to face: the younger waits",
         CAR,
         CAR,
         {0, 3.0f},
         south,
         2,
         (3.0f - 1.45f) / (4.5f - 1.45f)},
    };
    for (const Case& c : cases) {
        const Agent me = at(c.me, {0, 0}, north, 5);
        const std::vector<Agent> all{me, at(c.other, c.other_at, c.other_dir, c.other_id)};
        EXPECT_NEAR(clearance(me, all), c.factor, 1e-5f) << c.what;
    }
}

TEST(TrafficLanes, DeadEndSwingsToTheFarEdgeAndBackInTheOtherLane) {
    // Driving east into the dead end (13, 10), whose centre is (27, 21).
    const Tile west{12, 10}, end{13, 10};
    const Pose in = lane_pose(NONE, west, end, west, 0.5f, LANE);
    EXPECT_NEAR(in.pos.x, 26.0f, 1e-5f);
    EXPECT_NEAR(in.pos.z, 21.0f + LANE, 1e-5f);  // the right of eastward is south
    // It heads for the control point 0.9 of a half-tile beyond the centre.
    const glm::vec2 aim = glm::normalize(glm::vec2(27.9f - 26.0f, 21.0f - (21.0f + LANE)));
    EXPECT_NEAR(in.heading.x, aim.x, 1e-5f);
    EXPECT_NEAR(in.heading.y, aim.y, 1e-5f);
    // Halfway round it crosses the centre line, then leaves west in the northern lane.
    const Pose mid = lane_pose(west, end, west, NONE, 0.0f, LANE);
    EXPECT_NEAR(mid.pos.z, 21.0f, 1e-5f);
    const Pose out = lane_pose(west, end, west, NONE, 0.4999f, LANE);
    EXPECT_NEAR(out.pos.x, 26.0f, 1e-3f);
    EXPECT_NEAR(out.pos.z, 21.0f - LANE, 1e-3f);
    EXPECT_LT(out.heading.x, -0.9f);
}

TEST(TrafficLanes, RightTurnsHugTheCornerLeftTurnsSwingWide) {
    // Coming north out of (20, 21) into (20, 20), at the tile's far edge.
    const Tile south{20, 21}, j{20, 20};
    const glm::vec3 c = center(j);
    const Pose right = lane_pose(NONE, south, j, {21, 20}, 0.99f, LANE);
    const Pose left = lane_pose(NONE, south, j, {19, 20}, 0.99f, LANE);
    EXPECT_GT(right.pos.x - c.x, 0.45f);  // near the south-east corner
    EXPECT_GT(right.pos.z - c.z, 0.45f);
    EXPECT_LT(glm::distance(left.pos, c), 0.1f);  // across the middle of the junction
    EXPECT_GT(right.heading.x, 0.0f);
    EXPECT_LT(left.heading.x, 0.0f);
}

}  // namespace
}  // namespace tevra::world
