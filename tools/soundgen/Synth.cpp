/*
 * Renders mono sounds sample by sample and writes them out as WAV. Each generator sizes a buffer
 * from a duration, multiplies oscillators or filtered noise by an envelope built on one shared
 * ramp, and returns it; mixing then layers such buffers into a longer one that the caller has
 * already sized. Layered sums can pass full scale, so levels are set by normalizing before the
 * file is written, where samples outside -1..1 are clipped. No state outlives a call, so equal
 * arguments give equal samples.
 */
#include "tools/soundgen/Synth.h"

#include <algorithm>
#include <cmath>
#include <fstream>

namespace lindrel::soundgen {

// Every 12 notes double the frequency: 81 gives 880 Hz and 57 gives 220 Hz. Fractional notes fall
// between the keys.
double NoteFrequency(double midi) {
    return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0);
}

// The target keeps its length, so without `wrap` a tail past the end is dropped. `at` must not be
// negative, because the rounded offset becomes an unsigned index.
void Mix(Buffer& target, const Buffer& source, double at, float gain, bool wrap) {
    const std::size_t start = static_cast<std::size_t>(std::lround(at * kSampleRate));
    for (std::size_t i = 0; i < source.size(); ++i) {
        std::size_t j = start + i;
        if (j >= target.size()) {
            // The empty test also keeps the modulo below from dividing by zero.
            if (!wrap || target.empty()) break;
            j %= target.size();
        }
        target[j] += source[i] * gain;
    }
}

namespace {
// Truncates to whole samples (0.004 s gives 176); a negative length gives 0, hence an empty
// buffer.
std::size_t Frames(double seconds) {
    return static_cast<std::size_t>(std::max(0.0, seconds) * kSampleRate);
}
// A raised-cosine ramp from 0 to 1 over `seconds`, evaluated at `t`.
double Ramp(double t, double seconds) {
    // A zero-length ramp is fully open, which also avoids dividing by zero below.
    if (seconds <= 0.0 || t >= seconds) return 1.0;
    return 0.5 - 0.5 * std::cos(kPi * t / seconds);
}
// A decaying note is cut at its length: the last part of it fades to nothing so that the cut
// leaves no step, however much of the decay is left.
double TailFade(double seconds) {
    // A 0.5 s note fades over its last 0.15 s; from about 1.33 s upwards the fade stays at 0.4 s.
    return std::min(0.3 * seconds, 0.4);
}
}  // namespace

// `decay` must be positive, since the envelope divides by it.
Buffer Bell(double frequency, double seconds, double ratio, double index, double decay,
            double attack) {
    Buffer out(Frames(seconds));
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = double(i) / kSampleRate;
        const double envelope =
            Ramp(t, attack) * std::exp(-t / decay) * Ramp(seconds - t, TailFade(seconds));
        // The modulator shares the envelope, so the overtones thin out as the note fades and the
        // end is close to a plain sine.
        const double modulator = index * envelope * std::sin(2 * kPi * frequency * ratio * t);
        out[i] = static_cast<float>(envelope * std::sin(2 * kPi * frequency * t + modulator));
    }
    EdgeFades(out, 0.004);
    return out;
}

Buffer Tone(double frequency, double seconds, int harmonics, double rolloff, double attack,
            double decay, double release) {
    Buffer out(Frames(seconds));
    double norm = 0;
    // Sum of the harmonic amplitudes, which keeps the result within -1..1: 3 harmonics at rolloff
    // 2 give 1.36. With no harmonics it would be 0 and the division below would yield NaN.
    for (int k = 1; k <= harmonics; ++k) norm += 1.0 / std::pow(k, rolloff);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = double(i) / kSampleRate;
        double envelope = Ramp(t, attack);
        // `release` matters only for held tones; a decaying one takes its fade from the tail
        // length.
        if (decay > 0)
            envelope *= std::exp(-t / decay) * Ramp(seconds - t, TailFade(seconds));
        else
            envelope *= Ramp(seconds - t, release);
        double sample = 0;
        for (int k = 1; k <= harmonics; ++k) {
            // Upper harmonics die sooner, as in a struck or plucked string.
            const double fade = decay > 0 ? std::exp(-t * (k - 1) / (decay * 2)) : 1.0;
            sample += fade * std::sin(2 * kPi * frequency * k * t) / std::pow(k, rolloff);
        }
        out[i] = static_cast<float>(envelope * sample / norm);
    }
    EdgeFades(out, 0.004);
    return out;
}

