#pragma once

#include <functional>
#include <optional>

namespace brackenkit::localization {
class LocalizationManager;
}

namespace quillory::lindrel::ui {

// Follows the writing direction of the current language for an interface layer: `apply` gets
// true while the language is written right to left (and the layer should mirror its canvases),
// false otherwise, once at the first Refresh and again on every change of direction.
//
// It listens to the localization manager's language changes, so a switch re-lays the layer out
// at once, inside ChangeLanguage, whether or not anything draws it. Refresh, called once a
// frame, also picks up a manager that came alive (or was replaced) after this object was made.
// Without a manager the direction is left to right.
class LanguageMirror {
public:
    explicit LanguageMirror(std::function<void(bool rightToLeft)> apply);
    ~LanguageMirror();
    LanguageMirror(const LanguageMirror&) = delete;
    LanguageMirror& operator=(const LanguageMirror&) = delete;

    // Registers with the live manager when it is a new one, then applies its direction if it
    // differs from the one last applied.
    void Refresh();
    // The direction last applied (false before the first Refresh).
    bool RightToLeft() const { return m_Applied.value_or(false); }

private:
    void Apply();

    std::function<void(bool)> m_Apply;
    brackenkit::localization::LocalizationManager* m_Manager = nullptr;
    std::optional<bool> m_Applied;
};

}  // namespace quillory::lindrel::ui
