#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "app/game/AppScript.h"
#include "app/game/LindrelApp.h"
#include "core/analytics/AnalyticsSink.h"
#include "core/config/GameConfig.h"
#include "essentials/persistence/DataFiles.h"
#include "interface/manager/UIManager.h"
#include "tests/e2e/app/AppRunner.h"

namespace quillory::lindrel::testing {

// The application run headless in the test's own process and driven through its script
// protocol, so that a test can also look at what the open screen shows. Restart() ends the
// run (writing every save) and starts another over the same data folder; StartAfresh() over a
// new one.
class InProcessApp : public ::testing::Test {
protected:
    void SetUp() override { Launch(); }
    void TearDown() override { Shutdown(); }

    void Launch() {
        app::LindrelApp::Options options;
        options.DataDir = m_Data->Path().string();
        options.AssetsDir = LINDREL_APP_ASSETS;
        options.DealDBPath = LINDREL_DEALDB_PATH;
        m_App = std::make_unique<app::LindrelApp>(std::move(options));
        std::string error;
        ASSERT_TRUE(m_App->Start(&error)) << error;
        m_Session = std::make_unique<app::AppScript>(*m_App);
    }
    void Shutdown() {
        m_Session.reset();
        m_App.reset();
        // The configuration and the analytics records are class-wide: the next application
        // in this process starts from its own data folder.
        brackenkit::essentials::datafiles::Flush();
        GameConfig::Reset();
        AnalyticsSink::Shared().Clear();
    }
    void Restart() {
        Shutdown();
        Launch();
    }
    // A new player: another run over an empty data folder.
    void StartAfresh() {
        Shutdown();
        m_Data = std::make_unique<TempFolder>();
        Launch();
    }

    nlohmann::json Answer(const std::string& line) {
        auto answer = nlohmann::json::parse(m_Session->Execute(line), nullptr, false);
        EXPECT_FALSE(answer.is_discarded()) << line;
        return answer;
    }
    // Presses `operation` and fails the test when the press is refused.
    void Press(const std::string& operation) {
        EXPECT_EQ(Answer("press " + operation), nlohmann::json::parse(R"({"ok":true})"))
            << operation;
    }
    std::vector<std::string> Stack() {
        const nlohmann::json answer = Answer("screens");
        std::vector<std::string> names;
        for (const auto& id : answer["stack"]) names.push_back(id.get<std::string>());
        return names;
    }
    // Closes the open screens one by one, each by its own close control.
    void CloseScreens() {
        for (int i = 0; i < 10; ++i) {
            const std::vector<std::string> stack = Stack();
            if (stack.empty()) return;
            const std::string& top = stack.front();
            const std::string asset = top.rfind("Message", 0) == 0 ? "UIMessageScreen" : top;
            Press(asset + ".Close");
            Answer("run 1");
        }
        ADD_FAILURE() << "screens stay open";
    }
    // The open screen on top, as T; null when it is another.
    template <class T>
    T* Top() {
        return UIManager::HasInstance() ? dynamic_cast<T*>(UIManager::Instance()->GetTopScreen())
                                        : nullptr;
    }

    std::unique_ptr<TempFolder> m_Data = std::make_unique<TempFolder>();
    std::unique_ptr<app::LindrelApp> m_App;
    std::unique_ptr<app::AppScript> m_Session;
};

}  // namespace quillory::lindrel::testing
