// Sound effects on six players and the music track.
#include "game/staging.h"
#include "support/game_fixture.h"

namespace tevra::testing {
namespace {

using SoundTest = GameTest;

// Music is set up only when there is a display, so the tests about it ask for this platform; the
// fixture's default one plays none.
PlatformInfo with_display() {
    PlatformInfo p;
    p.headless = false;
    return p;
}

TEST_F(SoundTest, LoadsEveryEffectAndTheMusic) {
    RecordingAudio audio;
    auto g = make(&audio, with_display());
    std::vector<std::string> names;
    for (const auto& [name, path] : audio.effects) {
        names.push_back(name);
        EXPECT_EQ(path, asset_path("sfx/" + name + ".wav"));
    }
    // The order counts here as well as the names, since the vectors are compared element by
    // element.
    EXPECT_EQ(names, (std::vector<std::string>{"coin", "build", "click", "levelup", "error", "cash",
                                               "pop", "thunder", "quake"}));
    EXPECT_EQ(audio.music_path, asset_path("sfx/music.wav"));
    EXPECT_FLOAT_EQ(audio.music_db, -12.0f);
    EXPECT_TRUE(audio.playing);
}

TEST(SoundNames, AreTheEffectFiles) {
    const struct {
        Sound s;
        std::string_view name;
    } cases[] = {{Sound::Coin, "coin"},       {Sound::Build, "build"},     {Sound::Click, "click"},
                 {Sound::LevelUp, "levelup"}, {Sound::Error, "error"},     {Sound::Cash, "cash"},
                 {Sound::Pop, "pop"},         {Sound::Thunder, "thunder"}, {Sound::Quake, "quake"}};
    // Adding a sound without a row in the table stops the build, so the loop below cannot miss
    // one.
    static_assert(std::size(cases) == SOUND_NAMES.size());
    for (const auto& c : cases) EXPECT_EQ(sound_name(c.s), c.name);
}

// Players 0 and 1 are busy, so each sound must go to player 2. The pitch varies from one play to
// the next, and 200 of them give a value outside 0.96 to 1.04 a fair chance to show.
TEST_F(SoundTest, FirstFreePlayerWithAPitchNearOne) {
    RecordingAudio audio;
    auto g = make(&audio);
    audio.busy[0] = audio.busy[1] = true;
    for (int i = 0; i < 200; ++i) g->play(Sound::Coin);
    ASSERT_EQ(audio.plays.size(), 200u);
    for (const auto& p : audio.plays) {
        EXPECT_EQ(p.player, 2);
        EXPECT_GE(p.pitch, 0.96f);
        EXPECT_LE(p.pitch, 1.04f);
    }
}

// Tries three causes one at a time, each undone before the next, so that none hides another: no
// effect loaded, all players busy, sound switched off.
TEST_F(SoundTest, DroppedWhenOffMissingOrAllBusy) {
    RecordingAudio audio;
    auto g = make(&audio);
    const auto loaded = audio.effects;
    audio.effects.clear();  // as when no file could be loaded
    g->play(Sound::Coin);
    audio.effects = loaded;
    for (bool& b : audio.busy) b = true;
    g->play(Sound::Coin);
    for (bool& b : audio.busy) b = false;
    g->sound_on = false;
    g->play(Sound::Coin);
    EXPECT_TRUE(audio.plays.empty());
}

TEST_F(SoundTest, MusicFollowsTheSoundSetting) {
    RecordingAudio audio;
    auto g = make(&audio, with_display());
    ASSERT_TRUE(audio.playing);
    g->sound_on = false;
    // sound_on is a plain field, and update_music is what applies it to the track.
    g->update_music();
    EXPECT_FALSE(audio.playing);
    g->sound_on = true;
    g->update_music();
    EXPECT_TRUE(audio.playing);
}

TEST_F(SoundTest, NoMusicWithoutADisplay) {
    RecordingAudio audio;
    auto g = make(&audio);
    EXPECT_FALSE(audio.playing);
    // The track is not even loaded, which is more than not playing it.
    EXPECT_TRUE(audio.music_path.empty());
}

// With no coins, buy returns 0 in place of a uid. The toast must carry the same text that
// buy_block_reason gives beforehand, and the error sound must be the only one, with no build or
// coin sound beside it.
TEST_F(SoundTest, RefusalToastsAndBeeps) {
    RecordingAudio audio;
    auto g = make(&audio);
    std::vector<std::string> toasts;
    auto c = g->toast.connect([&](std::string t) { toasts.push_back(t); });
    Staging::coins(*g) = 0;
    const Refusal why = g->buy_block_reason("casita");
    ASSERT_EQ(why, Refusal{Reason::Coins});
    EXPECT_EQ(g->buy("casita", 40, 40, 0), 0);
    EXPECT_EQ(toasts, (std::vector<std::string>{why.message()}));
    ASSERT_EQ(audio.plays.size(), 1u);
    EXPECT_EQ(audio.plays[0].name, "error");
}

}  // namespace
}  // namespace tevra::testing
