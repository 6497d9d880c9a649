#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "interface/manager/AUIScreen.h"
#include "interface/manager/UIWindow.h"

namespace quillory::lindrel {

class UIManager;

enum class PressResult {
    Pressed,
    UnknownOperation,  // nothing is registered under the name
    NoScreen,          // no screen is open
    OtherScreen,       // the top screen is not of the operation's class
    Unavailable,       // the control is hidden, disabled or absent in the layout shown
};

const char* ToString(PressResult result);

// Every operation bound to a control of a screen, under "ClassName.Operation"
// ("UIMessageScreen.YesClick"). A script presses an operation by name and the buttons of a
// visual layer call the same entries, so both reach a screen the same way: on the top screen
// only, as a touch would, and only while the control can be pressed.
class OperationRegistry {
public:
    // Acts on a screen; false when the control cannot be pressed now.
    using Operation = std::function<bool(AUIScreen&)>;

    static OperationRegistry& Shared();

    // Registers (or replaces) `name` for screens of class Screen.
    template <class Screen>
    void Register(std::string name, std::function<bool(Screen&)> operation) {
        m_Operations[std::move(name)] =
            Entry{[operation = std::move(operation)](AUIScreen& screen) -> int {
                      auto* typed = dynamic_cast<Screen*>(&screen);
                      if (typed == nullptr) return -1;
                      return operation(*typed) ? 1 : 0;
                  },
                  {}};
    }
    // Registers (or replaces) `name` for a control outside the screens, such as the button of
    // an overlay in the game scene: pressed whether or not a screen is open; the operation
    // returns false when its control cannot be pressed now.
    void RegisterSceneOperation(std::string name, std::function<bool()> operation) {
        m_Operations[std::move(name)] = Entry{{}, [operation = std::move(operation)] {
                                                  return operation() ? 1 : 0;
                                              }};
    }
    // Registers "<className>.Close" and "<className>.Backdrop": the close control and the
    // backdrop button of the window in use.
    template <class Screen>
    void RegisterWindowControls(const std::string& className) {
        Register<Screen>(className + ".Close", [](Screen& s) {
            return s.Window() != nullptr && s.Window()->PressClose();
        });
        Register<Screen>(className + ".Backdrop", [](Screen& s) {
            return s.Window() != nullptr && s.Window()->PressBackdrop();
        });
    }

    bool Contains(std::string_view name) const {
        return m_Operations.find(name) != m_Operations.end();
    }
    // Registered names, sorted.
    std::vector<std::string> Names() const;
    // Presses `name` on the manager's top screen.
    PressResult Press(const UIManager& manager, std::string_view name) const;

private:
    struct Entry {
        // -1: another class of screen; 0: not pressable now; 1: pressed.
        std::function<int(AUIScreen&)> invoke;
        // Set instead of `invoke` for a scene operation. 0: not pressable now; 1: pressed.
        std::function<int()> scene;
    };
    std::map<std::string, Entry, std::less<>> m_Operations;
};

}  // namespace quillory::lindrel
