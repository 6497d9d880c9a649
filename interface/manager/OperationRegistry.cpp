/*
 * Looks up an operation by name and turns the integer its wrapper returns into a PressResult. A
 * scene operation runs without asking the manager for a screen; any other gets the top screen
 * alone, so a control whose class is open only lower in the stack gives OtherScreen.
 */
#include "interface/manager/OperationRegistry.h"

#include "interface/manager/UIManager.h"

namespace quillory::lindrel {

const char* ToString(PressResult result) {
    switch (result) {
        case PressResult::Pressed:
            return "pressed";
        case PressResult::UnknownOperation:
            return "unknown operation";
        case PressResult::NoScreen:
            return "no screen is open";
        case PressResult::OtherScreen:
            return "the top screen is of another class";
        case PressResult::Unavailable:
            return "the control cannot be pressed now";
    }
    return "unknown";
}

OperationRegistry& OperationRegistry::Shared() {
    // Built on the first call, so code that registers during static initialisation finds it ready.
    static OperationRegistry registry;
    return registry;
}

std::vector<std::string> OperationRegistry::Names() const {
    std::vector<std::string> names;
    // The map is ordered by name, which is what sorts the result.
    for (const auto& [name, entry] : m_Operations) names.push_back(name);
    return names;
}

PressResult OperationRegistry::Press(const UIManager& manager, std::string_view name) const {
    auto it = m_Operations.find(name);
    if (it == m_Operations.end()) return PressResult::UnknownOperation;
    if (it->second.scene)
        return it->second.scene() == 1 ? PressResult::Pressed : PressResult::Unavailable;
    AUIScreen* top = manager.GetTopScreen();
    if (top == nullptr) return PressResult::NoScreen;
    switch (it->second.invoke(*top)) {
        case -1:
            return PressResult::OtherScreen;
        case 0:
            return PressResult::Unavailable;
        default:
            return PressResult::Pressed;
    }
}

}  // namespace quillory::lindrel
