/*
 * Checks how a press is sorted into tap, drag, multi-finger gesture or nothing. Most cases are
 * rows in a table: one parameterised test replays each row's steps on a fresh tracker and compares
 * what the release returned with what the tracker remembers. Two further tests keep one tracker
 * through several calls, to check that a new press clears old state and that travel is counted per
 * axis.
 */
#include "ui/tap_tracker.h"

#include <gtest/gtest.h>

#include <vector>

namespace tevra::ui {
namespace {

struct Step {
    enum Kind { Press, Move, Release, Cancel } kind;
    std::int64_t id;
    Point at;
};

struct Case {
    const char* name;
    std::vector<Step> steps;
    Gesture expected;
};

class TapTrackerCases : public ::testing::TestWithParam<Case> {};

TEST_P(TapTrackerCases, ClassifiesThePress) {
    TapTracker t;
    t.set_bounds(800.0f, 600.0f);
    // Only a release gives a result, and a later one overwrites an earlier one. A row that is
    // cancelled keeps None.
    Gesture result = Gesture::None;
    for (const Step& s : GetParam().steps) {
        switch (s.kind) {
            case Step::Press:
                t.press(s.id, s.at);
                break;
            case Step::Move:
                t.move(s.id, s.at);
                break;
            case Step::Release:
                result = t.release(s.id, s.at);
                break;
            case Step::Cancel:
                t.cancel();
                break;
        }
    }
    EXPECT_EQ(result, GetParam().expected);
    // The tracker must remember the same gesture it returned, and no pointer may still count as
    // held after the last step.
    EXPECT_EQ(t.last(), GetParam().expected);
    EXPECT_FALSE(t.held());
}

constexpr Point O{100.0f, 100.0f};
using S = Step;

// A path of 15 is the first that drags. Going 8 out and 8 back adds up to 16, a drag although it
// ends where it began. The bounds are 800 by 600, so a release at x = 805 gives nothing.
INSTANTIATE_TEST_SUITE_P(
    Table, TapTrackerCases,
    ::testing::Values(
        Case{"still", {{S::Press, 0, O}, {S::Release, 0, O}}, Gesture::Tap},
        Case{"moves_14",
             {{S::Press, 0, O}, {S::Move, 0, {114, 100}}, {S::Release, 0, {114, 100}}},
             Gesture::Tap},
        Case{"moves_15",
             {{S::Press, 0, O}, {S::Move, 0, {115, 100}}, {S::Release, 0, {115, 100}}},
             Gesture::Drag},
        // Travel is the path, not the distance between press and release.
        Case{"back_and_forth",
             {{S::Press, 0, O},
              {S::Move, 0, {108, 100}},
              {S::Move, 0, {100, 100}},
              {S::Release, 0, O}},
             Gesture::Drag},
        Case{"jump_on_release", {{S::Press, 0, O}, {S::Release, 0, {100, 130}}}, Gesture::Drag},
        Case{"second_finger",
             {{S::Press, 1, O},
              {S::Press, 2, {300, 300}},
              {S::Release, 2, {300, 300}},
              {S::Release, 1, O}},
             Gesture::Multi},
        Case{"other_finger_moves_far",
             {{S::Press, 1, O},
              {S::Press, 2, {300, 300}},
              {S::Move, 2, {500, 300}},
              {S::Release, 1, O},
              {S::Release, 2, {500, 300}}},
             Gesture::Multi},
        Case{"release_outside",
             {{S::Press, 0, {790, 300}}, {S::Release, 0, {805, 300}}},
             Gesture::None},
        Case{"cancelled", {{S::Press, 0, O}, {S::Cancel, 0, O}}, Gesture::None},
        Case{"release_without_press", {{S::Release, 0, O}}, Gesture::None}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TapTracker, FreshPressForgetsThePreviousDrag) {
    TapTracker t;
    t.press(0, O);
    t.move(0, {200, 100});
    EXPECT_TRUE(t.dragging());
    EXPECT_EQ(t.release(0, {200, 100}), Gesture::Drag);
    t.press(0, O);
    EXPECT_FALSE(t.dragging());
    EXPECT_EQ(t.last(), Gesture::None);
    EXPECT_EQ(t.release(0, O), Gesture::Tap);
}

TEST(TapTracker, CountsEachAxisForScrolling) {
    TapTracker t;
    t.press(0, O);
    t.move(0, {103, 110});
    t.move(0, {100, 120});
    // Travel adds up absolute steps: x goes 3 out and 3 back for 6, y goes 10 and 10 for 20.
    EXPECT_FLOAT_EQ(t.travel_x(), 6.0f);
    EXPECT_FLOAT_EQ(t.travel_y(), 20.0f);
    EXPECT_TRUE(t.dragging());
    // Motion of a pointer that is not the primary one is ignored.
    t.move(7, {900, 900});
    EXPECT_FLOAT_EQ(t.travel_y(), 20.0f);
}

}  // namespace
}  // namespace tevra::ui
