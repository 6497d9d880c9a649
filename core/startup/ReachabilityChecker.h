#pragma once

#include "core/store/LindrelStore.h"
#include "essentials/scene/SceneSingleton.h"

namespace quillory::lindrel {

// The internet reachability checker as start-up creates it (the object "[InternetChecker]").
// It does not probe anything yet: it reports Offline until told otherwise, so that every run
// without a network, the headless ones included, takes the offline paths for real.
class ReachabilityChecker final
    : public brackenkit::essentials::SceneSingleton<ReachabilityChecker> {
public:
    ReachabilityState State() const { return m_State; }
    void SetState(ReachabilityState state) { m_State = state; }

private:
    ReachabilityState m_State = ReachabilityState::Offline;
};

}  // namespace quillory::lindrel
