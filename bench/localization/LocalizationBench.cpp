// Text look-up and language switching over the database the game ships with.

#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Engine.h"
#include "localization/LocalizationAssetFiles.h"
#include "localization/LocalizationManager.h"
#include "localization/ShapedTextRenderer.h"

namespace {

using brackenkit::localization::FolderFontDataLoader;
using brackenkit::localization::LoadLocalizationDatabase;
using brackenkit::localization::LocalizationManager;

// A live manager over the built database and font folder.
struct Shipped {
    quillory::engine::Engine engine;
    LocalizationManager& manager =
        engine.CreateObject("Localization").AddComponent<LocalizationManager>();
    Shipped() {
        manager.Setup(*LoadLocalizationDatabase(LINDREL_LOCALIZATION_DATABASE),
                      FolderFontDataLoader(LINDREL_BUNDLE_ROOT));
        manager.Initialize();
    }
};

void BM_GetTextValue(benchmark::State& state) {
    Shipped shipped;
    shipped.manager.ChangeLanguage("de");
    const std::string keys[] = {"NICE", "WELL_DONE", "SPLENDID", "NO_SUCH_KEY"};
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(shipped.manager.GetTextValue(keys[i++ & 3]));
    }
}
BENCHMARK(BM_GetTextValue);

// Alternates between two languages with fonts of their own, so every switch reads and parses a
// FontData asset and tells a registered text element.
void BM_ChangeLanguage(benchmark::State& state) {
    Shipped shipped;
    int told = 0;
    shipped.manager.RegisterCallback(&told, [&told] { ++told; });
    const char* languages[] = {"jp", "hi", "he", "ru"};
    std::size_t i = 0;
    for (auto _ : state) shipped.manager.ChangeLanguage(languages[i++ & 3]);
    benchmark::DoNotOptimize(told);
}
BENCHMARK(BM_ChangeLanguage)->Unit(benchmark::kMicrosecond);

// The same with the new language's font files opened afresh for drawing, as a text layer
// without a font cache would.
void BM_ChangeLanguageOpeningFonts(benchmark::State& state) {
    Shipped shipped;
    brackenkit::localization::ShapedTextRenderer renderer;
    const char* languages[] = {"jp", "hi", "he", "ru"};
    std::size_t i = 0;
    for (auto _ : state) {
        renderer.CloseFonts();
        shipped.manager.ChangeLanguage(languages[i++ & 3]);
        for (const auto& [id, font] : LocalizationManager::CurrentFontData()->Fonts())
            benchmark::DoNotOptimize(renderer.LoadFont(font.Font(), 32));
    }
}
BENCHMARK(BM_ChangeLanguageOpeningFonts)->Unit(benchmark::kMicrosecond);

}  // namespace
