#pragma once

#include <functional>

#include "engine/core/Component.h"

namespace quillory::lindrel {

// Each frame, after the frame's other work: the target frame rate from the battery level (0.3
// or lower, or unreadable, which the platform reports as a negative level: 30; otherwise 60).
// Without a battery source it leaves the frame rate alone.
class FrameRateGovernor final : public engine::Component {
public:
    // How long a sleeping window goes without reading the battery level (seconds).
    static constexpr double BatteryCheckSeconds = 1.0;

    explicit FrameRateGovernor(std::function<float()> battery = {})
        : engine::Component(UpdateMode::EveryFrame), m_Battery(std::move(battery)) {}

    void SetBatteryLevelSource(std::function<float()> battery) { m_Battery = std::move(battery); }

protected:
    void Update() override;
    // The battery level comes with no event: while the window sleeps it is read at least once
    // every BatteryCheckSeconds; without a battery source there is nothing to do.
    double UpdateDueIn() const override { return m_Battery ? BatteryCheckSeconds : NoUpdateDue; }

private:
    std::function<float()> m_Battery;
};

}  // namespace quillory::lindrel
