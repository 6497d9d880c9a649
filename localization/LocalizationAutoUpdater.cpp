/*
 * Components that keep a text element in step with the current language. Awake finds the element,
 * Start registers SetText with the manager and runs it once, and OnDestroy takes the registration
 * back. The plain updater shows one key's text, while the composite one looks up several and
 * merges them into a format.
 */
#include "localization/LocalizationAutoUpdater.h"

#include "engine/core/SceneObject.h"
#include "localization/CompositeFormat.h"
#include "localization/ITextElement.h"
#include "localization/LocalizationManager.h"
#include "localization/LocalizationTextExt.h"

namespace brackenkit::localization {

void LocalizationAutoUpdater::Awake() {
    m_Label = Object().GetComponent<ITextElement>();
}

void LocalizationAutoUpdater::Start() {
    // The callback holds a raw this, so it must be removed in OnDestroy before the component goes
    // away. The direct call below is needed because registering does not run the callback.
    if (LocalizationManager* manager = LocalizationManager::Existing())
        manager->RegisterCallback(this, [this] { SetText(); });
    SetText();
}

void LocalizationAutoUpdater::OnDestroy() {
    if (LocalizationManager* manager = LocalizationManager::Existing())
        manager->UnregisterCallback(this);
}

void LocalizationAutoUpdater::SetText() {
    std::string key = m_Key;
    if (m_UniquePlatform) {
        if (m_Platform == KeyPlatform::Android)
            key = m_AndroidKey;
        else if (m_Platform == KeyPlatform::IOS)
            key = m_iOSKey;
        else
            return;
    } else if (key.empty()) {
        // Without a key no text is passed on, only the font is refreshed, which suits elements
        // whose text is set elsewhere.
        LocalizationTextExt::UpdateLocalizedFont(m_Label, m_FontID);
        return;
    }
    LocalizationTextExt::SetLocalizedText(m_Label, m_FontID, key, false);
}

void LocalizationCompositeAutoUpdater::Awake() {
    m_Label = Object().GetComponent<ITextElement>();
}

void LocalizationCompositeAutoUpdater::Start() {
    if (LocalizationManager* manager = LocalizationManager::Existing())
        manager->RegisterCallback(this, [this] { SetText(); });
    SetText();
}

void LocalizationCompositeAutoUpdater::OnDestroy() {
    if (LocalizationManager* manager = LocalizationManager::Existing())
        manager->UnregisterCallback(this);
}

void LocalizationCompositeAutoUpdater::SetText() {
    const LocalizationManager* manager = LocalizationManager::Existing();
    std::vector<std::string> texts;
    texts.reserve(m_KeyList.size());
    // Pushes an entry even when there is no text, so positions hold: the key at index 1 always
    // fills "{1}".
    for (const std::string& key : m_KeyList)
        texts.push_back(manager ? manager->GetTextValue(key) : std::string());
    LocalizationTextExt::SetLocalizedTextLiteral(m_Label, m_FontID,
                                                 CompositeFormat(m_Format, texts), false);
}

}  // namespace brackenkit::localization
