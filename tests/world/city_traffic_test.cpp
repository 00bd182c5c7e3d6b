// The scene owns traffic: roads laid and taken away through Game reach its lane graph at
// once, and the night factor the scene is given thins it out.
#include "town_fixture.h"

namespace tevra::world {
namespace {

using CityTrafficTest = TownTest;

TEST_F(CityTrafficTest, RoadChangesReachTheLaneGraph) {
    const Traffic& traffic = *city.traffic;
    EXPECT_EQ(traffic.lanes().tiles().size(), game->roads.size());
    const Tile end{ORIGIN.x + 31, ORIGIN.z + 22}, beyond{end.x + 1, end.z};
    EXPECT_TRUE(traffic.lanes().is_junction(end));  // the main street's dead end
    ASSERT_TRUE(game->place_road(beyond));
    EXPECT_TRUE(traffic.lanes().is_road(beyond));
    EXPECT_FALSE(traffic.lanes().is_junction(end));  // now a straight piece
    EXPECT_TRUE(traffic.lanes().is_junction(beyond));
    ASSERT_TRUE(game->remove_road(beyond));
    EXPECT_FALSE(traffic.lanes().is_road(beyond));
    EXPECT_TRUE(traffic.lanes().is_junction(end));
}

TEST_F(CityTrafficTest, TheNightFactorReachesTraffic) {
    city.apply_daylight(1.0f);
    EXPECT_EQ(city.traffic->night, 1.0f);
    city.apply_daylight(0.0f);
    EXPECT_EQ(city.traffic->night, 0.0f);
}

}  // namespace
}  // namespace tevra::world
