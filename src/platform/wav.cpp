/*
 * Turns a WAV image held in memory into interleaved 16-bit samples. SDL decodes it, the whole
 * frames are copied to a work buffer, and SDL converts them there in place. Channel count and rate
 * go in and out unchanged, so only the sample format differs. Failures come back as an empty
 * optional.
 */
#include "platform/wav.h"

#include <SDL.h>

#include <cstring>

#include "core/fs.h"

namespace tevra {

namespace {

// Frees what SDL_LoadWAV_RW hands over.
struct WavBuffer {
    Uint8* data = nullptr;
    Uint32 len = 0;
    ~WavBuffer() { SDL_FreeWAV(data); }
};

}  // namespace

std::optional<WavData> parse_wav(const std::string& bytes) {
    if (bytes.empty()) return std::nullopt;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return std::nullopt;
    SDL_AudioSpec spec{};
    WavBuffer buf;
    // The 1 makes SDL close rw on success and failure alike, so it is not freed here.
    if (!SDL_LoadWAV_RW(rw, 1, &spec, &buf.data, &buf.len)) return std::nullopt;
    // Mono or stereo only: the players have no other layout.
    if (spec.channels < 1 || spec.channels > 2 || spec.freq <= 0) return std::nullopt;
    WavData w;
    w.channels = spec.channels;
    w.rate = spec.freq;
    w.bits = SDL_AUDIO_BITSIZE(spec.format);
    // Whole frames in the players' format, 16-bit in the machine's byte order.
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_S16SYS, spec.channels,
                          spec.freq) < 0)
        return std::nullopt;
    const Uint32 frame = static_cast<Uint32>(w.bits / 8 * w.channels);
    // Drops a partial frame at the end: 16-bit stereo has 4-byte frames, so 1003 bytes become
    // 1000.
    const Uint32 len = buf.len - buf.len % frame;
    if (len == 0) return std::nullopt;
    // The conversion needs room to grow: 8-bit input doubles in length, which len_mult covers.
    std::vector<Uint8> work(static_cast<std::size_t>(len) * static_cast<std::size_t>(cvt.len_mult));
    std::memcpy(work.data(), buf.data, len);
    cvt.buf = work.data();
    cvt.len = static_cast<int>(len);
    if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) return std::nullopt;
    const int out = cvt.needed ? cvt.len_cvt : cvt.len;
    w.samples.resize(static_cast<std::size_t>(out) / sizeof(std::int16_t));
    std::memcpy(w.samples.data(), work.data(), w.samples.size() * sizeof(std::int16_t));
    return w;
}

std::optional<WavData> load_wav(const std::string& path) {
    const auto bytes = read_file(path);
    if (!bytes) return std::nullopt;
    return parse_wav(*bytes);
}

}  // namespace tevra
