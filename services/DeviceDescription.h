#pragma once

#include <string>

namespace brackenkit::gameservices {

// What a session start tells the backend about the machine the game runs on.
struct DeviceDescription {
    std::string Model;
    // The vendor of the graphics device.
    std::string GraphicsVendor;
    int ScreenWidth = 0;
    int ScreenHeight = 0;
    // The operating system's description, sent both as its version and as its name.
    std::string OperatingSystem;
};

// This machine as far as the game-services client needs it: the operating system from uname,
// the model from the firmware's product name where the system exposes it ("Desktop" otherwise),
// no graphics vendor and no screen size (the caller knows those better).
DeviceDescription DescribeThisMachine();

}  // namespace brackenkit::gameservices
