/*
 * Checks that the state names and the reverse lookup agree, by running one hand-written list of
 * pairs through both directions and through gtest's printer.
 */
#include "game/building_state.h"

#include <gtest/gtest.h>

namespace tevra {
namespace {

// The text names are the ones the logs and the tools have always written.
TEST(BuildingStateNames, EveryStateHasItsTextAndReadsBack) {
    using S = BuildingState;
    const struct {
        S state;
        const char* name;
    } cases[] = {
        {S::Building, "building"}, {S::Fund, "fund"},       {S::Damaged, "damaged"},
        {S::Squatted, "squatted"}, {S::NoLink, "nolink"},   {S::NoRoad, "noroad"},
        {S::NoWater, "nowater"},   {S::Idle, "idle"},       {S::Working, "working"},
        {S::Ready, "ready"},       {S::Expired, "expired"}, {S::Waiting, "waiting"},
        {S::Done, "done"},
    };
    // A state that gains a name but no row here fails at this line instead of going untested.
    ASSERT_EQ(std::size(cases), BUILDING_STATE_NAMES.size());
    for (const auto& c : cases) {
        EXPECT_EQ(state_name(c.state), c.name);
        EXPECT_EQ(state_from_name(c.name), c.state) << c.name;
        EXPECT_EQ(::testing::PrintToString(c.state), c.name);
    }
    // The lookup is exact: neither empty text nor a capital letter finds a state.
    EXPECT_EQ(state_from_name(""), std::nullopt);
    EXPECT_EQ(state_from_name("Ready"), std::nullopt);
}

}  // namespace
}  // namespace tevra
