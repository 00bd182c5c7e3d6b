// The WAV reader: the layouts it accepts and the damaged or foreign files it turns away.
#include "platform/wav.h"

#include <gtest/gtest.h>

using namespace tevra;

namespace {

std::string u16(unsigned v) {
    return {char(v & 0xff), char(v >> 8)};
}
std::string u32(unsigned v) {
    return u16(v & 0xffff) + u16(v >> 16);
}

std::string wav(int format, int channels, int rate, int bits, const std::string& data,
                const std::string& extra_chunk = "") {
    std::string fmt = u16(format) + u16(channels) + u32(rate) + u32(rate * channels * bits / 8) +
                      u16(channels * bits / 8) + u16(bits);
    std::string body = "WAVEfmt " + u32(16) + fmt + extra_chunk + "data" + u32(data.size()) + data;
    return "RIFF" + u32(body.size()) + body;
}

}  // namespace

TEST(Wav, Reads16BitMonoAndSkipsOtherChunks) {
    // An odd-sized LIST chunk is padded to an even length before the data chunk.
    const std::string list = "LIST" + u32(3) + "abc" + std::string(1, '\0');
    const auto w = parse_wav(wav(1, 1, 22050, 16, u16(1000) + u16(0xFC18), list));
    ASSERT_TRUE(w);
    EXPECT_EQ(w->rate, 22050);
    ASSERT_EQ(w->samples.size(), 2u);
    EXPECT_EQ(w->samples[0], 1000);
    EXPECT_EQ(w->samples[1], -1000);
}

TEST(Wav, Widens8BitStereoTo16Bit) {
    const auto w =
        parse_wav(wav(1, 2, 44100, 8, std::string{char(128), char(255), char(0), char(128)}));
    ASSERT_TRUE(w);
    EXPECT_EQ(w->channels, 2);
    EXPECT_EQ(w->bits, 8);
    // SDL scales through float, so a sample may land one step off the plain shift.
    const std::int16_t want[] = {0, 127 * 256, -128 * 256, 0};
    ASSERT_EQ(w->samples.size(), 4u);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(w->samples[i], want[i], 1) << i;
    EXPECT_DOUBLE_EQ(w->seconds(), 2.0 / 44100);
}

TEST(Wav, RejectsWhatItCannotPlay) {
    const std::string good = wav(1, 1, 22050, 16, u16(1) + u16(2));
    const std::string cases[] = {
        "",
        "not a wave file at all",
        good.substr(0, good.size() - 3),           // data chunk cut short
        wav(1, 6, 22050, 16, std::string(12, 0)),  // surround
        wav(1, 1, 22050, 16, ""),                  // no sound at all
        "RIFF" + u32(4) + "WAVE",                  // no chunks
    };
    for (const auto& c : cases) EXPECT_FALSE(parse_wav(c)) << c.size() << " bytes";
}

TEST(Wav, TurnsFloatAnd24BitInto16Bit) {
    const auto f = parse_wav(wav(3, 1, 22050, 32, u32(0x3f000000) + u32(0xbf800000)));  // .5, -1
    ASSERT_TRUE(f);
    ASSERT_EQ(f->samples.size(), 2u);
    EXPECT_NEAR(f->samples[0], 16384, 1);
    EXPECT_LE(f->samples[1], -32767);
    const auto p = parse_wav(wav(1, 1, 22050, 24, std::string{0, 0, 0x40, 0, 0, char(0xc0)}));
    ASSERT_TRUE(p);
    ASSERT_EQ(p->samples.size(), 2u);
    EXPECT_NEAR(p->samples[0], 0x4000, 1);
    EXPECT_NEAR(p->samples[1], -0x4000, 1);
}

TEST(Wav, MissingFileIsNothing) {
    EXPECT_FALSE(load_wav("/nonexistent/tevra/x.wav"));
}
