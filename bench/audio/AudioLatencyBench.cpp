// Time from PlayAudioClip to the mixer's output holding the effect's first non-zero samples,
// measured where the mixer hands its mixed buffer to the device (the post-mix hook). Runs on
// SDL's dummy audio driver, which pulls buffers at the real rate without a sound card.

#include <SDL.h>
#include <SDL_mixer.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "audio/AudioAssetFiles.h"
#include "audio/AudioManager.h"
#include "engine/core/Engine.h"
#include "engine/core/HeadlessDriver.h"

namespace {

using Clock = std::chrono::steady_clock;

std::atomic<bool> g_Armed{false};
std::atomic<long long> g_HeardAt{0};
std::atomic<int> g_SilentBuffers{0};

void PostMix(void*, Uint8* stream, int length) {
    const auto* samples = reinterpret_cast<const Sint16*>(stream);
    bool sound = false;
    for (int i = 0; i < length / 2; ++i)
        if (samples[i] != 0) {
            sound = true;
            break;
        }
    if (!sound) {
        g_SilentBuffers.fetch_add(1);
        return;
    }
    g_SilentBuffers.store(0);
    if (g_Armed.exchange(false)) g_HeardAt.store(Clock::now().time_since_epoch().count());
}

void BM_EffectReachesTheMixerOutput(benchmark::State& state) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    quillory::engine::Engine engine;
    quillory::engine::HeadlessDriver driver(engine);
    auto output = brackenkit::audio::OpenAudioOutput(engine.FrameTime(), 512);
    if (!output->Audible()) {
        state.SkipWithError("the dummy audio driver did not open");
        return;
    }
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    state.counters["buffer_ms"] = 512.0 * 1000.0 / frequency;

    auto& manager = engine.CreateObject("Audio").AddComponent<brackenkit::audio::AudioManager>();
    manager.Setup(*brackenkit::audio::LoadClipSettings(LINDREL_SOUND_FOLDER),
                  brackenkit::audio::FolderAudioAssetLoader(LINDREL_SOUND_FOLDER),
                  std::move(output),
                  {[] { return true; },
                   [] {
                       return true;
                   }});
    manager.Init();
    Mix_SetPostMix(PostMix, nullptr);
    manager.PlayAudioClip("card_move");  // loads the clip, so iterations time only the play

    double worst = 0;
    for (auto _ : state) {
        // Silence first, so the next non-zero buffer can only be this play's.
        Mix_HaltChannel(-1);
        g_SilentBuffers.store(0);
        while (g_SilentBuffers.load() < 2) std::this_thread::yield();
        driver.Step(0.2);  // past the repeat guard on the frame clock
        g_HeardAt.store(0);
        g_Armed.store(true);
        const auto start = Clock::now();
        manager.PlayAudioClip("card_move");
        while (g_HeardAt.load() == 0) std::this_thread::yield();
        const auto heard = Clock::time_point(Clock::duration(g_HeardAt.load()));
        const double seconds = std::chrono::duration<double>(heard - start).count();
        worst = std::max(worst, seconds);
        state.SetIterationTime(seconds);
    }
    Mix_SetPostMix(nullptr, nullptr);
    state.counters["worst_ms"] = worst * 1000.0;
}
BENCHMARK(BM_EffectReachesTheMixerOutput)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(100);

}  // namespace
