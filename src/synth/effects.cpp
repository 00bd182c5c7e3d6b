// Short effect sounds. Each is built dry, given a touch of room and normalised to its own
// peak so the set sits at similar loudness in play.
#include <cmath>
#include <functional>
#include <map>
#include <utility>

#include "synth/sounds.h"

namespace tevra::sfx {

namespace {

Buffer silence(double secs) {
    return Buffer(samples(secs), 0.0f);
}

struct Room {
    float size = 0.0f, damp = 0.0f, mix = 0.0f;
};

// Common last steps: a little room (optional), a fade-out and the sound's own peak level.
Buffer finish(Buffer& b, double fade_out, float peak, Room room = {}) {
    if (room.mix > 0.0f) reverb(b, room.size, room.damp, room.mix);
    fade(b, 0.0, fade_out);
    normalise(b, peak);
    return std::move(b);
}

// Gentle bell: harmonic partials with a slightly inharmonic top for shimmer.
const std::vector<Partial> CHIME{
    {1.0, 1.0, 0.32}, {2.0, 0.45, 0.16}, {3.0, 0.2, 0.09}, {4.16, 0.1, 0.05}};

Buffer coin() {
    Buffer b = silence(0.8);
    add_partials(b, 0.0, midi_hz(83), 0.6, 0.8f, CHIME, 0.002);    // B5
    add_partials(b, 0.085, midi_hz(88), 0.7, 1.0f, CHIME, 0.002);  // E6
    return finish(b, 0.05, 0.8f, {0.7f, 0.4f, 0.15f});
}

// One hammer blow on wood: a falling thud, the wood's short modes and the strike's click.
void hammer_hit(Buffer& b, Noise& n, double at, float amp) {
    add_glide(b, at, 160.0, 70.0, 0.2, 0.9f * amp, 0.001, 0.05);
    add_partials(b, at, 410.0, 0.15, 0.5f * amp,
                 {{1.0, 1.0, 0.045}, {1.73, 0.6, 0.03}, {2.91, 0.35, 0.018}}, 0.0005);
    add_noise_burst(b, n, at, 0.05, 0.7f * amp, 2400.0, 1.1, 0.006);
    add_noise_burst(b, n, at, 0.12, 0.8f * amp, 220.0, 1.5, 0.03);
}

Buffer build() {
    Noise n(11);
    Buffer b = silence(0.55);
    hammer_hit(b, n, 0.0, 1.0f);
    hammer_hit(b, n, 0.19, 0.7f);
    return finish(b, 0.04, 0.85f, {0.55f, 0.5f, 0.12f});
}

Buffer click() {
    Noise n(3);
    Buffer b = silence(0.06);
    add_partials(b, 0.0, 1900.0, 0.05, 0.6f, {{1.0, 1.0, 0.006}}, 0.0004);
    add_partials(b, 0.0, 820.0, 0.05, 0.4f, {{1.0, 1.0, 0.01}}, 0.0006);
    add_noise_burst(b, n, 0.0, 0.03, 0.25f, 4200.0, 0.9, 0.003);
    Biquad lp = Biquad::lowpass(6000.0);
    for (float& s : b) s = lp.process(s);
    return finish(b, 0.015, 0.5f);
}

// Warm brass-like voice: sawtooth-ish harmonics that fade faster as they rise.
std::vector<Partial> brass(double tau) {
    std::vector<Partial> p;
    for (int k = 1; k <= 8; ++k) p.push_back({double(k), 1.0 / k, tau / (1.0 + 0.25 * (k - 1))});
    return p;
}

Buffer levelup() {
    Buffer b = silence(1.6);
    const int notes[] = {72, 76, 79};  // C5 E5 G5, then a held C6 chord
    for (int i = 0; i < 3; ++i)
        add_partials(b, 0.11 * i, midi_hz(notes[i]), 0.3, 0.7f, brass(0.2), 0.01);
    for (int n : {84, 79, 76})
        add_partials(b, 0.33, midi_hz(n), 1.05, n == 84 ? 0.8f : 0.4f, brass(0.7), 0.015);
    add_partials(b, 0.36, midi_hz(96), 0.9, 0.25f, CHIME, 0.002);  // sparkle on top
    return finish(b, 0.2, 0.85f, {0.78f, 0.35f, 0.22f});
}

Buffer error() {
    Buffer b = silence(0.36);
    std::vector<Partial> buzz;
    for (int k = 1; k <= 12; ++k) buzz.push_back({double(k), 1.0 / k, 0.5});
    add_partials(b, 0.0, 146.8, 0.13, 0.8f, buzz, 0.01);   // D3
    add_partials(b, 0.17, 130.8, 0.17, 0.8f, buzz, 0.01);  // C3
    Biquad lp = Biquad::lowpass(900.0, 0.6);
    for (float& s : b) s = lp.process(s);
    return finish(b, 0.02, 0.5f);
}

Buffer cash() {
    Noise n(23);
    Buffer b = silence(1.1);
    // "Ka": the drawer's mechanical clack.
    for (double at : {0.0, 0.045}) {
        add_noise_burst(b, n, at, 0.06, 0.9f, 1700.0, 2.0, 0.012);
        add_noise_burst(b, n, at, 0.04, 0.5f, 3600.0, 3.0, 0.007);
    }
    add_glide(b, 0.0, 180.0, 90.0, 0.08, 0.5f, 0.001, 0.02);
    // "Ching": two beating bells.
    const std::vector<Partial> bell{
        {1.0, 1.0, 0.45}, {2.32, 0.5, 0.22}, {3.7, 0.3, 0.12}, {5.1, 0.15, 0.07}};
    add_partials(b, 0.1, 1760.0, 0.9, 0.6f, bell, 0.001);
    add_partials(b, 0.1, 1765.0, 0.9, 0.4f, bell, 0.001);
    add_partials(b, 0.1, 2217.5, 0.8, 0.35f, bell, 0.001);
    return finish(b, 0.1, 0.8f, {0.7f, 0.4f, 0.15f});
}

Buffer pop() {
    Noise n(5);
    Buffer b = silence(0.13);
    add_glide(b, 0.0, 320.0, 1150.0, 0.07, 1.0f, 0.001, 0.022);
    add_noise_burst(b, n, 0.0, 0.01, 0.3f, 1500.0, 1.0, 0.002);
    return finish(b, 0.03, 0.75f);
}

// Brown-ish noise: integrated white noise with a leak so it never drifts off.
float brown(Noise& n, float& state) {
    state = state * 0.997f + n.white() * 0.06f;
    return state;
}

Buffer thunder() {
    Noise n(1234);
    const double len = 5.0;
    Buffer b = silence(len);
    // Rolls: slow swells at varied times that make the rumble travel.
    struct Roll {
        double at, width, amp;
    };
    std::vector<Roll> rolls{{0.05, 0.15, 1.0}};
    for (int i = 0; i < 6; ++i)
        rolls.push_back({n.uniform(0.3, 3.2), n.uniform(0.25, 0.7), n.uniform(0.35, 0.8)});
    OnePole a, c;
    float br = 0.0f;
    Biquad hp = Biquad::highpass(28.0);
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / RATE;
        double env = 0.0;
        for (const Roll& r : rolls) {
            const double d = (t - r.at) / r.width;
            env += r.amp * std::exp(-d * d);
        }
        env *= std::exp(-t / 2.2) * std::min(1.0, t / 0.01);
        const double cutoff = 180.0 + 3200.0 * std::exp(-t / 0.12);
        a.set_cutoff(cutoff);
        c.set_cutoff(cutoff * 1.3);
        const float crack = c.process(a.process(n.white()));
        const float rumble = brown(n, br);
        b[i] = hp.process(static_cast<float>(env * (crack * 1.6 + rumble * 0.9)));
    }
    return finish(b, 1.2, 0.9f, {0.86f, 0.3f, 0.3f});
}

Buffer quake() {
    Noise n(777);
    const double len = 3.6;
    Buffer b = silence(len);
    OnePole l1, l2;
    l1.set_cutoff(95.0);
    l2.set_cutoff(95.0);
    Biquad hp = Biquad::highpass(25.0);
    float br = 0.0f, tremor = 0.0f;
    OnePole tremor_lp;
    tremor_lp.set_cutoff(7.0);
    double sub = 0.0;
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / RATE;
        const double env = std::min(1.0, t / 0.45) * std::exp(-std::max(0.0, t - 1.4) / 0.8);
        tremor = tremor_lp.process(n.white() * 30.0f);
        const float deep = l2.process(l1.process(brown(n, br) * 3.0f));
        sub += 2.0 * PI * (34.0 + 4.0 * std::sin(2.0 * PI * 0.7 * t)) / RATE;
        const double s = deep * (0.7 + 0.3 * tremor) + 0.35 * std::sin(sub);
        b[i] = hp.process(static_cast<float>(env * s));
    }
    // Debris rattling in the middle of the shake.
    for (int i = 0; i < 40; ++i)
        add_noise_burst(b, n, n.uniform(0.3, 2.4), 0.05, static_cast<float>(n.uniform(0.02, 0.06)),
                        n.uniform(700.0, 2000.0), 3.0, 0.01);
    return finish(b, 0.8, 0.9f);
}

}  // namespace

const std::vector<std::string>& sound_names() {
    static const std::vector<std::string> names{"coin", "build", "click",   "levelup", "error",
                                                "cash", "pop",   "thunder", "quake",   "music"};
    return names;
}

Buffer make_sound(const std::string& name) {
    static const std::map<std::string, std::function<Buffer()>> makers{
        {"coin", coin},   {"build", build},     {"click", click}, {"levelup", levelup},
        {"error", error}, {"cash", cash},       {"pop", pop},     {"thunder", thunder},
        {"quake", quake}, {"music", make_music}};
    const auto it = makers.find(name);
    return it == makers.end() ? Buffer{} : it->second();
}

}  // namespace tevra::sfx
