// The three sounds, made of sine partials under smooth envelopes. Each starts and ends at
// silence (no click) and is scaled to a peak safely below full scale.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/artgen/Art.h"

namespace art {
namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

std::vector<double> Silence(double seconds) {
    return std::vector<double>(static_cast<std::size_t>(std::lround(seconds * kSampleRate)), 0.0);
}

// Raised-cosine fade in over `in` seconds and out over `out` seconds.
void Fade(std::vector<double>& s, double in, double out) {
    const auto n = static_cast<double>(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double rest = (n - 1 - static_cast<double>(i)) / kSampleRate;
        double g = 1;
        if (t < in) g *= 0.5 - 0.5 * std::cos(std::numbers::pi * t / in);
        if (rest < out) g *= 0.5 - 0.5 * std::cos(std::numbers::pi * std::max(rest, 0.0) / out);
        s[i] *= g;
    }
}

void Normalise(std::vector<double>& s, double peak) {
    double m = 0;
    for (double v : s) m = std::max(m, std::abs(v));
    if (m > 0)
        for (double& v : s) v *= peak / m;
}

// A note with harmonic (or stretched) partials and an exponential decay.
void AddNote(std::vector<double>& s, double start, double length, double freq,
             std::initializer_list<std::pair<double, double>> partials, double decay,
             double vibrato = 0, double gain = 1) {
    const auto first = static_cast<std::size_t>(std::lround(start * kSampleRate));
    const auto count = static_cast<std::size_t>(std::lround(length * kSampleRate));
    double phase[16] = {};
    for (std::size_t i = 0; i < count && first + i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double attack = std::min(1.0, t / 0.012);
        const double release = std::min(1.0, (length - t) / 0.04);
        const double env = attack * std::max(0.0, release) * std::exp(-t * decay);
        const double bend = 1.0 + vibrato * std::sin(kTwoPi * 5.5 * t) * std::min(1.0, t / 0.2);
        double v = 0;
        int k = 0;
        for (const auto& [ratio, amp] : partials) {
            phase[k] += kTwoPi * freq * ratio * bend / kSampleRate;
            v += amp * std::sin(phase[k]) * std::exp(-t * decay * (ratio - 1) * 0.35);
            ++k;
        }
        s[first + i] += gain * env * v;
    }
}

}  // namespace

std::vector<double> PlimSound() {
    auto s = Silence(0.29);
    // A glassy high note that drops a step: a "no" said by a bell.
    AddNote(s, 0.0, 0.11, 1568.0, {{1, 1.0}, {2.76, 0.35}, {5.4, 0.15}}, 18);
    AddNote(s, 0.085, 0.205, 1318.5, {{1, 1.0}, {2.76, 0.3}, {5.4, 0.1}}, 14);
    Fade(s, 0.003, 0.03);
    Normalise(s, 0.8);
    return s;
}

std::vector<double> PlumSound() {
    auto s = Silence(0.08);
    double phase = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double f = 170 + 260 * std::exp(-t * 45);  // a falling drop of water
        phase += kTwoPi * f / kSampleRate;
        s[i] = (std::sin(phase) + 0.25 * std::sin(2 * phase)) * std::exp(-t * 28);
    }
    Fade(s, 0.004, 0.02);
    Normalise(s, 0.7);
    return s;
}

std::vector<double> FinalSound() {
    auto s = Silence(2.45);
    const std::initializer_list<std::pair<double, double>> brass = {
        {1, 1.0}, {2, 0.55}, {3, 0.38}, {4, 0.25}, {5, 0.15}, {6, 0.08}};
    const double G4 = 392.0, C5 = 523.25, E5 = 659.26, G5 = 783.99, C6 = 1046.5;
    struct N {
        double at, len, f;
    };
    for (N n : {N{0.00, 0.16, G4}, N{0.15, 0.16, C5}, N{0.30, 0.16, E5}, N{0.45, 0.34, G5},
                N{0.80, 0.14, E5}, N{0.95, 0.30, G5}})
        AddNote(s, n.at, n.len, n.f, brass, 1.5, 0.004);
    // The closing chord: four voices together, each softer, as loud as one melody note.
    for (double f : {C5, E5, G5, C6}) AddNote(s, 1.25, 1.2, f, brass, 1.6, 0.006, 0.4);
    Fade(s, 0.005, 0.25);
    Normalise(s, 0.85);
    return s;
}

}  // namespace art
