#pragma once

#include "core/records/DeviceData.h"

namespace quillory::lindrel {

// The player's orientation setting as the settings screen reaches it: read, and changed through
// the device handler, which saves the device record and turns the screen at once.
class IOrientationSetting {
public:
    virtual ~IOrientationSetting() = default;
    virtual OrientationType OrientationSetting() const = 0;
    // Nothing when `t` is the current setting.
    virtual void SetOrientation(OrientationType t) = 0;
};

}  // namespace quillory::lindrel
