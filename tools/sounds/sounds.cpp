// The two sound lists, synthesized: the lobby's "LSounds.SNL" and the table's "Sounds.SNL".
#include <string>
#include <vector>

#include "generator.h"
#include "packwriter.h"
#include "soundsynth.h"
#include "soundwriter.h"

namespace {
const int kRate = 22050;
typedef std::vector<unsigned char> Bytes;

Bytes Silence() {
    return EncodeSound(kRate, std::vector<short>((size_t)(kRate * 0.05), 0));
}

// A light tick as the focus moves between the lists.
Bytes FocusTick() {
    SoundSynth s(kRate, 0.045);
    s.Tone(0, 2600, 1.0, 0.008, {{1, 1}, {2.01, 0.3}});
    return EncodeSound(kRate, s.Finish(0.4));
}

// Air past the screen as a form slides in or out.
Bytes Swish() {
    SoundSynth s(kRate, 0.24);
    s.Noise(0, 0.24, 700, 3400, 1.0);
    s.Noise(0.03, 0.18, 2400, 900, 0.5);
    return EncodeSound(kRate, s.Finish(0.45));
}

// Two bell notes, a fourth apart, when somebody sits down or stands up.
Bytes SitChime() {
    SoundSynth s(kRate, 0.6);
    const std::vector<SoundSynth::Partial> bell = {{1, 1}, {2, 0.3}, {3.01, 0.12}};
    s.Tone(0, 783.99, 0.8, 0.18, bell);
    s.Tone(0.09, 1046.5, 1.0, 0.2, bell);
    return EncodeSound(kRate, s.Finish(0.6));
}

// Cards pushed away.
Bytes Fold() {
    SoundSynth s(kRate, 0.17);
    s.Noise(0, 0.16, 2600, 500, 1.0, 0.05);
    s.Tone(0.005, 180, 0.5, 0.03);
    return EncodeSound(kRate, s.Finish(0.5));
}

// A rising major arpeggio for the result of a hand.
Bytes HandResult() {
    SoundSynth s(kRate, 0.85);
    const std::vector<SoundSynth::Partial> bell = {{1, 1}, {2, 0.25}, {3, 0.08}};
    const double notes[] = {523.25, 659.25, 783.99, 1046.5};
    for (int i = 0; i < 4; ++i)
        s.Tone(0.07 * i, notes[i], i == 3 ? 1.0 : 0.8, 0.25, bell);
    return EncodeSound(kRate, s.Finish(0.65));
}

// A riffle of cards: clicks coming faster, then the deck squared with a knock.
Bytes Shuffle() {
    SoundSynth s(kRate, 0.38);
    double t = 0, gap = 0.03;
    for (int i = 0; i < 14; ++i) {
        s.Noise(t, 0.012, 3200, 2400, 0.7, 0.004);
        t += gap;
        gap *= 0.88;
    }
    s.Tone(t + 0.02, 210, 0.6, 0.03, {{1, 1}, {2.7, 0.2}});
    return EncodeSound(kRate, s.Finish(0.5));
}

// A wood block for the last seconds of a countdown.
Bytes CountdownTick() {
    SoundSynth s(kRate, 0.07);
    s.Tone(0, 1000, 1.0, 0.012, {{1, 1}, {2.3, 0.4}});
    return EncodeSound(kRate, s.Finish(0.55));
}

// Two chips clinking.
Bytes ChipClink() {
    SoundSynth s(kRate, 0.17);
    const std::vector<SoundSynth::Partial> chip = {{1, 1}, {1.498, 0.6}, {2.025, 0.35}};
    s.Tone(0, 3150, 1.0, 0.025, chip);
    s.Noise(0, 0.004, 5000, 5000, 0.3, 0.002);
    s.Tone(0.045, 3390, 0.7, 0.025, chip);
    return EncodeSound(kRate, s.Finish(0.5));
}

// A rising two-note ding: your turn.
Bytes OwnTurn() {
    SoundSynth s(kRate, 0.52);
    const std::vector<SoundSynth::Partial> ding = {{1, 1}, {2, 0.25}};
    s.Tone(0, 880, 0.8, 0.2, ding);
    s.Tone(0.11, 1318.5, 1.0, 0.2, ding);
    return EncodeSound(kRate, s.Finish(0.6));
}

// A card snapped onto the felt.
Bytes CardDealt() {
    SoundSynth s(kRate, 0.06);
    s.Noise(0, 0.05, 1800, 4000, 1.0, 0.01);
    s.Tone(0, 140, 0.5, 0.015);
    return EncodeSound(kRate, s.Finish(0.5));
}

void WriteList(tovdata::BuildContext& ctx, const std::string& name, const std::vector<Bytes>& items) {
    Bytes bytes;
    std::string error;
    if (!EncodePack(items, &bytes, &error)) {
        ctx.Fail("%s: %s", name.c_str(), error.c_str());
        return;
    }
    ctx.WriteFile(name, bytes);
}
} // namespace

TOV_GENERATOR(sounds) {
    WriteList(ctx, "LSounds.SNL", {FocusTick(), Swish(), SitChime()});
    WriteList(ctx, "Sounds.SNL",
              {Silence(), Fold(), HandResult(), Shuffle(), Silence(), CountdownTick(), ChipClink(), OwnTurn(),
               CardDealt()});
}
