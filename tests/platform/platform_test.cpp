// Device facts and paths from SDL and the OS.
#include <gtest/gtest.h>
#include <stdlib.h>

#include "core/fs.h"
#include "platform/sdl_platform.h"
#include "support/temp_dir.h"

using namespace tevra;

TEST(SdlPlatform, DataDirectoryFollowsXdgDataHome) {
    tevra::testing::TempDir home("xdg");
    ::setenv("XDG_DATA_HOME", home.path().c_str(), 1);
    const std::string dir = user_data_dir();
    EXPECT_EQ(dir, home.file("tevra"));
    // The test created only the parent directory, so user_data_dir() itself must have made this
    // one.
    EXPECT_TRUE(file_exists(dir));
    EXPECT_EQ(SdlPlatform().data_dir(), dir);
}

TEST(SdlPlatform, ReportsTheRunBeforeAndAfterTheDisplayOpens) {
    SdlPlatform p;
    EXPECT_EQ(p.info().kind, PlatformKind::desktop);
    EXPECT_EQ(p.info().os_name, "Linux");
    EXPECT_FALSE(p.info().os_version.empty());
    EXPECT_TRUE(p.info().headless);
#ifdef NDEBUG
    EXPECT_FALSE(p.info().debug_build);
#else
    EXPECT_TRUE(p.info().debug_build);
#endif
    EXPECT_GT(p.memory_used(), 1 << 20);

    // After a display opened with true, the run still counts as headless and the GPU name passed
    // in is not reported.
    p.set_display(true, "llvmpipe");
    EXPECT_TRUE(p.info().headless);
    EXPECT_EQ(p.info().gpu_name, "");
}

TEST(SdlPlatform, FrameRateIsCountedOverHalfSeconds) {
    SdlPlatform p;
    EXPECT_EQ(p.fps(), 0.0);
    // Sixty frames of 1/60 s fill two half-second windows. The next thirty of 0.05 s last 1.5 s,
    // or three windows, so the old rate has dropped out by the end: 10 frames in 0.5 s give 20.
    for (int i = 0; i < 60; ++i) p.frame(1.0 / 60.0);
    EXPECT_NEAR(p.fps(), 60.0, 0.5);
    for (int i = 0; i < 30; ++i) p.frame(0.05);
    EXPECT_NEAR(p.fps(), 20.0, 0.5);
}

TEST(SdlPlatform, AssetsAreFoundBesideTheBuild) {
    // Test binaries live in build/tests, next to build/assets.
    const std::string dir = find_asset_dir();
    ASSERT_FALSE(dir.empty());
    EXPECT_TRUE(file_exists(path_join(dir, "sfx/coin.wav")));
}
