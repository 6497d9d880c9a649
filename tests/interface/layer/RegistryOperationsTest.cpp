/*
 * Ties canvas buttons to the shared operation registry and checks which result comes back for each
 * press. A tap goes from the fixture through the canvas to the handler made by PressOnTopScreen,
 * which looks the button's operation up and hands the name and the result to the recording lambda.
 * No screen is ever pushed on the manager, so even a registered operation finds nothing to act on.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/core/Engine.h"
#include "interface/layer/Button.h"
#include "interface/layer/RegistryOperations.h"
#include "interface/manager/UIManager.h"

namespace quillory::lindrel::ui {
namespace {

class RegisteredTestScreen : public AUIScreen {
public:
    void OnClose() override {}
};

TEST(RegistryOperationsTest, ButtonsPressTheirOperationThroughTheSharedRegistry) {
    engine::Engine engine;
    UIManager& manager = engine.CreateObject("UIManager").AddComponent<UIManager>();
    OperationRegistry::Shared().Register<RegisteredTestScreen>(
        "RegisteredTestScreen.Go", [](RegisteredTestScreen&) { return true; });

    testing::UiFixture f;
    std::vector<std::pair<std::string, PressResult>> results;
    f.canvas.SetOperationHandler(PressOnTopScreen(
        manager, [&](std::string_view op, PressResult r) { results.emplace_back(op, r); }));
    Button& known = f.canvas.Root().Add<Button>("Go", "RegisteredTestScreen.Go");
    known.Rect().Place({0, 0}, {100, 100});
    Button& unknown = f.canvas.Root().Add<Button>("Nowhere", "RegisteredTestScreen.Nowhere");
    unknown.Rect().Place({1, 1}, {100, 100});
    f.Frame();

    f.Tap({50, 50});
    // The second button hangs in the top right corner of the 1080 by 1920 canvas, covering
    // 980..1080 by 1820..1920, so this point is its centre.
    f.Tap({1030, 1870});
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0], (std::pair<std::string, PressResult>{"RegisteredTestScreen.Go",
                                                               PressResult::NoScreen}));
    EXPECT_EQ(results[1], (std::pair<std::string, PressResult>{"RegisteredTestScreen.Nowhere",
                                                               PressResult::UnknownOperation}));
}

}  // namespace
}  // namespace quillory::lindrel::ui
