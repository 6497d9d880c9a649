#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace lindrel::soundgen {

inline constexpr int kSampleRate = 44100;
inline constexpr double kPi = 3.14159265358979323846;

// A mono buffer of float samples in -1..1 at kSampleRate.
using Buffer = std::vector<float>;

// Deterministic noise, so every build writes the same files.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : m_State(seed ? seed : 1) {}
    // Uniform in -1..1.
    float Next() {
        m_State ^= m_State << 13;
        m_State ^= m_State >> 17;
        m_State ^= m_State << 5;
        return static_cast<float>(m_State) / 2147483648.0f - 1.0f;
    }

private:
    std::uint32_t m_State;
};

// Equal-tempered frequency of a MIDI note number (69 = A4 = 440 Hz).
double NoteFrequency(double midi);

// Adds `source` into `target` starting `at` seconds in. With `wrap`, samples past the end go
// round to the start, so a loop's last notes ring on into its first bar without a seam.
void Mix(Buffer& target, const Buffer& source, double at, float gain = 1.0f, bool wrap = false);

// An FM bell: carrier `frequency`, modulator at `ratio` times it, modulation `index` decaying
// with the amplitude; `decay` is the seconds to fall by 1/e.
Buffer Bell(double frequency, double seconds, double ratio, double index, double decay,
            double attack = 0.002);
// Additive tone: harmonics 1..n with amplitudes `1/k^rolloff`, an attack and an exponential
// decay (decay <= 0: a held tone with a release of `release` seconds at its end).
Buffer Tone(double frequency, double seconds, int harmonics, double rolloff, double attack,
            double decay, double release = 0.05);
// A frequency sweep (exponential) with a smooth envelope.
Buffer Sweep(double from, double to, double seconds, int harmonics, double attack, double release);
// Band-limited noise burst: a swish (one-pole band-pass between `low` and `high` Hz).
Buffer Swish(std::uint32_t seed, double seconds, double low, double high, double attack,
             double decay);

// Root-mean-square and peak of a buffer.
double Rms(const Buffer& buffer);
double Peak(const Buffer& buffer);
// Scales the buffer so its RMS is `rmsDb` dBFS, then lowers it if its peak would pass `peakDb`.
void Normalize(Buffer& buffer, double rmsDb, double peakDb);
// Short fades at both ends so a one-shot starts and ends on silence.
void EdgeFades(Buffer& buffer, double seconds);

// Writes 16-bit PCM mono WAV; false when the file cannot be written.
bool WriteWav(const std::string& path, const Buffer& buffer);

}  // namespace lindrel::soundgen
