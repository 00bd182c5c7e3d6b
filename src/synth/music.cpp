// The looping music track: a calm Mediterranean tune in A minor at 90 beats a minute. Twelve
// bars of nylon-string arpeggios, soft pads, a plucked bass and a marimba melody. Every voice
// wraps around the end of the buffer, and the reverb runs over the loop twice, so the last
// sample flows into the first without a seam.
#include <cmath>

#include "synth/sounds.h"

namespace tevra::sfx {

namespace {

constexpr double BEAT = 60.0 / 90.0;
constexpr int BARS = 12;
constexpr double LOOP = BARS * 4 * BEAT;  // 32 s

struct Chord {
    int bass;
    int voicing[4];  // arpeggio notes, low to high
};

// Am G F E | Am Dm G C | F Dm Esus4 E7
const Chord CHORDS[BARS] = {
    {45, {57, 60, 64, 69}}, {43, {55, 59, 62, 67}}, {41, {53, 57, 60, 65}}, {40, {52, 56, 59, 64}},
    {45, {57, 60, 64, 69}}, {38, {50, 53, 57, 62}}, {43, {55, 59, 62, 67}}, {48, {55, 60, 64, 67}},
    {41, {53, 57, 60, 65}}, {38, {50, 53, 57, 62}}, {40, {52, 57, 59, 64}}, {40, {52, 56, 62, 64}},
};

struct Note {
    int bar;
    double beat, beats;
    int midi;
};

const Note MELODY[] = {
    {0, 0, 1.5, 76},   {0, 1.5, 0.5, 74}, {0, 2, 1, 72},     {0, 3, 1, 76},     {1, 0, 1.5, 74},
    {1, 1.5, 0.5, 72}, {1, 2, 1, 71},     {1, 3, 1, 74},     {2, 0, 1, 72},     {2, 1, 0.5, 69},
    {2, 1.5, 0.5, 72}, {2, 2, 1.5, 77},   {2, 3.5, 0.5, 76}, {3, 0, 1, 71},     {3, 1, 0.5, 68},
    {3, 1.5, 0.5, 69}, {3, 2, 2, 71},     {4, 0, 1.5, 81},   {4, 1.5, 0.5, 79}, {4, 2, 1, 76},
    {4, 3, 1, 72},     {5, 0, 1, 74},     {5, 1, 1, 77},     {5, 2, 1.5, 81},   {5, 3.5, 0.5, 79},
    {6, 0, 1.5, 79},   {6, 1.5, 0.5, 77}, {6, 2, 1, 74},     {6, 3, 1, 71},     {7, 0, 1, 72},
    {7, 1, 1, 76},     {7, 2, 2, 79},     {8, 0, 1.5, 81},   {8, 1.5, 0.5, 79}, {8, 2, 0.5, 77},
    {8, 2.5, 0.5, 76}, {8, 3, 1, 77},     {9, 0, 1.5, 74},   {9, 1.5, 0.5, 76}, {9, 2, 1, 77},
    {9, 3, 1, 81},     {10, 0, 2, 81},    {10, 2, 2, 80},    {11, 0, 1, 71},    {11, 1, 1, 74},
    {11, 2, 1, 76},    {11, 3, 1, 68},
};

// Arpeggio order over the eight eighths of a bar.
const int PATTERN[8] = {0, 1, 2, 3, 2, 1, 2, 1};

double at(int bar, double beat) {
    return (bar * 4 + beat) * BEAT;
}

std::vector<Partial> nylon(double hz) {
    // Lower strings ring longer; upper harmonics die first.
    const double ring = 1.1 * std::sqrt(220.0 / hz);
    std::vector<Partial> p;
    for (int k = 1; k <= 10; ++k)
        p.push_back({k * (1.0 + 0.0004 * k * k), std::abs(std::sin(PI * k * 0.18)) / k,
                     ring / (1.0 + 0.45 * (k - 1))});
    return p;
}

std::vector<Partial> marimba(double hz) {
    const double ring = 0.7 * std::sqrt(440.0 / hz);
    return {{1.0, 1.0, ring}, {3.93, 0.22, ring * 0.15}, {9.2, 0.06, ring * 0.05}};
}

const std::vector<Partial> PAD{{1.0, 1.0, 4.0}, {2.0, 0.25, 2.0}, {3.0, 0.08, 1.0}};
const std::vector<Partial> BASS{{1.0, 1.0, 0.8}, {2.0, 0.3, 0.35}, {3.0, 0.1, 0.15}};

void arpeggios(Buffer& b, Noise& n) {
    for (int bar = 0; bar < BARS; ++bar) {
        for (int e = 0; e < 8; ++e) {
            const double hz = midi_hz(CHORDS[bar].voicing[PATTERN[e]]);
            const float vel = static_cast<float>((e == 0  ? 1.0
                                                  : e % 2 ? 0.7
                                                          : 0.82) *
                                                 n.uniform(0.92, 1.0));
            const double t = at(bar, e * 0.5) + n.uniform(-0.006, 0.006);
            add_partials(b, t, hz, 2.2, 0.16f * vel, nylon(hz), 0.003, true);
        }
    }
}

void pads(Buffer& b) {
    for (int bar = 0; bar < BARS; ++bar)
        for (int i = 0; i < 3; ++i)
            for (double detune : {-0.04, 0.04}) {
                const double hz = midi_hz(CHORDS[bar].voicing[i] + detune);
                add_partials(b, at(bar, 0) - 0.1, hz, 4 * BEAT + 0.5, 0.035f, PAD, 0.6, true);
            }
}

void bass(Buffer& b) {
    for (int bar = 0; bar < BARS; ++bar) {
        const int root = CHORDS[bar].bass;
        add_partials(b, at(bar, 0), midi_hz(root), 1.9, 0.32f, BASS, 0.008, true);
        add_partials(b, at(bar, 2.5), midi_hz(root + 7), 1.2, 0.18f, BASS, 0.008, true);
    }
}

void melody(Buffer& b) {
    for (const Note& m : MELODY) {
        const double hz = midi_hz(m.midi);
        const double len = std::max(1.2, m.beats * BEAT + 0.8);
        add_partials(b, at(m.bar, m.beat), hz, len, 0.3f, marimba(hz), 0.002, true);
    }
}

// A soft shaker on the eighths keeps the tune moving without drums.
void shaker(Buffer& b, Noise& n) {
    for (int e = 0; e < BARS * 8; ++e) {
        const float amp = e % 2 ? 0.05f : 0.025f;
        add_noise_burst(b, n, e * BEAT * 0.5, 0.08, amp, 7500.0, 0.9, 0.018);
    }
}

}  // namespace

Buffer make_music() {
    Noise n(2024);
    Buffer b(samples(LOOP), 0.0f);
    pads(b);
    bass(b);
    arpeggios(b, n);
    melody(b);
    shaker(b, n);
    reverb(b, 0.82f, 0.35f, 0.22f, true);
    normalise(b, 0.8f);
    return b;
}

}  // namespace tevra::sfx
