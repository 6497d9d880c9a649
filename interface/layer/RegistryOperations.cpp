/*
 * Builds the handler that passes a control's operation to the shared registry, logs a warning
 * unless it was pressed, and then reports the result to the observer.
 */
#include "interface/layer/RegistryOperations.h"

#include <string>

#include "engine/core/Log.h"

namespace quillory::lindrel::ui {

Canvas::OperationHandler PressOnTopScreen(
    const UIManager& manager,
    std::function<void(std::string_view operation, PressResult result)> observer) {
    // The manager is captured by reference and has to outlive the returned handler; the observer
    // is moved in and owned by it.
    return [&manager, observer = std::move(observer)](std::string_view operation) {
        const PressResult result = OperationRegistry::Shared().Press(manager, operation);
        if (result != PressResult::Pressed) {
            engine::Log(engine::LogLevel::Warning,
                        "[UI] A control pressed \"" + std::string(operation) +
                            "\", which did not land: " + ToString(result));
        }
        if (observer) observer(operation, result);
    };
}

}  // namespace quillory::lindrel::ui
