#pragma once

#include <string>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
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

}  // namespace quillory::lindrel::ui::testing
