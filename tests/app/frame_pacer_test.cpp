// The frame loop's rest: vsync trusted until frames prove it absent, otherwise a cap at the
// display's refresh rate, and a slow tick while nothing is shown.
#include "app/frame_pacer.h"

#include <gtest/gtest.h>

namespace tevra {
namespace {

TEST(FramePacer, RestsForTheRefreshPeriodWithoutVsync) {
    const struct {
        const char* what;
        bool vsync;
        int hz;
        double busy;
        bool shown;
        double rest;
    } cases[] = {
        {"vsync waits in the swap", true, 60, 0.002, true, 0.0},
        {"60 Hz display", false, 60, 0.004, true, 1.0 / 60 - 0.004},
        {"144 Hz display", false, 144, 0.001, true, 1.0 / 144 - 0.001},
        {"unknown rate counts as 60 Hz", false, 0, 0.0, true, 1.0 / 60},
        {"a slow frame does not rest", false, 60, 0.05, true, 0.0},
        {"minimised: a few frames a second", true, 60, 0.01, false, 0.24},
        {"hidden without vsync", false, 144, 0.0, false, 0.25},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FramePacer p(c.vsync, c.hz);
        EXPECT_NEAR(p.rest(0.016, c.busy, c.shown), c.rest, 1e-9);
    }
}

TEST(FramePacer, VsyncThatNeverWaitsIsFoundOut) {
    FramePacer ignored(true, 60), honoured(true, 60);
    for (int i = 0; i < FramePacer::PROBE_FRAMES; ++i) {
        // A long first frame (the start) among quick ones proves nothing.
        ignored.rest(i == 0 ? 0.5 : 0.003, 0.002, true);
        honoured.rest(1.0 / 60, 0.002, true);
    }
    EXPECT_FALSE(ignored.vsync());
    EXPECT_NEAR(ignored.rest(0.003, 0.002, true), 1.0 / 60 - 0.002, 1e-9);
    EXPECT_TRUE(honoured.vsync());
    EXPECT_EQ(honoured.rest(1.0 / 60, 0.002, true), 0.0);
    // Hidden frames do not count towards the probe.
    FramePacer hidden(true, 60);
    for (int i = 0; i < 2 * FramePacer::PROBE_FRAMES; ++i) hidden.rest(0.003, 0.0, false);
    EXPECT_TRUE(hidden.vsync());
}

}  // namespace
}  // namespace tevra
