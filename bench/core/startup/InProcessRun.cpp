/*
 * Sets up and closes one application run inside a longer-lived process, so several runs can follow
 * one another.
 */
#include "bench/core/startup/InProcessRun.h"

#include "core/analytics/AnalyticsSink.h"
#include "core/config/GameConfig.h"
#include "essentials/persistence/DataFiles.h"

namespace quillory::lindrel::bench {

app::LindrelApp::Options InProcessOptions(const std::filesystem::path& dataDir) {
    app::LindrelApp::Options options;
    options.DataDir = dataDir.string();
    // Only the data folder varies between calls; these two paths are build-time constants.
    options.AssetsDir = LINDREL_DEFAULT_ASSETS;
    options.DealDBPath = LINDREL_DEFAULT_DEALDB;
    return options;
}

void EndInProcessRun() {
    brackenkit::essentials::datafiles::Flush();
    // Reached statically rather than through an application object, so what they hold could
    // otherwise carry over into the next run.
    GameConfig::Reset();
    AnalyticsSink::Shared().Clear();
}

}  // namespace quillory::lindrel::bench
