// Plays a few of the game's sounds through the audio manager and the mixer, in real time, so that
// what reaches the device can be listened to or checked. With SDL's disk driver the mix lands in
// a raw file (signed 16-bit, 44.1 kHz, stereo):
//
//   SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=out.raw
//   build/default/bench/audio/brackenkit_audio_listen sox -t raw -r 44100 -e signed -b 16 -c 2
//   out.raw -n stat

#include <chrono>
#include <cstdio>
#include <thread>

#include "audio/AudioManager.h"
#include "audio/BundleAssetLoaders.h"
#include "engine/core/Engine.h"
#include "engine/core/HeadlessDriver.h"
#include "essentials/assets/AssetBundleManager.h"

int main() {
    quillory::engine::Engine engine;
    quillory::engine::HeadlessDriver driver(engine);
    brackenkit::essentials::AssetBundleManager::SetDataFolder(LINDREL_BINARY_DIR);
    auto output = brackenkit::audio::OpenAudioOutput(engine.FrameTime());
    if (!output->Audible()) {
        std::fprintf(stderr, "no audio device opened\n");
        return 1;
    }
    auto& manager = engine.CreateObject("Audio").AddComponent<brackenkit::audio::AudioManager>();
    auto settings = brackenkit::audio::LoadClipSettingsFromBundle();
    if (!settings) {
        std::fprintf(stderr, "the sounds bundle has no clip settings\n");
        return 1;
    }
    manager.Setup(std::move(*settings), brackenkit::audio::AssetBundleAudioLoader(),
                  std::move(output),
                  {[] { return true; },
                   [] {
                       return true;
                   }});
    manager.Init();

    // (seconds from the start, what to play); the music runs underneath from the start.
    struct Cue {
        double at;
        const char* effect;
    };
    const Cue cues[] = {{0.5, "deal_cards"}, {1.5, "card_pickup"}, {1.8, "card_move"},
                        {2.4, "coins"},      {3.2, "charge_bar"},  {3.4, "charge_bar"},
                        {3.6, "charge_bar"}, {4.2, "win"}};
    manager.PlayAudioTrack("bg_music", false, 0);
    const double frame = 1.0 / 60;
    const auto start = std::chrono::steady_clock::now();
    std::size_t next = 0;
    for (int f = 0; f < 7 * 60; ++f) {
        const double now = f * frame;
        while (next < std::size(cues) && cues[next].at <= now)
            manager.PlayAudioClip(cues[next++].effect);
        driver.Step(frame);
        std::this_thread::sleep_until(start + std::chrono::duration<double>(now + frame));
    }
    return 0;
}
