// The generated sound assets: valid, audible, unclipped, of sensible length, reproducible.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/fs.h"
#include "platform/wav.h"
#include "support/temp_dir.h"

using namespace tevra;

namespace {

// A sound and the shortest and longest length it may have, in seconds, both limits included.
struct Expected {
    const char* name;
    double min_secs, max_secs;
};

const Expected SOUNDS[] = {
    {"coin", 0.2, 1.5},   {"build", 0.2, 1.5},    {"click", 0.02, 0.2}, {"levelup", 0.5, 2.5},
    {"error", 0.15, 1.0}, {"cash", 0.4, 2.0},     {"pop", 0.05, 0.4},   {"thunder", 2.0, 8.0},
    {"quake", 1.5, 6.0},  {"music", 30.0, 120.0},
};

// Loudness of the samples from "from" up to but not including "to", as a share of full scale: a
// constant 16384 gives 0.5. The products are taken in double so the sum cannot overflow, and an
// empty range gives 0 instead of dividing by zero.
double rms(const std::vector<std::int16_t>& s, std::size_t from, std::size_t to) {
    double sum = 0.0;
    for (std::size_t i = from; i < to; ++i) sum += double(s[i]) * s[i];
    return std::sqrt(sum / std::max<std::size_t>(1, to - from)) / 32768.0;
}

class SoundAsset : public ::testing::TestWithParam<Expected> {};

}  // namespace

TEST_P(SoundAsset, IsAudibleUnclippedMonoPcmOfSensibleLength) {
    const Expected e = GetParam();
    const auto wav = load_wav(asset_path(std::string("sfx/") + e.name + ".wav"));
    ASSERT_TRUE(wav) << e.name;
    EXPECT_EQ(wav->channels, 1);
    EXPECT_EQ(wav->bits, 16);
    EXPECT_TRUE(wav->rate == 22050 || wav->rate == 44100) << wav->rate;
    EXPECT_GE(wav->seconds(), e.min_secs);
    EXPECT_LE(wav->seconds(), e.max_secs);

    const auto& s = wav->samples;
    int peak = 0;
    // Widened to int first, because the magnitude of -32768 does not fit in 16 bits.
    for (auto v : s) peak = std::max(peak, std::abs(int(v)));
    // In sample values, the peak has to lie between 9831 and 32111.
    EXPECT_GT(peak, 0.3 * 32767) << "not normalised";
    EXPECT_LT(peak, 0.98 * 32767) << "clipped";
    EXPECT_GT(rms(s, 0, s.size()), 0.01) << "too quiet";
}

TEST_P(SoundAsset, StartsAndEndsWithoutAClick) {
    const Expected e = GetParam();
    const auto wav = load_wav(asset_path(std::string("sfx/") + e.name + ".wav"));
    ASSERT_TRUE(wav && wav->samples.size() > 2);
    const auto& s = wav->samples;
    if (std::string(e.name) == "music") {
        // The loop point must be as smooth as the track itself, and the level must not dip.
        int largest_step = 0;
        for (std::size_t i = 1; i < s.size(); ++i)
            largest_step = std::max(largest_step, std::abs(s[i] - s[i - 1]));
        // When the track loops, the last sample is followed by the first, so that jump is held to
        // half the largest step found inside the track.
        EXPECT_LE(std::abs(s.front() - s.back()), largest_step / 2);
        // Half a second of samples, 11025 at 22050 Hz. Neither end may be quieter than 0.3 times
        // the other.
        const std::size_t half_sec = wav->rate / 2;
        const double head = rms(s, 0, half_sec), tail = rms(s, s.size() - half_sec, s.size());
        EXPECT_GT(head, 0.3 * tail);
        EXPECT_GT(tail, 0.3 * head);
    } else {
        // 300 is just under 1% of full scale, so an effect starts and stops close to silence.
        EXPECT_LT(std::abs(s.front()), 300);
        EXPECT_LT(std::abs(s.back()), 300);
    }
}

// What the players get is the file's own samples, every one of them, at the file's rate: the
// shipped sounds are 16-bit mono PCM, so nothing may be converted, resampled or dropped.
TEST_P(SoundAsset, LoadsEverySampleOfTheFileAsWritten) {
    const Expected e = GetParam();
    const std::string path = asset_path(std::string("sfx/") + e.name + ".wav");
    const auto bytes = read_file(path);
    ASSERT_TRUE(bytes) << path;
    // Reads n bytes as a little-endian number, starting from the last and most significant: the
    // bytes 34 12 give 0x12, then 0x1234.
    const auto le = [&b = *bytes](std::size_t at, int n) {
        unsigned v = 0;
        for (int i = n - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + i]);
        return v;
    };
    // The canonical layout the generator writes: RIFF, a 16-byte fmt chunk, then data.
    ASSERT_EQ(bytes->compare(12, 4, "fmt "), 0);
    ASSERT_EQ(bytes->compare(36, 4, "data"), 0);
    // The fmt chunk starts at 12 and takes 8 + 16 bytes, which puts "data" at 36, its size at 40
    // and the samples at 44, two bytes each.
    const std::size_t n = le(40, 4) / 2;
    // Rules out anything after the samples and keeps the reads in the loop below within the file.
    ASSERT_EQ(bytes->size(), 44 + 2 * n);
    const auto wav = load_wav(path);
    ASSERT_TRUE(wav);
    EXPECT_EQ(wav->rate, static_cast<int>(le(24, 4)));
    ASSERT_EQ(wav->samples.size(), n);
    // Counted and checked once, so a bad file gives one failure and not one for each sample.
    std::size_t differ = 0;
    for (std::size_t i = 0; i < n; ++i)
        differ += wav->samples[i] != static_cast<std::int16_t>(le(44 + 2 * i, 2));
    EXPECT_EQ(differ, 0u);
}

// The sound's name becomes part of the test name, so names in SOUNDS must be unique and hold only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(AllSounds, SoundAsset, ::testing::ValuesIn(SOUNDS),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SoundGenerator, WritesTheSameBytesEveryRun) {
    tevra::testing::TempDir dir("sfxgen");
    const std::string cmd = std::string(TEVRA_SFXGEN) + " " + dir.path();
    // Given only a directory, the generator must write every sound in the table.
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    for (const Expected& e : SOUNDS) {
        const std::string file = std::string(e.name) + ".wav";
        const auto fresh = read_file(dir.file(file));
        ASSERT_TRUE(fresh) << file;
        EXPECT_TRUE(*fresh == read_file(asset_path("sfx/" + file)).value_or("")) << file;
    }
}

TEST(SoundGenerator, RefusesAnUnknownName) {
    tevra::testing::TempDir dir("sfxgen-bad");
    // The complaint on stderr is expected and discarded; the exit status and the absent file are
    // what count.
    const std::string cmd = std::string(TEVRA_SFXGEN) + " " + dir.path() + " nosuch 2>/dev/null";
    EXPECT_NE(std::system(cmd.c_str()), 0);
    EXPECT_FALSE(file_exists(dir.file("nosuch.wav")));
}
