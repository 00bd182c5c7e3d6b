#include "platform/wav.h"

#include "core/fs.h"

namespace tevra {

namespace {

std::uint32_t le(const std::string& b, std::size_t at, int n) {
    std::uint32_t v = 0;
    for (int i = n - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + i]);
    return v;
}

}  // namespace

std::optional<WavData> parse_wav(const std::string& b) {
    if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0)
        return std::nullopt;
    WavData w;
    bool have_fmt = false;
    std::size_t at = 12;
    while (at + 8 <= b.size()) {
        const std::string id = b.substr(at, 4);
        const std::size_t size = le(b, at + 4, 4);
        const std::size_t body = at + 8;
        if (size > b.size() - body) return std::nullopt;  // truncated chunk
        if (id == "fmt ") {
            if (size < 16 || le(b, body, 2) != 1) return std::nullopt;  // PCM only
            w.channels = static_cast<int>(le(b, body + 2, 2));
            w.rate = static_cast<int>(le(b, body + 4, 4));
            w.bits = static_cast<int>(le(b, body + 14, 2));
            if (w.channels < 1 || w.channels > 2 || w.rate <= 0 || (w.bits != 8 && w.bits != 16))
                return std::nullopt;
            have_fmt = true;
        } else if (id == "data") {
            if (!have_fmt) return std::nullopt;
            const std::size_t n = size / (w.bits / 8);
            w.samples.resize(n);
            for (std::size_t i = 0; i < n; ++i) {
                w.samples[i] = w.bits == 16
                                   ? static_cast<std::int16_t>(le(b, body + 2 * i, 2))
                                   : static_cast<std::int16_t>(
                                         (static_cast<unsigned char>(b[body + i]) - 128) * 256);
            }
            return w;
        }
        at = body + size + (size & 1);  // chunks are padded to even sizes
    }
    return std::nullopt;
}

std::optional<WavData> load_wav(const std::string& path) {
    const auto bytes = read_file(path);
    if (!bytes) return std::nullopt;
    return parse_wav(*bytes);
}

}  // namespace tevra
