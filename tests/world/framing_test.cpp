// The free room between the HUD's panels and the smallest move into it.
#include "world/framing.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace tevra::world;

namespace {

const ScreenRect SCREEN{{0.0f, 0.0f}, {1024.0f, 768.0f}};
// The start HUD at 1024 x 768: top bar, second row, goal panel, column of main buttons.
const std::vector<ScreenRect> HUD = {{{8, 8}, {1016, 70}},
                                     {{591, 77}, {1015, 123}},
                                     {{8, 77}, {298, 194}},
                                     {{816, 392}, {1016, 760}}};

}  // namespace

TEST(Framing, FreeRoomsAreTheLargestRectanglesThePanelsLeave) {
    const std::vector<ScreenRect> rooms = free_rooms(SCREEN, HUD);
    ASSERT_FALSE(rooms.empty());
    for (const ScreenRect& r : rooms) {
        EXPECT_TRUE(SCREEN.contains(r));
        for (const ScreenRect& p : HUD) EXPECT_FALSE(p.overlaps(r));
        for (const ScreenRect& o : rooms)
            if (&o != &r) {
                EXPECT_FALSE(o.contains(r)) << "a room inside another";
            }
    }
    // Below the goal panel, left of the buttons; and the tall one between the goal panel and
    // the buttons, under the second row.
    const ScreenRect wide{{0, 194}, {816, 768}}, tall{{298, 123}, {816, 768}};
    EXPECT_EQ(rooms.front().min, wide.min);
    EXPECT_EQ(rooms.front().max, wide.max);
    const bool has_tall = std::any_of(rooms.begin(), rooms.end(), [&](const ScreenRect& r) {
        return r.min == tall.min && r.max == tall.max;
    });
    EXPECT_TRUE(has_tall);
    EXPECT_EQ(largest_free(SCREEN, HUD).min, wide.min);
    EXPECT_TRUE(free_rooms(SCREEN, {SCREEN}).empty());
    EXPECT_EQ(free_rooms(SCREEN, {}).size(), 1u);
}

TEST(Framing, TheSmallestMoveIntoARoom) {
    const ScreenRect room{{100, 100}, {500, 400}};
    const struct {
        ScreenRect box;
        glm::vec2 shift;
    } cases[] = {
        {{{200, 200}, {300, 300}}, {0, 0}},      // inside: no move
        {{{50, 200}, {150, 300}}, {50, 0}},      // over the left edge
        {{{450, 350}, {550, 450}}, {-50, -50}},  // over a corner
        {{{0, 150}, {600, 200}}, {0, 0}},        // wider than the room: centred on x
        {{{0, 150}, {700, 200}}, {-50, 0}},
    };
    for (const auto& c : cases) {
        const glm::vec2 s = shift_into(c.box, room);
        EXPECT_FLOAT_EQ(s.x, c.shift.x);
        EXPECT_FLOAT_EQ(s.y, c.shift.y);
    }
}
