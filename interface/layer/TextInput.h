#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "interface/layer/Label.h"
#include "interface/layer/Panel.h"

namespace quillory::lindrel::ui {

// A one-line text field. A tap gives it the canvas's focus; while focused, typed text is fed
// in with InsertText (the platform's text-input events, already UTF-8), Backspace removes the
// last character and Submit hands the text to `onSubmit` and gives the focus up.
//
// `MaxLength` counts characters (code points), not bytes; text beyond it is cut. The field
// shows its placeholder in the placeholder colour while empty.
class TextInput : public Element {
public:
    explicit TextInput(std::string name = {}, std::string placeholder = {});

    const std::string& Value() const { return m_Value; }
    void SetValue(std::string value);
    void SetMaxLength(std::size_t characters);
    std::size_t MaxLength() const { return m_MaxLength; }
    bool Focused() const { return m_Focused; }

    void InsertText(std::string_view utf8);
    void Backspace();
    void Submit();

    std::function<void(const std::string&)> onChanged;
    std::function<void(const std::string&)> onSubmit;
    // Called when the focus comes or goes (the application starts and stops the platform's
    // text input, and its on-screen keyboard, here).
    std::function<void(bool focused)> onFocus;

    Label& TextLabel() { return *m_Label; }
    void SetColors(engine::Color field, engine::Color text, engine::Color placeholder,
                   engine::Color caret);
    void SetCornerRadius(float radius) { m_CornerRadius = radius; }

    bool TakesPointer() const override { return true; }
    void OnTap(const engine::PointerEvent& event) override;
    void Update(float dt) override;
    double UpdateDueIn() const override;
    void Draw(DrawContext& context) const override;
    std::optional<ui::Rect> ChildClip() const override { return Rect().WorldRect(); }

    // Called by the canvas when the focus changes.
    void OnFocusChanged(bool focused);

private:
    void Refresh();

    std::string m_Value;
    std::string m_Placeholder;
    std::size_t m_MaxLength = 64;
    bool m_Focused = false;
    float m_Blink = 0.0f;
    Label* m_Label;
    engine::Color m_Field{1, 1, 1, 1};
    engine::Color m_Text{0, 0, 0, 1};
    engine::Color m_PlaceholderColor{0, 0, 0, 0.4f};
    engine::Color m_Caret{0, 0, 0, 1};
    float m_CornerRadius = 12.0f;
};

}  // namespace quillory::lindrel::ui
