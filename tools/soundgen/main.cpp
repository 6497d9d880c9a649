// Writes the game's sounds as WAV files, synthesized from scratch:
//
//     lindrel-soundgen OUT_DIR
//
// Effects are short FM bells, additive tones, sweeps and filtered-noise swishes, each brought to
// the same loudness so that none jumps out. The music is a calm 64-second loop whose notes are
// written round a circular buffer: a note that rings past the end carries on at the start, so
// the loop joins without a click by construction.

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tools/soundgen/Synth.h"

namespace sg = lindrel::soundgen;
using sg::Buffer;

namespace {

Buffer Silence(double seconds) {
    return Buffer(static_cast<std::size_t>(seconds * sg::kSampleRate));
}

Buffer CardMove() {
    Buffer out = Silence(0.14);
    sg::Mix(out, sg::Swish(11, 0.12, 600, 5000, 0.01, 0.035), 0);
    sg::Mix(out, sg::Tone(170, 0.08, 3, 1.5, 0.002, 0.025), 0.02, 0.8f);
    return out;
}

Buffer CardPickup() {
    Buffer out = Silence(0.09);
    sg::Mix(out, sg::Swish(23, 0.06, 2000, 9000, 0.002, 0.015), 0);
    sg::Mix(out, sg::Bell(1320, 0.08, 2.0, 0.8, 0.02), 0.005, 0.6f);
    return out;
}

Buffer CardWrong() {
    Buffer out = Silence(0.34);
    sg::Mix(out, sg::Tone(sg::NoteFrequency(57), 0.16, 5, 1.2, 0.005, 0.08), 0);
    sg::Mix(out, sg::Tone(sg::NoteFrequency(53), 0.2, 5, 1.2, 0.005, 0.1), 0.12);
    return out;
}

Buffer DealCards() {
    Buffer out = Silence(0.9);
    for (int i = 0; i < 10; ++i)
        sg::Mix(out, sg::Swish(100 + i, 0.1, 700 + 40 * i, 6000, 0.008, 0.03), 0.07 * i,
                i % 2 ? 0.85f : 1.0f);
    return out;
}

Buffer Arpeggio(const std::vector<int>& notes, double step, double ring, double seconds) {
    Buffer out = Silence(seconds);
    for (std::size_t i = 0; i < notes.size(); ++i)
        sg::Mix(out, sg::Bell(sg::NoteFrequency(notes[i]), ring, 2.0, 1.2, ring / 3), step * i);
    return out;
}

Buffer CompleteBoard() {
    return Arpeggio({72, 76, 79, 84}, 0.09, 0.7, 1.0);
}

Buffer Undo() {
    Buffer out = sg::Sweep(820, 420, 0.16, 3, 0.01, 0.08);
    sg::EdgeFades(out, 0.004);
    return out;
}

Buffer Hint() {
    Buffer out = Silence(0.6);
    sg::Mix(out, sg::Bell(sg::NoteFrequency(79), 0.45, 3.0, 0.9, 0.15), 0);
    sg::Mix(out, sg::Bell(sg::NoteFrequency(86), 0.45, 3.0, 0.9, 0.15), 0.12);
    return out;
}

Buffer Win() {
    Buffer out = Silence(2.0);
    const int melody[] = {67, 72, 76, 79};
    for (int i = 0; i < 4; ++i)
        sg::Mix(out, sg::Tone(sg::NoteFrequency(melody[i]), 0.5, 6, 1.3, 0.01, 0.2), 0.12 * i);
    for (int note : {72, 76, 79, 84})
        sg::Mix(out, sg::Tone(sg::NoteFrequency(note), 1.5, 5, 1.4, 0.02, 0.5), 0.5, 0.7f);
    sg::Mix(out, sg::Bell(sg::NoteFrequency(96), 1.2, 3.5, 1.5, 0.35), 0.5, 0.4f);
    return out;
}

Buffer WandUsed() {
    Buffer out = Silence(1.0);
    sg::Noise random(7);
    for (int i = 0; i < 14; ++i) {
        const double note = 84 + i * 1.2 + random.Next() * 2;
        sg::Mix(out, sg::Bell(sg::NoteFrequency(note), 0.35, 3.5, 1.4, 0.08), 0.045 * i,
                0.6f + 0.2f * random.Next());
    }
    sg::Mix(out, sg::Sweep(500, 1600, 0.6, 2, 0.2, 0.3), 0.0, 0.35f);
    return out;
}

Buffer Coins() {
    Buffer out = Silence(0.5);
    sg::Mix(out, sg::Bell(1860, 0.35, 3.5, 2.0, 0.08), 0);
    sg::Mix(out, sg::Bell(2480, 0.4, 3.5, 2.0, 0.1), 0.07);
    return out;
}

Buffer ChargeBar() {
    Buffer out = sg::Sweep(320, 1250, 0.8, 3, 0.05, 0.12);
    for (std::size_t i = 0; i < out.size(); ++i)  // a gentle tremolo, as of something filling
        out[i] *=
            static_cast<float>(0.75 + 0.25 * std::sin(2 * sg::kPi * 14 * i / sg::kSampleRate));
    return out;
}

Buffer ClickButton() {
    Buffer out = Silence(0.06);
    sg::Mix(out, sg::Bell(1100, 0.05, 1.5, 1.0, 0.012, 0.001), 0);
    sg::Mix(out, sg::Swish(5, 0.02, 2500, 10000, 0.001, 0.005), 0, 0.5f);
    return out;
}

Buffer CardFoundation() {
    Buffer out = Silence(0.6);
    sg::Mix(out, sg::Swish(31, 0.2, 500, 4000, 0.03, 0.06), 0);
    sg::Mix(out, sg::Bell(sg::NoteFrequency(88), 0.5, 2.0, 1.0, 0.14), 0.08, 0.6f);
    return out;
}

Buffer Fireworks() {
    Buffer out = Silence(1.3);
    sg::Mix(out, sg::Swish(41, 0.8, 80, 2500, 0.005, 0.2), 0);
    sg::Noise random(43);
    for (int i = 0; i < 24; ++i)
        sg::Mix(out, sg::Swish(50 + i, 0.03, 2000, 12000, 0.001, 0.006),
                0.25 + 0.9 * (random.Next() * 0.5 + 0.5), 0.5f);
    return out;
}

Buffer CoinHit() {
    return sg::Bell(2200, 0.18, 3.5, 1.8, 0.05);
}

// The background music: 16 bars of 4 s (a slow 60 beats a minute), a soft pad per chord, a
// plucked bass and a pentatonic bell melody from a fixed seed.
Buffer Music() {
    constexpr double kBar = 4.0;
    constexpr int kBars = 16;
    Buffer out = Silence(kBar * kBars);
    // Root-position chords as MIDI notes; the progression returns to C so the loop resolves.
    const std::vector<std::vector<int>> chords = {
        {48, 55, 64, 71}, {45, 52, 60, 67}, {41, 53, 60, 64}, {43, 50, 59, 62},
        {48, 55, 64, 67}, {40, 52, 59, 67}, {41, 53, 57, 64}, {43, 55, 59, 62},
        {45, 52, 60, 64}, {41, 53, 60, 65}, {48, 55, 64, 67}, {43, 50, 59, 67},
        {41, 53, 57, 64}, {43, 50, 59, 65}, {48, 55, 64, 71}, {48, 55, 60, 64},
    };
    for (int bar = 0; bar < kBars; ++bar) {
        const double at = bar * kBar;
        const auto& chord = chords[static_cast<std::size_t>(bar)];
        for (std::size_t n = 1; n < chord.size(); ++n)  // the pad swells in and overlaps the next
            sg::Mix(out, sg::Tone(sg::NoteFrequency(chord[n]), kBar + 1.5, 3, 2.0, 1.6, 0, 1.6), at,
                    0.22f, true);
        sg::Mix(out, sg::Tone(sg::NoteFrequency(chord[0] - 12), 3.5, 4, 1.6, 0.02, 1.2), at, 0.45f,
                true);
        sg::Mix(out, sg::Tone(sg::NoteFrequency(chord[0] - 5), 2.0, 4, 1.6, 0.02, 0.8), at + 2.0,
                0.25f, true);
    }
    // Melody: one note on most beats, from the C major pentatonic scale, stepping mostly by
    // neighbours so that it sings rather than jumps.
    const int scale[] = {72, 74, 76, 79, 81, 84, 86};
    sg::Noise random(2024);
    int degree = 2;
    for (int beat = 0; beat < kBars * 4; ++beat) {
        const float roll = random.Next();
        if (roll > 0.45f) continue;  // rests leave room to breathe
        const int step = static_cast<int>(std::lround(random.Next() * 1.6));
        degree = std::max(0, std::min(6, degree + step));
        if (beat % 16 == 15) degree = 0;  // phrase ends settle on C
        sg::Mix(out, sg::Bell(sg::NoteFrequency(scale[degree]), 2.6, 2.0, 0.7, 0.8, 0.01),
                beat * 1.0, 0.3f, true);
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: lindrel-soundgen OUT_DIR\n");
        return 2;
    }
    const std::string dir = argv[1];
    const std::vector<std::pair<const char*, std::function<Buffer()>>> effects = {
        {"card_move", CardMove},
        {"card_pickup", CardPickup},
        {"card_wrong", CardWrong},
        {"deal_cards", DealCards},
        {"complete_board", CompleteBoard},
        {"undo", Undo},
        {"hint", Hint},
        {"win", Win},
        {"wand_used", WandUsed},
        {"coins", Coins},
        {"charge_bar", ChargeBar},
        {"click_button", ClickButton},
        {"card_foundation", CardFoundation},
        {"fireworks", Fireworks},
        {"coin_hit", CoinHit},
    };
    for (const auto& [name, make] : effects) {
        Buffer sound = make();
        // One loudness for every effect (RMS -20 dBFS), none peaking above -1 dBFS.
        sg::Normalize(sound, -20.0, -1.0);
        sg::EdgeFades(sound, 0.002);
        if (!sg::WriteWav(dir + "/" + name + ".wav", sound)) {
            std::fprintf(stderr, "lindrel-soundgen: cannot write %s/%s.wav\n", dir.c_str(), name);
            return 1;
        }
    }
    Buffer music = Music();
    // Quieter than the effects, which play over it. Scaling is linear, so the join stays smooth.
    sg::Normalize(music, -24.0, -3.0);
    if (!sg::WriteWav(dir + "/bg_music.wav", music)) {
        std::fprintf(stderr, "lindrel-soundgen: cannot write %s/bg_music.wav\n", dir.c_str());
        return 1;
    }
    return 0;
}
