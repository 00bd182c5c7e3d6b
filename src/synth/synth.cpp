/*
 * Builds sound by adding voices into a caller's float buffer and then shaping that buffer in
 * place. The add functions and mix_in sum onto what is already there, so layers can overlap, while
 * reverb, normalise and fade rewrite the samples. None of them resizes the buffer, so it must have
 * its full length first; what runs past the end is dropped or, with wrap on, folded back to the
 * start. Noise and the filters carry state from sample to sample, so the order of calls is part of
 * the result.
 */
#include "synth/synth.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace tevra::sfx {

// One xorshift step moves the state, which can never go from nonzero to zero; the multiplication
// only scrambles the returned copy. The top 53 bits divided by 2^52 give [0, 2), and taking off 1
// centres that on zero.
float Noise::white() {
    s_ ^= s_ >> 12;
    s_ ^= s_ << 25;
    s_ ^= s_ >> 27;
    const std::uint64_t r = s_ * 0x2545F4914F6CDD1Dull;
    return static_cast<float>(static_cast<double>(r >> 11) / 4503599627370496.0 - 1.0);
}

double Noise::uniform(double a, double b) {
    return a + (b - a) * (0.5 + 0.5 * white());
}

namespace {

struct Rbj {
    double w0, cw, alpha;
};

Rbj rbj(double hz, double q) {
    // The clamp keeps the angle inside the range where the filters behave: the top is 0.45 * 44100
    // = 19845 Hz, so a request for 30000 Hz is built at 19845. q is a divisor and must not be
    // zero.
    const double w0 = 2.0 * PI * std::clamp(hz, 10.0, RATE * 0.45) / RATE;
    return {w0, std::cos(w0), std::sin(w0) / (2.0 * q)};
}

}  // namespace

Biquad Biquad::lowpass(double hz, double q) {
    // All coefficients are divided by a0 here, so process() needs no division per sample.
    const Rbj r = rbj(hz, q);
    const double a0 = 1.0 + r.alpha;
    Biquad f;
    f.b0_ = (1.0 - r.cw) / 2.0 / a0;
    f.b1_ = (1.0 - r.cw) / a0;
    f.b2_ = f.b0_;
    f.a1_ = -2.0 * r.cw / a0;
    f.a2_ = (1.0 - r.alpha) / a0;
    return f;
}

Biquad Biquad::highpass(double hz, double q) {
    const Rbj r = rbj(hz, q);
    const double a0 = 1.0 + r.alpha;
    Biquad f;
    f.b0_ = (1.0 + r.cw) / 2.0 / a0;
    f.b1_ = -(1.0 + r.cw) / a0;
    f.b2_ = f.b0_;
    f.a1_ = -2.0 * r.cw / a0;
    f.a2_ = (1.0 - r.alpha) / a0;
    return f;
}

Biquad Biquad::bandpass(double hz, double q) {
    const Rbj r = rbj(hz, q);
    const double a0 = 1.0 + r.alpha;
    Biquad f;
    // This scaling gives a gain of 1 at the centre whatever q is, so a narrower band gets quieter
    // on noise instead of peaking louder.
    f.b0_ = r.alpha / a0;
    f.b1_ = 0.0;
    f.b2_ = -r.alpha / a0;
    f.a1_ = -2.0 * r.cw / a0;
    f.a2_ = (1.0 - r.alpha) / a0;
    return f;
}

float Biquad::process(float x) {
    const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    // The older slot is filled first; the other order would lose the previous sample.
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return static_cast<float>(y);
}

void OnePole::set_cutoff(double hz) {
    // The share of the gap to the input closed per sample: 1000 Hz gives about 0.133.
    a_ = static_cast<float>(1.0 - std::exp(-2.0 * PI * hz / RATE));
}

