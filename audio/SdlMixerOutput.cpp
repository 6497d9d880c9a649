#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "audio/AudioOutput.h"
#include "audio/WavHeader.h"
#include "essentials/log/Log.h"

namespace brackenkit::audio {

namespace {

constexpr int kChannels = 32;

// Holds the mixer open while an output or any clip it made still lives.
struct MixerSession {
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    ~MixerSession() {
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
};

// A clip whose samples are decoded into the mixer's format on its first play: start-up makes a
// clip of every track, and most sounds of a session are never played.
class MixerClip final : public AudioClip {
public:
    MixerClip(std::string name, double length, SoundBytes bytes,
              std::shared_ptr<MixerSession> session)
        : AudioClip(std::move(name), length),
          m_Bytes(std::move(bytes)),
          m_Session(std::move(session)) {}
    ~MixerClip() override {
        for (auto& [step, chunk] : m_Pitched) FreeOwned(chunk);
        Mix_FreeChunk(m_Chunk);
    }

    // The clip at `pitch`, or nullptr when its samples cannot be decoded: resampled once per
    // pitch step and kept. The mixer has no pitch of its own; playing faster by resampling also
    // raises the pitch, as a sound source does.
    Mix_Chunk* AtPitch(float pitch) {
        Mix_Chunk* original = Decoded();
        if (!original) return nullptr;
        const int step = static_cast<int>(std::lround(std::clamp(pitch, 0.25f, 4.0f) * 20.0f));
        if (step == 20 || m_Session->format != AUDIO_S16SYS) return original;
        if (auto it = m_Pitched.find(step); it != m_Pitched.end()) return it->second;
        const double speed = step / 20.0;
        const int channels = m_Session->channels;
        const auto* in = reinterpret_cast<const Sint16*>(original->abuf);
        const std::size_t inFrames = original->alen / (sizeof(Sint16) * channels);
        const std::size_t outFrames = static_cast<std::size_t>(inFrames / speed);
        auto* out = static_cast<Sint16*>(SDL_malloc(outFrames * channels * sizeof(Sint16)));
        if (!out) return original;
        for (std::size_t f = 0; f < outFrames; ++f) {
            const double at = f * speed;
            const std::size_t i = static_cast<std::size_t>(at);
            const double t = at - i;
            const std::size_t j = std::min(i + 1, inFrames - 1);
            for (int c = 0; c < channels; ++c)
                out[f * channels + c] =
                    static_cast<Sint16>(in[i * channels + c] * (1 - t) + in[j * channels + c] * t);
        }
        Mix_Chunk* chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(out),
                                             static_cast<Uint32>(outFrames * channels * 2));
        if (!chunk) {
            SDL_free(out);
            return original;
        }
        m_Pitched.emplace(step, chunk);
        return chunk;
    }

private:
    // Decodes once; the bytes are let go either way, and a failure is not tried again.
    Mix_Chunk* Decoded() {
        if (m_Chunk || m_Bytes.Empty()) return m_Chunk;
        const std::span<const std::uint8_t> bytes = m_Bytes.Bytes();
        SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
        m_Chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
        if (!m_Chunk)
            essentials::LogWarning("[AudioManager] cannot decode the sound \"" + Name() +
                                   "\": " + Mix_GetError());
        m_Bytes = {};
        return m_Chunk;
    }
    static void FreeOwned(Mix_Chunk* chunk) {
        Uint8* samples = chunk->abuf;
        Mix_FreeChunk(chunk);  // a quick-loaded chunk does not own its samples
        SDL_free(samples);
    }

    SoundBytes m_Bytes;  // until decoded
    Mix_Chunk* m_Chunk = nullptr;
    std::shared_ptr<MixerSession> m_Session;
    std::map<int, Mix_Chunk*> m_Pitched;
};

class SdlMixerOutput final : public IAudioOutput {
public:
    explicit SdlMixerOutput(std::shared_ptr<MixerSession> session)
        : m_Session(std::move(session)), m_Generations(kChannels, 0) {
        Mix_AllocateChannels(kChannels);
    }
    ~SdlMixerOutput() override { Mix_HaltChannel(-1); }

    std::shared_ptr<AudioClip> LoadClip(std::string name, SoundBytes bytes) override {
        const std::optional<WavHeader> header = ReadWavHeader(bytes.Bytes());
        if (!header) return nullptr;
        return std::make_shared<MixerClip>(std::move(name), header->Seconds(), std::move(bytes),
                                           m_Session);
    }

    VoiceId Play(const AudioClip& clip, float volume, float pitch, bool loop) override {
        // Only this output makes clips, so the cast cannot meet another kind.
        auto& mixerClip = const_cast<MixerClip&>(static_cast<const MixerClip&>(clip));
        Mix_Chunk* chunk = mixerClip.AtPitch(pitch);
        if (!chunk) return {};
        // Set the volume on a halted channel first so that the first samples already have it:
        // look for a free channel, as Mix_PlayChannel(-1) would.
        int channel = -1;
        for (int c = 0; c < kChannels; ++c)
            if (!Mix_Playing(c)) {
                channel = c;
                break;
            }
        if (channel < 0) return {};
        Mix_Volume(channel, ToMixerVolume(volume));
        if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) return {};
        const std::uint64_t generation = ++m_Generations[static_cast<std::size_t>(channel)];
        return VoiceId{(generation << 8) | static_cast<std::uint64_t>(channel + 1)};
    }

    void Stop(VoiceId voice) override {
        if (const int channel = Channel(voice); channel >= 0) Mix_HaltChannel(channel);
    }
    void SetVolume(VoiceId voice, float volume) override {
        if (const int channel = Channel(voice); channel >= 0)
            Mix_Volume(channel, ToMixerVolume(volume));
    }
    bool IsPlaying(VoiceId voice) const override {
        const int channel = Channel(voice);
        return channel >= 0 && Mix_Playing(channel);
    }
    bool Audible() const override { return true; }

private:
    static int ToMixerVolume(float volume) {
        return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
    }
    // The channel of a voice that is still the latest sound on it, else -1.
    int Channel(VoiceId voice) const {
        if (!voice) return -1;
        const int channel = static_cast<int>(voice.value & 0xff) - 1;
        if (channel < 0 || channel >= kChannels) return -1;
        // Id 257 means channel 0, generation 1; after the next play there the generation is 2, and
        // the old id cannot touch the newer sound.
        return m_Generations[static_cast<std::size_t>(channel)] == (voice.value >> 8) ? channel
                                                                                      : -1;
    }

    std::shared_ptr<MixerSession> m_Session;
    std::vector<std::uint64_t> m_Generations;
};

}  // namespace

std::unique_ptr<IAudioOutput> OpenAudioOutput(const quillory::engine::Time& time,
                                              int bufferFrames) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        essentials::LogWarning(std::string("[AudioManager] no audio device (") + SDL_GetError() +
                               "): the game plays silently");
        return MakeSilentAudioOutput(time);
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, bufferFrames) != 0) {
        essentials::LogWarning(std::string("[AudioManager] the mixer cannot open (") +
                               Mix_GetError() + "): the game plays silently");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return MakeSilentAudioOutput(time);
    }
    auto session = std::make_shared<MixerSession>();
    // The device may open with other values than requested; clip lengths and resampling rely on
    // the actual ones.
    Mix_QuerySpec(&session->frequency, &session->format, &session->channels);
    return std::make_unique<SdlMixerOutput>(std::move(session));
}

}  // namespace brackenkit::audio
