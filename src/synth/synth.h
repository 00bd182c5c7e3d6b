#pragma once
// Small deterministic synthesis toolkit for the game's sound effects and music: oscillators,
// envelopes, filters, noise and a reverb, all on float buffers at one sample rate.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace tevra::sfx {

constexpr int RATE = 44100;
constexpr double PI = 3.14159265358979323846;
using Buffer = std::vector<float>;

inline std::size_t samples(double secs) {
    return static_cast<std::size_t>(secs * RATE + 0.5);
}
inline double midi_hz(double note) {
    return 440.0 * std::exp2((note - 69.0) / 12.0);
}

// Seeded xorshift noise so every build writes byte-identical files.
class Noise {
  public:
    explicit Noise(std::uint64_t seed) : s_(seed ? seed : 0x9E3779B97F4A7C15ull) {}
    float white();  // uniform in [-1, 1]
    double uniform(double a, double b);

  private:
    std::uint64_t s_;
};

// RBJ biquad; coefficients set for one of three shapes.
class Biquad {
  public:
    static Biquad lowpass(double hz, double q = 0.707);
    static Biquad highpass(double hz, double q = 0.707);
    static Biquad bandpass(double hz, double q);
    float process(float x);

  private:
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// One-pole low-pass whose cutoff may change per sample.
class OnePole {
  public:
    void set_cutoff(double hz);
    float process(float x) { return z_ += a_ * (x - z_); }

  private:
    float a_ = 1.0f, z_ = 0.0f;
};

// A partial of an additive voice: frequency ratio, amplitude and decay time constant.
struct Partial {
    double ratio, amp, tau;
};

// Adds an additively built note: each partial decays exponentially after an attack ramp.
// With wrap, samples past the end continue at the start (for seamless loops).
void add_partials(Buffer& out, double start, double hz, double length, float amp,
                  const std::vector<Partial>& partials, double attack, bool wrap = false);

// Adds a tone whose frequency glides exponentially from hz0 to hz1 over its length, with an
// attack-decay envelope (linear attack, exponential decay with time constant tau).
void add_glide(Buffer& out, double start, double hz0, double hz1, double length, float amp,
               double attack, double tau);

// Adds band-limited noise through a band-pass filter with an exponential decay.
void add_noise_burst(Buffer& out, Noise& noise, double start, double length, float amp,
                     double centre_hz, double q, double tau);

// Adds `src` into `out` at sample `pos`; with wrap, the overflow goes to the start.
void mix_in(Buffer& out, const Buffer& src, std::size_t pos, float gain = 1.0f, bool wrap = false);

// Mono Schroeder-Freeverb reverb; `mix` is the wet share. With loop, the buffer is treated as
// periodic so that the tail at the end continues into its start.
void reverb(Buffer& buf, float room, float damp, float mix, bool loop = false);

// Scales so that the largest magnitude equals `peak`.
void normalise(Buffer& buf, float peak);
// Linear fades at both ends (seconds).
void fade(Buffer& buf, double in, double out);

}  // namespace tevra::sfx
