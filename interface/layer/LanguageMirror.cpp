/*
 * Turns the localization manager's state into calls of one callback, made only when the writing
 * direction differs from the last one applied. Refresh and the manager's own language callback
 * both end in Apply, which does that comparison. The stored manager pointer is only compared with
 * the live one, never dereferenced.
 */
#include "interface/layer/LanguageMirror.h"

#include <utility>

#include "localization/LocalizationManager.h"

namespace quillory::lindrel::ui {

using brackenkit::localization::LocalizationManager;

LanguageMirror::LanguageMirror(std::function<void(bool rightToLeft)> apply)
    : m_Apply(std::move(apply)) {}

LanguageMirror::~LanguageMirror() {
    // Only the live manager is asked to forget us; one that is gone took its listeners with it.
    LocalizationManager* live = LocalizationManager::Existing();
    if (live != nullptr && live == m_Manager) live->UnregisterCallback(this);
}

void LanguageMirror::Refresh() {
    LocalizationManager* live = LocalizationManager::Existing();
    if (live != m_Manager) {
        m_Manager = live;
        if (live != nullptr) live->RegisterCallback(this, [this] { Apply(); });
    }
    Apply();
}

void LanguageMirror::Apply() {
    LocalizationManager* live = LocalizationManager::Existing();
    const bool rightToLeft = live != nullptr && live->IsLanguageRTL();
    if (m_Applied == rightToLeft) return;
    // Stored before the callback runs, so a callback that calls Refresh finds the direction
    // already current and does not recurse.
    m_Applied = rightToLeft;
    if (m_Apply) m_Apply(rightToLeft);
}

}  // namespace quillory::lindrel::ui