namespace {

// Index into `out` for a note sample, or -1 when it falls outside and wrap is off.
long long place(const Buffer& out, long long idx, bool wrap) {
    const auto n = static_cast<long long>(out.size());
    if (idx >= 0 && idx < n) return idx;
    if (!wrap || n == 0) return -1;
    // The remainder keeps the sign of idx, hence the second step: with n = 100, -30 becomes 70 and
    // 250 becomes 50.
    return ((idx % n) + n) % n;
}

// Short fade over the last few milliseconds so a cut note never clicks.
double tail_gain(std::size_t i, std::size_t len) {
    const std::size_t fade = samples(0.012);
    // Adding to i avoids len - fade, which would wrap round for a note shorter than the 529-sample
    // fade. Such a note starts below full gain: 100 samples begin at 100/529.
    return i + fade >= len ? static_cast<double>(len - i) / fade : 1.0;
}

}  // namespace

void add_partials(Buffer& out, double start, double hz, double length, float amp,
                  const std::vector<Partial>& partials, double attack, bool wrap) {
    const auto s0 = static_cast<long long>(samples(start));
    const std::size_t len = samples(length);
    // At least one sample, so an attack of zero cannot divide by zero.
    const double att = std::max(1.0, attack * RATE);
    for (const Partial& p : partials) {
        const double f = hz * p.ratio;
        if (f >= RATE * 0.45) continue;  // keep clear of aliasing
        const double w = 2.0 * PI * f / RATE;
        const double cr = std::cos(w), ci = std::sin(w);
        const double k = std::exp(-1.0 / (p.tau * RATE));
        // (re, im) is a point on the unit circle turned by w each sample, so im is the sine
        // without a call to sin. env shrinks by k and reaches 1/e after tau seconds.
        double re = 1.0, im = 0.0, env = p.amp * amp;
        for (std::size_t i = 0; i < len; ++i) {
            const double a = (i < att ? i / att : 1.0) * tail_gain(i, len);
            const long long j = place(out, s0 + static_cast<long long>(i), wrap);
            if (j >= 0) out[j] += static_cast<float>(im * env * a);
            const double nre = re * cr - im * ci;
            im = re * ci + im * cr;
            re = nre;
            env *= k;
        }
    }
}

void add_glide(Buffer& out, double start, double hz0, double hz1, double length, float amp,
               double attack, double tau) {
    const std::size_t s0 = samples(start), len = samples(length);
    const double att = std::max(1.0, attack * RATE);
    double phase = 0.0;
    for (std::size_t i = 0; i < len && s0 + i < out.size(); ++i) {
        const double t = static_cast<double>(i) / RATE;
        // Equal times give equal ratios: 800 to 200 Hz passes 400 Hz halfway. Both ends must be
        // above zero.
        const double hz = hz0 * std::pow(hz1 / hz0, t / length);
        const double env = (i < att ? i / att : 1.0) * std::exp(-t / tau) * tail_gain(i, len);
        out[s0 + i] += static_cast<float>(amp * env * std::sin(phase));
        // The phase is summed because the frequency changes; sin(2 * PI * hz * t) would give the
        // wrong pitch during a glide.
        phase += 2.0 * PI * hz / RATE;
    }
}

void add_noise_burst(Buffer& out, Noise& noise, double start, double length, float amp,
                     double centre_hz, double q, double tau) {
    Biquad bp = Biquad::bandpass(centre_hz, q);
    const std::size_t s0 = samples(start), len = samples(length);
    for (std::size_t i = 0; i < len && s0 + i < out.size(); ++i) {
        const double t = static_cast<double>(i) / RATE;
        // The last factor is a 20-sample ramp, under half a millisecond, that softens the start.
        const double env = std::exp(-t / tau) * tail_gain(i, len) * std::min(1.0, i / 20.0);
        out[s0 + i] += static_cast<float>(amp * env) * bp.process(noise.white());
    }
}

void mix_in(Buffer& out, const Buffer& src, std::size_t pos, float gain, bool wrap) {
    for (std::size_t i = 0; i < src.size(); ++i) {
        const long long j = place(out, static_cast<long long>(pos + i), wrap);
        if (j >= 0) out[j] += src[i] * gain;
    }
}

