#pragma once

#include <functional>

#include "engine/core/Component.h"

namespace quillory::lindrel {

// Each frame, after the frame's other work: the target frame rate from the battery level (0.3
// or lower, or unreadable, which the platform reports as a negative level: 30; otherwise 60).
// Without a battery source it leaves the frame rate alone.
class FrameRateGovernor final : public engine::Component {
public:
    explicit FrameRateGovernor(std::function<float()> battery = {})
        : engine::Component(UpdateMode::EveryFrame), m_Battery(std::move(battery)) {}

    void SetBatteryLevelSource(std::function<float()> battery) { m_Battery = std::move(battery); }

protected:
    void Update() override;

private:
    std::function<float()> m_Battery;
};

}  // namespace quillory::lindrel
