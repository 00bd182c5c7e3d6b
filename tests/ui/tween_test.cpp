/*
 * Steps tweens, easing curves and a hold-then-fade timer through fixed time steps, so the expected
 * values can be worked out by hand and no clock is involved.
 */
#include "ui/tween.h"

#include <gtest/gtest.h>

namespace tevra::ui {
namespace {

TEST(Tween, MovesLinearlyAndStopsAtTheTarget) {
    Tween t;
    t.start(0.0f, 1.0f, 0.15f);
    EXPECT_TRUE(t.running());
    EXPECT_FLOAT_EQ(t.value(), 0.0f);
    t.update(0.075f);
    EXPECT_NEAR(t.value(), 0.5f, 1e-5f);
    // Only 0.075 s of the 0.15 s is left, so this step runs past the end; the value must land on
    // the target, not beyond it.
    EXPECT_FALSE(t.update(0.2f));
    EXPECT_FLOAT_EQ(t.value(), 1.0f);
    EXPECT_FALSE(t.running());
}

TEST(Tween, WaitsForItsDelay) {
    Tween t;
    t.start(1.0f, 0.0f, 0.5f, 2.0f);
    t.update(1.99f);
    EXPECT_FLOAT_EQ(t.value(), 1.0f);
    // The step that crosses the end of the delay passes its remainder on to the fade: 1.99 + 0.26
    // - 2.0 = 0.25 s, half of 0.5 s.
    t.update(0.26f);  // 0.25 s into the fade
    EXPECT_NEAR(t.value(), 0.5f, 1e-4f);
    t.update(1.0f);
    EXPECT_FLOAT_EQ(t.value(), 0.0f);
}

TEST(Tween, ZeroDurationJumpsAndNegativeDtIsIgnored) {
    Tween t(3.0f);
    t.start(0.0f, 5.0f, 0.0f);
    EXPECT_FLOAT_EQ(t.value(), 5.0f);
    EXPECT_FALSE(t.running());
    t.start(0.0f, 1.0f, 1.0f);
    t.update(-5.0f);
    EXPECT_FLOAT_EQ(t.value(), 0.0f);
}

TEST(Ease, CurvesKeepTheirEnds) {
    for (Ease e : {Ease::Linear, Ease::OutCubic, Ease::InCubic, Ease::OutBack}) {
        EXPECT_NEAR(ease(e, 0.0f), 0.0f, 1e-6f);
        EXPECT_NEAR(ease(e, 1.0f), 1.0f, 1e-6f);
    }
    EXPECT_GT(ease(Ease::OutCubic, 0.5f), 0.5f);
    EXPECT_LT(ease(Ease::InCubic, 0.5f), 0.5f);
    EXPECT_GT(ease(Ease::OutBack, 0.8f), 1.0f);  // overshoots before settling
}

// The toast's timing: fully opaque for 2.0 s, gone 0.5 s later; a new show restarts the hold.
TEST(HoldFade, HoldsThenFadesAndRestarts) {
    HoldFade f(2.0f, 0.5f);
    EXPECT_FALSE(f.visible());
    f.show();
    f.update(1.9f);
    EXPECT_FLOAT_EQ(f.alpha(), 1.0f);
    // 1.9 + 0.35 = 2.25 s, which is 0.25 s past the hold and half of the fade.
    f.update(0.35f);
    EXPECT_NEAR(f.alpha(), 0.5f, 1e-4f);
    f.show();
    f.update(1.9f);
    EXPECT_FLOAT_EQ(f.alpha(), 1.0f);
    f.update(0.65f);
    EXPECT_FALSE(f.visible());
}

}  // namespace
}  // namespace tevra::ui
