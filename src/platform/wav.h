#pragma once
// WAV files read through SDL (the game's sound assets are 16-bit PCM), turned into the
// 16-bit samples the players take.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tevra {

struct WavData {
    int channels = 0;
    int rate = 0;
    int bits = 0;                       // as SDL decoded the file; samples are always 16-bit
    std::vector<std::int16_t> samples;  // interleaved
    double seconds() const {
        return channels && rate ? double(samples.size()) / channels / rate : 0.0;
    }
};

// Parses a RIFF/WAVE image that SDL reads (PCM, float, ADPCM), mono or stereo; nothing for
// anything else or for a file without one whole frame.
std::optional<WavData> parse_wav(const std::string& bytes);
std::optional<WavData> load_wav(const std::string& path);

}  // namespace tevra
