#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace brackenkit::localization {

class ITextElement;

// The platform whose per-platform keys the updaters choose.
enum class KeyPlatform { Android, IOS, Other };

// Keeps the text element on its scene object in the current language: sets it when it starts
// and again after every language switch, until it is destroyed.
class LocalizationAutoUpdater : public quillory::engine::Component {
public:
    std::string m_Key;
    int m_FontID = 0;
    bool m_UniquePlatform = false;  // use the key of the running platform instead of m_Key
    std::string m_iOSKey = "INSERT_IOS_KEY_HERE";
    std::string m_AndroidKey = "INSERT_ANDROID_KEY_HERE";
    KeyPlatform m_Platform = KeyPlatform::Other;

    // Sets the text again from the current language.
    void SetText();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    ITextElement* m_Label = nullptr;
};

// Keeps its element's text as `m_Format` with the texts of `m_KeyList` in its placeholders; a
// key the table lacks gives an empty text here.
class LocalizationCompositeAutoUpdater : public quillory::engine::Component {
public:
    std::vector<std::string> m_KeyList;
    std::string m_Format;
    int m_FontID = 0;

    void SetText();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    ITextElement* m_Label = nullptr;
};

}  // namespace brackenkit::localization