// `from` and `to` must both be positive, as the sweep follows their ratio.
Buffer Sweep(double from, double to, double seconds, int harmonics, double attack, double release) {
    Buffer out(Frames(seconds));
    double phase = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = double(i) / kSampleRate;
        // Equal times cover equal ratios: halfway from 320 to 1250 Hz it is at about 632 Hz, not
        // 785.
        const double frequency = from * std::pow(to / from, t / seconds);
        // The phase is accumulated because the frequency changes; multiplying the current
        // frequency by t would give the wrong pitch.
        phase += 2 * kPi * frequency / kSampleRate;
        double sample = 0;
        for (int k = 1; k <= harmonics; ++k) sample += std::sin(phase * k) / (k * k);
        out[i] = static_cast<float>(Ramp(t, attack) * Ramp(seconds - t, release) * sample);
    }
    return out;
}

Buffer Swish(std::uint32_t seed, double seconds, double low, double high, double attack,
             double decay) {
    Buffer out(Frames(seconds));
    Noise noise(seed);
    // Filter memory per sample: the lower the cutoff, the closer to 1. 600 Hz gives about 0.918
    // and 5000 Hz about 0.490.
    const double aLow = std::exp(-2 * kPi * low / kSampleRate);
    const double aHigh = std::exp(-2 * kPi * high / kSampleRate);
    double lowState = 0, highState = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = double(i) / kSampleRate;
        const double x = noise.Next();
        highState = (1 - aHigh) * x + aHigh * highState;      // low-pass at `high`
        lowState = (1 - aLow) * highState + aLow * lowState;  // its low part
        const double band = highState - lowState;             // between the two
        out[i] = static_cast<float>(Ramp(t, attack) * std::exp(-t / decay) * band);
    }
    EdgeFades(out, 0.003);
    return out;
}

double Rms(const Buffer& buffer) {
    if (buffer.empty()) return 0;
    double sum = 0;
    for (float s : buffer) sum += double(s) * s;
    return std::sqrt(sum / buffer.size());
}

double Peak(const Buffer& buffer) {
    double peak = 0;
    for (float s : buffer) peak = std::max(peak, double(std::fabs(s)));
    return peak;
}

// Example: RMS 0.05 and peak 0.6 with targets -20 and -1 dB. Loudness asks for gain 2, the peak
// allows only 0.891 / 0.6 = 1.49, so the smaller wins and the sound stays quieter than asked.
// Silence is left alone, as no gain could raise it.
void Normalize(Buffer& buffer, double rmsDb, double peakDb) {
    const double rms = Rms(buffer);
    const double peak = Peak(buffer);
    if (rms <= 0 || peak <= 0) return;
    double gain = std::pow(10.0, rmsDb / 20.0) / rms;
    gain = std::min(gain, std::pow(10.0, peakDb / 20.0) / peak);
    for (float& s : buffer) s = static_cast<float>(s * gain);
}

void EdgeFades(Buffer& buffer, double seconds) {
    // Capped at half the buffer so that the two fades never overlap in a very short sound.
    const std::size_t n = std::min(Frames(seconds), buffer.size() / 2);
    for (std::size_t i = 0; i < n; ++i) {
        const float g = static_cast<float>(Ramp(double(i) / kSampleRate, seconds));
        buffer[i] *= g;
        buffer[buffer.size() - 1 - i] *= g;
    }
}

bool WriteWav(const std::string& path, const Buffer& buffer) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xff));
    };
    auto u16 = [&](std::uint16_t v) {
        out.put(static_cast<char>(v & 0xff));
        out.put(static_cast<char>(v >> 8));
    };
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(buffer.size() * 2);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: the remaining 36 header bytes plus the data.
    // One second is 88200 data bytes, so 88236.
    u32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(kSampleRate);
    u32(kSampleRate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(dataBytes);
    for (float s : buffer) {
        // Scaling by 32767 on both sides keeps +1 inside 16 bits; -1 becomes -32767.
        const long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
        u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(v)));
    }
    return static_cast<bool>(out);
}

}  // namespace lindrel::soundgen
