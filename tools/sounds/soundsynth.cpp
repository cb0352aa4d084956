/*
 * Mixes decaying sine partials and filtered noise into one buffer of doubles, then turns it into
 * 16-bit samples. Tone and Noise add to what is there, so sounds may overlap, and levels matter
 * only relative to each other because Finish scales by the loudest sample. Noise calls share one
 * generator state, so their order changes the result.
 */
#include "soundsynth.h"

#include <algorithm>
#include <cmath>

namespace {
const double kPi = 3.14159265358979323846;
}

SoundSynth::SoundSynth(int sampleRate, double seconds)
    : rate(sampleRate), mix((size_t)std::max(1.0, seconds * sampleRate)), noiseState(0x2545F491u) {}

double SoundSynth::NextNoise() {
    // Deterministic, so the built files are the same on every build.
    noiseState ^= noiseState << 13;
    noiseState ^= noiseState >> 17;
    noiseState ^= noiseState << 5;
    // The low 16 bits map to -1 up to just under 1: 0 gives -1, 32768 gives 0.
    return (double)(noiseState & 0xFFFF) / 32768.0 - 1.0;
}

void SoundSynth::Tone(double start, double freq, double level, double tau,
                      const std::vector<Partial>& partials) {
    size_t first = (size_t)(start * rate);
    const double attack = 0.002;
    for (size_t i = first; i < mix.size(); ++i) {
        double t = (double)(i - first) / rate;
        double env = level * std::exp(-t / tau) * std::min(1.0, t / attack);
        // The envelope starts at 0, so a tiny value means the tone has died away only once the
        // attack is over.
        if (env < 1e-5 && t > attack) break;
        double v = 0;
        for (const Partial& p : partials) {
            double f = freq * p.ratio;
            // Partials at or above half the sample rate would alias to wrong pitches.
            if (f >= rate / 2.0) continue;
            // Higher partials die sooner, as on a struck bar.
            v += p.level * std::exp(-t * (p.ratio - 1.0) / (tau * 2.0)) * std::sin(2 * kPi * f * t);
        }
        mix[i] += env * v;
    }
}

void SoundSynth::Noise(double start, double length, double f0, double f1, double level, double tau) {
    size_t first = (size_t)(start * rate);
    size_t n = (size_t)(length * rate);
    double low = 0, band = 0; // state-variable filter
    for (size_t k = 0; k < n && first + k < mix.size(); ++k) {
        double x = (double)k / (double)n;
        double fc = f0 + (f1 - f0) * x;
        double f = 2.0 * std::sin(kPi * std::min(fc, rate * 0.45) / rate);
        double q = 0.35;
        double high = NextNoise() - low - q * band;
        band += f * high;
        low += f * band;
        double t = (double)k / rate;
        double env =
            tau > 0 ? std::exp(-t / tau) * std::min(1.0, t / 0.001) : std::pow(std::sin(kPi * x), 2.0);
        mix[first + k] += level * env * band;
    }
}

std::vector<short> SoundSynth::Finish(double peak) {
    double top = 0;
    for (double v : mix)
        top = std::max(top, std::fabs(v));
    // A silent mix gets scale 0 instead of a division by zero.
    double scale = top > 0 ? peak * 32767.0 / top : 0;
    size_t fade = std::min(mix.size(), (size_t)(0.004 * rate));
    std::vector<short> out(mix.size());
    for (size_t i = 0; i < mix.size(); ++i) {
        // At 22050 Hz fade is 88 samples, and the gain falls from 87/88 to 0 on the last one.
        double g = i + fade >= mix.size() ? (double)(mix.size() - i - 1) / (double)fade : 1.0;
        double v = std::round(mix[i] * scale * g);
        out[i] = (short)std::max(-32767.0, std::min(32767.0, v));
    }
    return out;
}
