#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "interface/layer/Element.h"
#include "localization/LocalizationManager.h"

namespace quillory::lindrel::ui::testing {

// A live localization manager in `engine` with English (the default, left to right) and Hebrew
// (right to left), English selected. Neither names fonts of its own: labels keep theirs.
inline brackenkit::localization::LocalizationManager& AddEnglishAndHebrew(engine::Engine& engine) {
    using namespace brackenkit::localization;
    LocalizationData english;
    english.m_LanguageName = "English";
    LocalizationData hebrew;
    hebrew.m_LanguageName = "\u05e2\u05d1\u05e8\u05d9\u05ea";
    hebrew.m_IsRTL = true;
    LocalizationDatabase database;
    database.m_Localizations.Add("en", std::move(english));
    database.m_Localizations.Add("he", std::move(hebrew));
    auto& manager = engine.CreateObject("Localization").AddComponent<LocalizationManager>();
    manager.Setup(std::move(database),
                  [](const std::string&, const std::string&) -> std::shared_ptr<const FontData> {
                      return nullptr;
                  });
    manager.Initialize();
    return manager;
}

// Where every element of a tree was laid out, to compare with after a switch of direction.
using Placed = std::vector<std::pair<const Element*, Rect>>;

inline void Collect(const Element& element, Placed& out) {
    out.emplace_back(&element, element.Rect().WorldRect());
    for (const auto& child : element.Children()) Collect(*child, out);
}

// Every element where the reflection about the screen's vertical centre line puts it (or, with
// `mirrored` false, exactly where it was).
inline void ExpectPlaced(const Placed& before, bool mirrored, float screenWidth, const char* what) {
    for (const auto& [element, rect] : before) {
        const Rect now = element->Rect().WorldRect();
        const float x = mirrored ? screenWidth - rect.Right() : rect.x;
        EXPECT_NEAR(now.x, x, 1e-2f) << what << ": " << element->Name();
        EXPECT_NEAR(now.y, rect.y, 1e-2f) << what << ": " << element->Name();
        EXPECT_NEAR(now.width, rect.width, 1e-2f) << what << ": " << element->Name();
    }
}

}  // namespace quillory::lindrel::ui::testing
