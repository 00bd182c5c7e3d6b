// OpenAL output against OpenAL Soft's "null" device (set by ctest), so no sound card is needed.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "core/fs.h"
#include "platform/openal_audio.h"

using namespace tevra;

namespace {

// Base names of the effect files. The music track is left out because it goes through load_music()
// and not load_effect().
const char* const EFFECTS[] = {"coin", "build", "click",   "levelup", "error",
                               "cash", "pop",   "thunder", "quake"};

std::string sfx(const std::string& name) {
    return asset_path("sfx/" + name + ".wav");
}

// Polls until `done` holds or the time runs out.
template <class F>
bool eventually(F done, double secs = 3.0) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(secs);
    while (std::chrono::steady_clock::now() < end) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // One last check after the deadline, so a condition that came true during the final sleep
    // still counts.
    return done();
}

class OpenAl : public ::testing::Test {
  protected:
    void SetUp() override {
        audio_ = OpenAlAudio::open();
        // Skipping in SetUp keeps the test body from running, so the tests can use audio_ without
        // a null check.
        if (!audio_) GTEST_SKIP() << "no OpenAL device (run through ctest for the null device)";
    }
    std::unique_ptr<OpenAlAudio> audio_;
};

}  // namespace

TEST_F(OpenAl, LoadsEveryGeneratedSound) {
    for (const char* name : EFFECTS) {
        EXPECT_TRUE(audio_->load_effect(name, sfx(name))) << name;
        EXPECT_TRUE(audio_->has_effect(name)) << name;
    }
    EXPECT_TRUE(audio_->load_music(sfx("music"), -12.0f));
    EXPECT_TRUE(audio_->has_music());
}

// A failed load must leave nothing registered under the name. Starting the music or playing the
// effect afterwards does nothing, which shows as music_playing() and player_busy() staying false.
TEST_F(OpenAl, MissingOrBrokenAssetLeavesThatSoundSilent) {
    EXPECT_FALSE(audio_->load_effect("coin", "/nonexistent/coin.wav"));
    EXPECT_FALSE(audio_->has_effect("coin"));
    EXPECT_FALSE(audio_->load_music("/nonexistent/music.wav", -12.0f));
    EXPECT_FALSE(audio_->has_music());
    audio_->start_music();
    EXPECT_FALSE(audio_->music_playing());
    audio_->play_on(0, "coin", 1.0f);
    EXPECT_FALSE(audio_->player_busy(0));
}

TEST_F(OpenAl, EffectPlayerIsBusyUntilItsSoundEnds) {
    ASSERT_TRUE(audio_->load_effect("click", sfx("click")));
    audio_->play_on(2, "click", 1.04f);
    EXPECT_TRUE(audio_->player_busy(2));
    for (int p : {0, 1, 3, 4, 5}) EXPECT_FALSE(audio_->player_busy(p)) << p;
    // Nothing but player_busy() is called while waiting, so that call alone has to notice that the
    // sound has ended.
    EXPECT_TRUE(eventually([&] { return !audio_->player_busy(2); }));
    // Out-of-range players are never busy and ignore requests.
    audio_->play_on(Audio::EFFECT_PLAYERS, "click", 1.0f);
    EXPECT_FALSE(audio_->player_busy(-1));
    EXPECT_FALSE(audio_->player_busy(Audio::EFFECT_PLAYERS));
}

TEST_F(OpenAl, ReloadingASoundThatIsPlayingIsSafe) {
    ASSERT_TRUE(audio_->load_effect("t", sfx("thunder")));
    audio_->play_on(0, "t", 1.0f);
    // Replaces the sound under the same name while player 0 may still be using the old one, then
    // reuses that player at once.
    ASSERT_TRUE(audio_->load_effect("t", sfx("pop")));
    audio_->play_on(0, "t", 0.96f);
    EXPECT_TRUE(eventually([&] { return !audio_->player_busy(0); }));
}

TEST_F(OpenAl, MusicLoopsUntilStopped) {
    ASSERT_TRUE(audio_->load_music(sfx("pop"), -12.0f));  // a short track shows the looping
    audio_->start_music();
    EXPECT_TRUE(audio_->music_playing());
    // sfx_test.cpp holds "pop" to at most 0.4 s, so 400 ms covers a whole pass and only looping
    // can keep it playing.
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    EXPECT_TRUE(audio_->music_playing());
    audio_->stop_music();
    EXPECT_FALSE(audio_->music_playing());
}

TEST(OpenAlWithoutDevice, ReportsFailureSoTheGameFallsBackToSilence) {
    // The "threadsafe" style runs the test binary again for the child, so ALSOFT_DRIVERS is set
    // there before OpenAL has opened anything.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // In a fresh process, with no usable backend, no device opens.
    EXPECT_EXIT(
        {
            ::setenv("ALSOFT_DRIVERS", "no-such-backend", 1);
            std::string logged;
            const bool opened =
                OpenAlAudio::open([&](const std::string& s) { logged = s; }) != nullptr;
            std::_Exit(!opened && !logged.empty() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}
