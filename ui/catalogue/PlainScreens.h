#pragma once

#include <memory>
#include <string>

#include "interface/manager/AUIScreen.h"
#include "interface/manager/AUIWindowContent.h"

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

// A content that shows the screen's title in its window and forwards its close control, so a
// screen opened before its own content exists is seen and can be closed.
class UIPlainContent final : public AUIWindowContent {
public:
    static constexpr const char* TemplateName = "UIPlainContent";
    // Puts the title of `titleKey` into the window's view (none headless or without a view),
    // with its close control and backdrop bound to the operations of `assetName`.
    void Build(engine::SceneObject& object, const std::string& assetName,
               const std::string& titleKey);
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
