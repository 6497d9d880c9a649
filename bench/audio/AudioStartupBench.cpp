// What the audio manager costs at start-up (Setup and Init over the "sounds" bundle) and what the
// first play of a clip costs afterwards, in time and in bytes allocated. Two outputs: the silent
// one the headless game starts with, and the mixer on SDL's dummy driver.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>

#include "audio/AudioManager.h"
#include "audio/BundleAssetLoaders.h"
#include "engine/core/Engine.h"
#include "engine/core/HeadlessDriver.h"
#include "essentials/assets/AssetBundleManager.h"

namespace {

std::atomic<long long> g_Allocated{0};

}  // namespace

// Every allocation of the program is counted, so a timed section's bytes are the difference.
// g++ takes the malloc/free pair inside these replacements for a mismatch once they are inlined.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void* operator new(std::size_t size) {
    g_Allocated.fetch_add(static_cast<long long>(size), std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

using brackenkit::audio::AudioManager;

enum OutputKind { kSilent = 0, kMixer = 1 };

// A fresh engine with the bundle folder set and the output made, ready for the manager.
struct Rig {
    quillory::engine::Engine engine;
    quillory::engine::HeadlessDriver driver{engine};
    std::unique_ptr<brackenkit::audio::IAudioOutput> output;

    explicit Rig(OutputKind kind) {
        brackenkit::essentials::AssetBundleManager::SetDataFolder(LINDREL_BINARY_DIR);
        setenv("SDL_AUDIODRIVER", "dummy", 0);  // unless another driver is asked for
        output = kind == kMixer ? brackenkit::audio::OpenAudioOutput(engine.FrameTime())
                                : brackenkit::audio::MakeSilentAudioOutput(engine.FrameTime());
    }

    // What start-up does: the settings and sounds of the bundle, then Init.
    AudioManager& StartManager() {
        auto& manager = engine.CreateObject("Audio").AddComponent<AudioManager>();
        auto settings = brackenkit::audio::LoadClipSettingsFromBundle();
        manager.Setup(settings ? std::move(*settings) : brackenkit::audio::AudioClipSettings{},
                      brackenkit::audio::AssetBundleAudioLoader(), std::move(output),
                      {[] { return true; },
                       [] {
                           return true;
                       }});
        manager.Init();
        return manager;
    }
};

bool CheckOutput(benchmark::State& state, const Rig& rig, OutputKind kind) {
    if (kind == kMixer && !rig.output->Audible()) {
        state.SkipWithError("the dummy audio driver did not open");
        return false;
    }
    return true;
}

void BM_AudioManagerStartUp(benchmark::State& state) {
    const auto kind = static_cast<OutputKind>(state.range(0));
    long long bytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto rig = std::make_unique<Rig>(kind);
        if (!CheckOutput(state, *rig, kind)) return;
        const long long before = g_Allocated.load();
        state.ResumeTiming();
        benchmark::DoNotOptimize(&rig->StartManager());
        state.PauseTiming();
        bytes += g_Allocated.load() - before;
        rig.reset();
        state.ResumeTiming();
    }
    state.counters["alloc_bytes"] =
        benchmark::Counter(static_cast<double>(bytes), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_AudioManagerStartUp)
    ->ArgName("mixer")
    ->Arg(kSilent)
    ->Arg(kMixer)
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);

// The first play of one clip after start-up, up to the frame on which it sounds. Arg 1: 0 an
// effect ("card_move"), 1 the music track ("bg_music", which starts on the next frame).
void BM_FirstPlayOfAClip(benchmark::State& state) {
    const auto kind = static_cast<OutputKind>(state.range(0));
    const bool music = state.range(1) == 1;
    long long bytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto rig = std::make_unique<Rig>(kind);
        if (!CheckOutput(state, *rig, kind)) return;
        AudioManager& manager = rig->StartManager();
        rig->driver.Step(1.0 / 60);
        const long long before = g_Allocated.load();
        state.ResumeTiming();
        if (music) {
            manager.PlayAudioTrack("bg_music", false, 0);
            rig->driver.Step(1.0 / 60);
        } else {
            manager.PlayAudioClip("card_move");
        }
        state.PauseTiming();
        bytes += g_Allocated.load() - before;
        if (music && !manager.IsTrackPlaying("bg_music")) {
            state.SkipWithError("the music did not start");
            return;
        }
        rig.reset();
        state.ResumeTiming();
    }
    state.counters["alloc_bytes"] =
        benchmark::Counter(static_cast<double>(bytes), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FirstPlayOfAClip)
    ->ArgNames({"mixer", "music"})
    ->ArgsProduct({{kSilent, kMixer}, {0, 1}})
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);

}  // namespace
