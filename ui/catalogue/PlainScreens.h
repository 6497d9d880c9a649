#pragma once

#include <memory>
#include <string>

#include "ui/manager/AUIScreen.h"
#include "ui/manager/AUIWindowContent.h"

namespace quillory::engine {
class Engine;
}

namespace quillory::lindrel {

// How a screen closes itself when its close control or backdrop is pressed.
enum class PlainClose {
    PopToSelf,       // everything down to and including the screen
    PopTop,          // the top screen
    PopTopWhenOnTop  // the top screen, only while this screen is it
};

// A screen whose own content is not built yet: it opens, rotates, keeps its data and closes
// by its screen's rule, so every flow that opens it runs the same as with its content.
class UIPlainScreen final : public AUIScreen {
public:
    PlainClose CloseRule = PlainClose::PopToSelf;
    // The data of the last push (null when pushed without).
    const std::shared_ptr<ScreenData>& PushedData() const { return m_Data; }

    void OnPush(std::shared_ptr<ScreenData> data) override;
    void OnClose() override;

private:
    std::shared_ptr<ScreenData> m_Data;
};

// A content that holds nothing and forwards its close control.
class UIPlainContent final : public AUIWindowContent {
public:
    static constexpr const char* TemplateName = "UIPlainContent";
    void OnPush(const std::shared_ptr<ScreenData>&) override {}
    void OnPop() override {}
    void OnFocus() override {}
    void OnFocusLost() override {}
    void OnRefresh() override {}
    void OnOrientationChanged(DeviceOrientation, bool) override {}
};

// Registers every screen asset that has no content of its own yet as a plain screen, with its
// "<asset>.Close" and "<asset>.Backdrop" operations and its catalogue entry.
void RegisterPlainScreens(engine::Engine& engine);

}  // namespace quillory::lindrel
