#pragma once
// Reader for uncompressed PCM WAV files, the format of the game's sound assets.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tevra {

struct WavData {
    int channels = 0;
    int rate = 0;
    int bits = 0;                       // of the file; samples are always 16-bit here
    std::vector<std::int16_t> samples;  // interleaved
    double seconds() const {
        return channels && rate ? double(samples.size()) / channels / rate : 0.0;
    }
};

// Parses a RIFF/WAVE image holding 8- or 16-bit PCM; nothing for anything else.
std::optional<WavData> parse_wav(const std::string& bytes);
std::optional<WavData> load_wav(const std::string& path);

}  // namespace tevra