namespace {

class Comb {
  public:
    explicit Comb(std::size_t n) : buf_(n, 0.0f) {}
    float process(float x, float feedback, float damp) {
        const float y = buf_[i_];
        // The echo is low-passed inside the loop, so each round comes back duller; feedback must
        // stay below 1 for the tail to die away.
        store_ = y * (1.0f - damp) + store_ * damp;
        buf_[i_] = x + store_ * feedback;
        i_ = (i_ + 1) % buf_.size();
        return y;
    }

  private:
    std::vector<float> buf_;
    std::size_t i_ = 0;
    float store_ = 0.0f;
};

class Allpass {
  public:
    explicit Allpass(std::size_t n) : buf_(n, 0.0f) {}
    float process(float x) {
        const float b = buf_[i_];
        buf_[i_] = x + b * 0.5f;
        i_ = (i_ + 1) % buf_.size();
        return b - x;
    }

  private:
    std::vector<float> buf_;
    std::size_t i_ = 0;
};

}  // namespace

void reverb(Buffer& buf, float room, float damp, float mix, bool loop) {
    // Unequal delays, about 25 to 37 ms, keep the echoes from piling up on the same samples.
    static constexpr std::array<std::size_t, 8> comb_len{1116, 1188, 1277, 1356,
                                                         1422, 1491, 1557, 1617};
    static constexpr std::array<std::size_t, 4> ap_len{556, 441, 341, 225};
    std::vector<Comb> combs(comb_len.begin(), comb_len.end());
    std::vector<Allpass> aps(ap_len.begin(), ap_len.end());
    Buffer wet(buf.size(), 0.0f);
    // A looping buffer runs twice: the second pass starts with the tail of the first.
    const int passes = loop ? 2 : 1;
    for (int pass = 0; pass < passes; ++pass) {
        for (std::size_t i = 0; i < buf.size(); ++i) {
            // buf stays dry through both passes; only the state of the combs and allpasses carries
            // over, and the second pass overwrites wet.
            const float in = buf[i] * 0.05f;
            float acc = 0.0f;
            for (auto& c : combs) acc += c.process(in, room, damp);
            for (auto& a : aps) acc = a.process(acc);
            wet[i] = acc;
        }
    }
    float dry_peak = 0.0f, wet_peak = 0.0f;
    for (std::size_t i = 0; i < buf.size(); ++i) {
        dry_peak = std::max(dry_peak, std::abs(buf[i]));
        wet_peak = std::max(wet_peak, std::abs(wet[i]));
    }
    // Bringing the wet peak to the dry one makes mix mean the same for any room size; silence
    // gives 0 instead of a division by zero.
    const float wet_gain = wet_peak > 0.0f ? dry_peak / wet_peak : 0.0f;
    for (std::size_t i = 0; i < buf.size(); ++i)
        buf[i] = buf[i] * (1.0f - mix) + wet[i] * wet_gain * mix;
}

void normalise(Buffer& buf, float peak) {
    float m = 0.0f;
    for (float s : buf) m = std::max(m, std::abs(s));
    // A silent buffer is left as it is, since it has no peak to scale by.
    if (m <= 0.0f) return;
    const float g = peak / m;
    for (float& s : buf) s *= g;
}

void fade(Buffer& buf, double in, double out) {
    // Lengths are capped at the buffer, so on a short sound the two fades overlap and multiply.
    const std::size_t ni = std::min(buf.size(), samples(in));
    const std::size_t no = std::min(buf.size(), samples(out));
    for (std::size_t i = 0; i < ni; ++i) buf[i] *= static_cast<float>(i) / ni;
    for (std::size_t i = 0; i < no; ++i) buf[buf.size() - 1 - i] *= static_cast<float>(i) / no;
}

}  // namespace tevra::sfx
