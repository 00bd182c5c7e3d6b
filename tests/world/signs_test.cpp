// The alert over a building in the usual colours and in colours safe for red-green colour
// blindness, where an expired contract also differs from an idle building by its mark.
#include "world/signs.h"

#include <gtest/gtest.h>

namespace tevra::world {
namespace {

TEST(Signs, SafeColoursTellExpiredFromIdleByTheMarkToo) {
    Building b;
    b.set_id("casita");
    for (bool safe : {false, true}) {
        SCOPED_TRACE(safe ? "safe colours" : "usual colours");
        SignFacts f;
        f.safe_colours = safe;
        const Signs idle = signs_for(b, BuildingState::Idle, f);
        const Signs expired = signs_for(b, BuildingState::Expired, f);
        ASSERT_TRUE(idle.alert);
        ASSERT_TRUE(expired.alert);
        EXPECT_NE(idle.alert_colour, expired.alert_colour);
        EXPECT_EQ(idle.alert_text, "!");
        EXPECT_EQ(expired.alert_text, safe ? "!!" : "!");
    }
}

}  // namespace
}  // namespace tevra::world
