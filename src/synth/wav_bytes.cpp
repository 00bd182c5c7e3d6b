// The WAV container of a synthesised sound.
#include <cmath>
#include <string>

#include "synth/sounds.h"

namespace tevra::sfx {

namespace {

// Low byte first, as WAV requires; masking keeps the two's complement form, so -2 becomes fe ff.
void put16(std::string& s, int v) {
    s.push_back(static_cast<char>(v & 0xff));
    s.push_back(static_cast<char>((v >> 8) & 0xff));
}

void put32(std::string& s, unsigned v) {
    for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

}  // namespace

std::string wav_bytes(const Buffer& b) {
    const unsigned data = static_cast<unsigned>(b.size() * 2);
    std::string s = "RIFF";
    // Counts what follows this field: 36 header bytes plus the samples. Three samples give 42, in
    // a string of 50 bytes.
    put32(s, 36 + data);
    s += "WAVEfmt ";
    put32(s, 16);
    put16(s, 1);  // PCM
    put16(s, 1);  // mono
    put32(s, RATE);
    put32(s, RATE * 2);
    put16(s, 2);
    put16(s, 16);
    s += "data";
    put32(s, data);
    for (float x : b) {
        // Clamping before scaling makes an overloud 1.5 clip at 32767 instead of wrapping to a
        // negative value.
        const long v = std::lround(std::fmax(-1.0f, std::fmin(1.0f, x)) * 32767.0f);
        put16(s, static_cast<int>(v));
    }
    return s;
}

}  // namespace tevra::sfx
