#pragma once

#include <string>

namespace quillory::lindrel {

// The windows of a screen for one aspect-ratio class. Templates are engine template names.
struct WindowProperties {
    // Set: a landscape pair (HWindow/HContent) and a portrait pair (VWindow/VContent).
    // Clear: one window (DefaultWindow/DefaultContent) serves both orientations.
    bool SupportMultiOrientation = false;
    std::string DefaultWindow;
    std::string DefaultContent;
    std::string HWindow;
    std::string HContent;
    std::string VWindow;
    std::string VContent;
};

struct ScreenProperties {
    // Set: the windows are chosen by the device's ratio class; clear: always Default.
    bool SupportMultiRatio = false;
    WindowProperties Default;
    WindowProperties Traditional;
    WindowProperties Wide;
    WindowProperties UltraWide;
};

}  // namespace quillory::lindrel
