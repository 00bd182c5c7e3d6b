// The game clock, the server offset and the per-device settings file.
#include <cstdlib>
#include <ctime>

#include "core/config.h"
#include "game/staging.h"
#include "support/game_fixture.h"

namespace tevra::testing {
namespace {

using Device = GameTest;

// Both now and server_time are the device clock plus the offset, so game times follow the server
// even on a device whose clock is wrong.
TEST_F(Device, ClockIncludesTheServerOffset) {
    auto g = make();
    Staging::server_offset(*g) = 12.5;
    EXPECT_DOUBLE_EQ(g->server_time(), clock.unix_now() + 12.5);
    EXPECT_DOUBLE_EQ(g->now(), g->server_time());
}

// A change of 1.5 s takes effect at once but is not written, signalled or logged. A change of 3 s
// does all three. What counts is the distance from the previous offset, not its size: -1.5 is as
// large as 1.5.
TEST_F(Device, SmallOffsetChangesStaySilent) {
    auto g = make();
    int sent = 0;
    auto c = g->stats_changed.connect([&] { ++sent; });
    g->set_server_offset(1.5);
    EXPECT_DOUBLE_EQ(g->server_offset(), 1.5);
    EXPECT_FALSE(file_exists(g->device_path()));
    EXPECT_EQ(sent, 0);
    EXPECT_TRUE(log.empty());

    g->set_server_offset(-1.5);  // a jump of 3 s
    EXPECT_EQ(sent, 1);
    ConfigFile cfg;
    ASSERT_TRUE(cfg.load(g->device_path()));
    EXPECT_DOUBLE_EQ(cfg.get_real("clock", "server_offset", 0.0), -1.5);
    ASSERT_EQ(log.size(), 1u);
    // The log tells how far the device is ahead, the opposite of the offset: -1.5 becomes +1.5,
    // shown rounded as +2.
    EXPECT_EQ(log[0], "Reloj del servidor: el dispositivo va +2 s");
}

// A server ahead by 5 s means a device behind by 5, so the sign turns round. The 2.6 case shows
// rounding to the nearest second, not cutting off.
TEST_F(Device, OffsetLogCarriesTheSign) {
    const std::pair<double, std::string> cases[] = {{5.0, "-5"}, {-3.0, "+3"}, {2.6, "-3"}};
    for (const auto& [offset, shown] : cases) {
        auto g = make();
        // The previous round saved its offset in the same directory and this game has loaded it.
        // Starting from zero makes each jump equal to the offset given.
        Staging::server_offset(*g) = 0.0;
        log.clear();
        g->set_server_offset(offset);
        ASSERT_EQ(log.size(), 1u);
        EXPECT_EQ(log[0], "Reloj del servidor: el dispositivo va " + shown + " s");
    }
}

// The game rewrites only its own settings, so an address set by hand under network survives a
// save.
TEST_F(Device, SettingsFileKeepsForeignSections) {
    ASSERT_TRUE(write_file_atomic(dir.file("device.cfg"),
                                  "[network]\ncloud_url = http://127.0.0.1:9/cloud.php\n"
                                  "[graphics]\nquality = 7\n[clock]\nserver_offset = -4.25\n"));
    auto g = make();
    // Quality 7 is out of range and comes down to the highest level, 2.
    EXPECT_EQ(g->quality, 2);
    EXPECT_DOUBLE_EQ(g->server_offset(), -4.25);
    EXPECT_DOUBLE_EQ(g->now(), clock.unix_now() - 4.25);
    g->quality = 0;
    ASSERT_TRUE(g->save_device());
    ConfigFile cfg;
    ASSERT_TRUE(cfg.load(g->device_path()));
    EXPECT_EQ(cfg.get_string("network", "cloud_url"), "http://127.0.0.1:9/cloud.php");
    // The fallback of -1 tells a saved 0 apart from a missing key.
    EXPECT_EQ(cfg.get_int("graphics", "quality", -1), 0);
    EXPECT_DOUBLE_EQ(cfg.get_real("clock", "server_offset", 0.0), -4.25);
}

// A settings file that exists but has no quality is treated like no file for that one value, while
// the offset in it is still used.
TEST_F(Device, MissingQualityFallsBackToTheDefault) {
    ASSERT_TRUE(write_file_atomic(dir.file("device.cfg"), "[clock]\nserver_offset = 3\n"));
    auto g = make();  // desktop
    EXPECT_EQ(g->quality, 2);
    EXPECT_DOUBLE_EQ(g->server_offset(), 3.0);
}

TEST_F(Device, DefaultQualityByPlatform) {
    // Software renderers are recognised inside longer names, as with zink around llvmpipe or ANGLE
    // around SwiftShader. LLVM alone must not count, since the Radeon driver's name contains it
    // too. On mobile the model decides: Mali-G52 and Adreno 610 start at 0, Mali-G78 and Adreno
    // 640 at 1.
    const struct {
        PlatformKind kind;
        bool mobile_browser;
        const char* gpu;
        int quality;
    } cases[] = {
        // Software renderers start at the lowest level on desktop; a real adapter at the highest.
        {PlatformKind::desktop, false, "llvmpipe (LLVM 15.0.6, 256 bits)", 0},
        {PlatformKind::desktop, false, "softpipe", 0},
        {PlatformKind::desktop, false, "SwiftShader Device (Subzero)", 0},
        {PlatformKind::desktop, false, "Google SwiftShader", 0},
        {PlatformKind::desktop, false, "Microsoft Basic Render Driver", 0},
        {PlatformKind::desktop, false, "Software Rasterizer", 0},
        {PlatformKind::desktop, false, "zink (llvmpipe (LLVM 15.0.6, 256 bits))", 0},
        {PlatformKind::desktop, false, "AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6)", 2},
        {PlatformKind::desktop, false, "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", 2},
        {PlatformKind::desktop, false, "NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", 2},
        {PlatformKind::desktop, false, "", 2},
        // A browser drawing in software (the unmasked name) starts low too; otherwise medium.
        {PlatformKind::web, false,
         "ANGLE (Google, Vulkan 1.3.0 (SwiftShader Device (Subzero) (0x0000C0DE)), SwiftShader "
         "driver)",
         0},
        {PlatformKind::web, false, "ANGLE (Intel, Mesa Intel(R) UHD Graphics 620 (KBL GT2))", 1},
        {PlatformKind::web, false, "WebKit WebGL", 1},
        {PlatformKind::web, false, "", 1},
        {PlatformKind::web, true, "", 0},
        {PlatformKind::mobile, false, "Mali-G52 MC2", 0},
        {PlatformKind::mobile, false, "Mali-G78", 1},
        {PlatformKind::mobile, false, "PowerVR Rogue GE8320", 0},
        {PlatformKind::mobile, false, "Adreno (TM) 610", 0},
        {PlatformKind::mobile, false, "Adreno (TM) 640", 1},
        {PlatformKind::mobile, false, "Adreno (TM) 506", 0},
        {PlatformKind::mobile, false, "Mali-T830", 0},
    };
    for (const auto& c : cases) {
        PlatformInfo p;
        p.kind = c.kind;
        p.web_mobile_browser = c.mobile_browser;
        p.gpu_name = c.gpu;
        // Starting a game must not save the chosen quality, or the next case would load it in
        // place of its own default.
        auto g = make(nullptr, p);
        EXPECT_EQ(g->default_quality(), c.quality) << c.gpu;
        EXPECT_EQ(g->quality, c.quality) << c.gpu;
    }
}

TEST_F(Device, ASavedQualityWinsOverTheSoftwareRendererDefault) {
    PlatformInfo p;
    p.gpu_name = "llvmpipe (LLVM 15.0.6, 256 bits)";
    ASSERT_TRUE(write_file_atomic(dir.file("device.cfg"), "[graphics]\nquality = 2\n"));
    EXPECT_EQ(make(nullptr, p)->quality, 2);
    // This replaces the whole file, so the saved quality is gone and the renderer decides again.
    ASSERT_TRUE(write_file_atomic(dir.file("device.cfg"), "[clock]\nserver_offset = 1\n"));
    EXPECT_EQ(make(nullptr, p)->quality, 0);
}

// Runs in a zone 14 hours ahead of UTC, where the local date has already changed. A date taken
// from local time would fail the first check.
TEST_F(Device, TodayTurnsAtUtcMidnight) {
    const char* old_tz = std::getenv("TZ");
    // Copied because setenv may overwrite the text that getenv points to; afterwards old_tz only
    // tells whether the variable was set.
    const std::string saved = old_tz ? old_tz : "";
    setenv("TZ", "Pacific/Kiritimati", 1);
    tzset();
    auto g = make();
    clock.set(1'700'006'400.0 - 0.001);  // 2023-11-15 00:00:00 UTC
    EXPECT_EQ(g->today(), "2023-11-14");
    clock.set(1'700'006'400.0);
    EXPECT_EQ(g->today(), "2023-11-15");
    // One second back from midnight is 23:59:59 of the day before, so the date must come from the
    // corrected time.
    Staging::server_offset(*g) = -1.0;  // the server clock decides
    EXPECT_EQ(g->today(), "2023-11-14");
    if (old_tz)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    // The zone belongs to the whole process, so later tests need it restored and read again.
    tzset();
}

TEST_F(Device, ThePlayersSettingsAreKeptOnTheDevice) {
    {
        auto g = make();
        EXPECT_EQ(g->prefs.ui_size, 100);
        EXPECT_EQ(g->prefs.music_volume, 100);
        // In order: interface size, music volume, effects volume, reduced motion, safe colours.
        // All five differ from the defaults, so a field that was not saved would show.
        g->prefs = {140, 30, 80, true, true};
        ASSERT_TRUE(g->save_device());
        ASSERT_TRUE(g->save_game());
    }
    RecordingAudio audio;
    auto g = make(&audio);
    EXPECT_EQ(g->prefs.ui_size, 140);
    EXPECT_EQ(g->prefs.music_volume, 30);
    EXPECT_EQ(g->prefs.effects_volume, 80);
    EXPECT_TRUE(g->prefs.reduce_motion);
    EXPECT_TRUE(g->prefs.safe_colours);
    // Handed to the sound device at start, as the square of the slider.
    EXPECT_FLOAT_EQ(audio.music_volume, 0.09f);
    // A slider at 80 is 0.8, and 0.8 * 0.8 = 0.64; music at 30 gives 0.09 in the same way.
    EXPECT_FLOAT_EQ(audio.effects_volume, 0.64f);
    // Never in the city's save, so an export or the cloud carries none of it.
    const auto d = g->save_data();
    for (const char* k : {"ui_size", "music_volume", "reduce_motion", "safe_colours", "player"})
        EXPECT_FALSE(d.contains(k)) << k;
}

// Numbers out of range go to the nearest limit, 400 to UI_SIZE_MAX and -20 to 0. Text that is no
// number or switch gives the default instead, so abc leaves the effects at 100, not silent.
TEST_F(Device, PlayersSettingsOutOfRangeAreClamped) {
    ASSERT_TRUE(write_file_atomic(dir.file("device.cfg"),
                                  "[player]\nui_size=400\nmusic_volume=-20\neffects_volume=abc\n"
                                  "reduce_motion=maybe\n[graphics]\nquality=1\n"));
    auto g = make();
    EXPECT_EQ(g->prefs.ui_size, UI_SIZE_MAX);
    EXPECT_EQ(g->prefs.music_volume, 0);
    EXPECT_EQ(g->prefs.effects_volume, 100);
    EXPECT_FALSE(g->prefs.reduce_motion);
    // The bad values in one section do not keep the next one from being read.
    EXPECT_EQ(g->quality, 1);
}

}  // namespace
}  // namespace tevra::testing
