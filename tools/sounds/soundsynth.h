#pragma once
#include <vector>

// A small additive synthesizer for the game's short interface sounds: tones with decaying partials and
// filtered noise, mixed into one buffer and finished as 16-bit mono PCM.
class SoundSynth {
public:
    SoundSynth(int sampleRate, double seconds);

    // A struck tone at start (seconds): partials at freq * ratio with their own levels, decaying with
    // time constant tau (seconds). A 2 ms attack keeps the onset soft.
    struct Partial {
        double ratio, level;
    };
    void Tone(double start, double freq, double level, double tau, const std::vector<Partial>& partials);
    void Tone(double start, double freq, double level, double tau) {
        Tone(start, freq, level, tau, {{1.0, 1.0}});
    }
    // Noise through a band-pass whose centre moves from f0 to f1 over the length; the level follows a
    // raised-sine window (swell) or a sharp attack with decay tau (tau > 0).
    void Noise(double start, double length, double f0, double f1, double level, double tau = 0);

    // Scales the mix to the given peak (0..1 of full scale), fades the last few ms and converts.
    std::vector<short> Finish(double peak);
    int Rate() const { return rate; }

private:
    double NextNoise();

    int rate;
    std::vector<double> mix;
    unsigned noiseState;
};
