/*
 * The returned callable captures nothing, so it can outlive its maker; each call builds a new
 * shared request and hands it to the tracker.
 */
#include "core/startup/ServicesScoreReport.h"

#include <memory>

#include "services/GameServicesTracker.h"
#include "services/ReportScoreService.h"

namespace quillory::lindrel {

std::function<void(const GameState&, bool)> ServicesScoreReport() {
    return [](const GameState& gameState, bool success) {
        brackenkit::gameservices::GameServicesTracker::GetService(
            std::make_shared<ReportScoreService>(gameState, success), {});
    };
}

}  // namespace quillory::lindrel
