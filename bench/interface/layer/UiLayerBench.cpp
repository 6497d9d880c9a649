#include <benchmark/benchmark.h>

#include "SampleScreen.h"
#include "engine/sdl/LayerStack.h"
#include "interface/layer/Canvas.h"
#include "interface/layer/Label.h"
#include "interface/layer/TextMeasure.h"

namespace quillory::lindrel::ui {
namespace {

// A pixel-space layer of the given size with one canvas on it, and one frame of it as the game
// runs it: update the tree (touch areas included), then build the draw list.
struct ScreenBench {
    engine::LayerStack stack;
    engine::DrawLayer& layer;
    FixedAdvanceMeasure measure;
    Canvas canvas;
    InterfaceLayer ui;

    ScreenBench(int width, int height) : layer(stack.Add(true)), ui(layer, measure) {
        stack.SetViewport(width, height);
        ui.AddCanvas(canvas);
        canvas.SetScreenSize({static_cast<float>(width), static_cast<float>(height)});
    }
    void Frame(engine::DrawList& list) {
        ui.Update(1.0f / 60.0f);
        list.Clear();
        ui.BuildDrawList(list);
        benchmark::DoNotOptimize(list.Sorted().data());
    }
};

// One frame of a screen of about sixty elements, as the game runs it: update the tree, sync the
// touch areas, then build the draw list. Text is measured without fonts, so the figure is the
// layer's own work (layouts are remembered between frames, as they are in the game).
void BM_ScreenFrame(benchmark::State& state) {
    const bool portrait = state.range(0) == 1;
    const int width = portrait ? 1080 : 1920;
    const int height = portrait ? 1920 : 1080;
    ScreenBench bench(width, height);
    Canvas& canvas = bench.canvas;
    const sample::SampleScreen screen = sample::BuildSampleScreen(canvas, {}, 9);
    engine::DrawList list;
    for (auto _ : state) {
        bench.Frame(list);
    }
    state.counters["elements"] = screen.elements;
    state.counters["shapes"] = static_cast<double>(list.Size());
}
BENCHMARK(BM_ScreenFrame)->Arg(1)->Arg(0)->ArgName("portrait")->Unit(benchmark::kMicrosecond);

// The same portrait frame with the canvas mirrored (a right-to-left language), and with the
// canvas switching direction every frame (the whole tree laid out again each time, as on a
// change of language).
void BM_MirroredScreenFrame(benchmark::State& state) {
    const bool switching = state.range(0) == 1;
    ScreenBench bench(1080, 1920);
    Canvas& canvas = bench.canvas;
    const sample::SampleScreen screen = sample::BuildSampleScreen(canvas, {}, 9);
    canvas.SetMirrored(true);
    engine::DrawList list;
    for (auto _ : state) {
        if (switching) canvas.SetMirrored(!canvas.Mirrored());
        bench.Frame(list);
    }
    state.counters["elements"] = screen.elements;
    state.counters["shapes"] = static_cast<double>(list.Size());
}
BENCHMARK(BM_MirroredScreenFrame)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("switching")
    ->Unit(benchmark::kMicrosecond);

// The same frame when the screen's texts all change every frame (a counter screen at its
// worst): every label lays its text out again.
void BM_ScreenFrameWithNewTexts(benchmark::State& state) {
    ScreenBench bench(1080, 1920);
    Canvas& canvas = bench.canvas;
    sample::BuildSampleScreen(canvas, {}, 9);
    std::vector<Label*> labels;
    std::vector<Element*> pending{&canvas.Root()};
    while (!pending.empty()) {
        Element* e = pending.back();
        pending.pop_back();
        if (auto* label = dynamic_cast<Label*>(e)) labels.push_back(label);
        for (const auto& child : e->Children()) pending.push_back(child.get());
    }
    engine::DrawList list;
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        for (Label* label : labels) label->SetText("Score " + std::to_string(frame));
        bench.Frame(list);
    }
    state.counters["labels"] = static_cast<double>(labels.size());
}
BENCHMARK(BM_ScreenFrameWithNewTexts)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace quillory::lindrel::ui
