/*
 * Edits one line of UTF-8 text in whole code points and draws it with a blinking caret. The stored
 * value is the source of truth: each change to it ends in Refresh, which puts the value or the
 * placeholder into a child label. Typing, deleting and submitting do nothing without focus, which
 * a tap requests from the canvas and OnFocusChanged records. One blink phase ties the rest
 * together: edits and focus changes reset it, Update advances it, and UpdateDueIn and Draw read
 * it.
 */
#include "interface/layer/TextInput.h"

#include <cmath>
#include <limits>

#include "interface/layer/Canvas.h"
#include "interface/layer/TextMeasure.h"

namespace quillory::lindrel::ui {

namespace {

constexpr float Padding = 20.0f;

// UTF-8 continuation bytes have the bit form 10xxxxxx, so the top two bits decide: 0xA9 gives 0x80
// and matches, the lead byte 0xC3 gives 0xC0 and does not.
bool IsContinuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The first `characters` code points of `text`.
std::string_view Prefix(std::string_view text, std::size_t characters) {
    // The index only rests between characters, so the cut never splits one: for the bytes C3 A9 61
    // and a limit of 1 it steps to 1, skips A9 and stops at 2. The result is a view into `text`
    // and must not outlive it.
    std::size_t i = 0;
    for (std::size_t count = 0; i < text.size() && count < characters; ++count) {
        ++i;
        while (i < text.size() && IsContinuation(text[i])) ++i;
    }
    return text.substr(0, i);
}

}  // namespace

TextInput::TextInput(std::string name, std::string placeholder)
    : Element(std::move(name)), m_Placeholder(std::move(placeholder)) {
    m_Label = &Add<Label>("Text");
    m_Label->Rect().Stretch({0.0f, 0.0f}, {1.0f, 1.0f}, Padding, 0.0f, Padding, 0.0f);
    m_Label->SetWrap(false);
    m_Label->SetAlignment(HorizontalAlign::Left, VerticalAlign::Middle);
    Refresh();
}

void TextInput::SetValue(std::string value) {
    // Setting the value from code does not call onChanged; only InsertText and Backspace report.
    m_Value = std::string(Prefix(value, m_MaxLength));
    Refresh();
}

void TextInput::SetMaxLength(std::size_t characters) {
    m_MaxLength = characters;
    // Runs the present value through SetValue again so that a lower limit cuts it at once.
    SetValue(m_Value);
}

void TextInput::InsertText(std::string_view utf8) {
    if (!m_Focused || utf8.empty()) return;
    // The inner min keeps this unsigned subtraction from wrapping below zero. With a limit of 64
    // and 62 characters present, room is 2, and a longer insertion keeps its first two characters.
    const std::size_t room = m_MaxLength - std::min(m_MaxLength, CodePointCount(m_Value));
    const std::string_view taken = Prefix(utf8, room);
    if (taken.empty()) return;
    m_Value.append(taken);
    m_Blink = 0.0f;
    Refresh();
    if (onChanged) onChanged(m_Value);
}

void TextInput::Backspace() {
    if (!m_Focused || m_Value.empty()) return;
    // Walks back from the last byte to the start of its character: for 61 C3 A9, end goes from 2
    // to 1 and the erase leaves 61.
    std::size_t end = m_Value.size() - 1;
    while (end > 0 && IsContinuation(m_Value[end])) --end;
    m_Value.erase(end);
    m_Blink = 0.0f;
    Refresh();
    if (onChanged) onChanged(m_Value);
}

void TextInput::Submit() {
    if (!m_Focused) return;
    // Copied before the focus goes, because the onFocus handler may change the value.
    const std::string value = m_Value;
    if (Canvas* canvas = GetCanvas()) {
        canvas->SetFocus(nullptr);
    } else {
        // With no canvas to send the notice, the field drops its own focus.
        OnFocusChanged(false);
    }
    if (onSubmit) onSubmit(value);
}

void TextInput::SetColors(engine::Color field, engine::Color text, engine::Color placeholder,
                          engine::Color caret) {
    m_Field = field;
    m_Text = text;
    m_PlaceholderColor = placeholder;
    m_Caret = caret;
    Refresh();
}

void TextInput::OnTap(const engine::PointerEvent&) {
    if (!ActiveInHierarchy() || !InteractableInHierarchy()) return;
    if (Canvas* canvas = GetCanvas()) canvas->SetFocus(this);
}

void TextInput::OnFocusChanged(bool focused) {
    // Repeated notices stop here, so onFocus hears only real changes.
    if (m_Focused == focused) return;
    m_Focused = focused;
    m_Blink = 0.0f;
    if (onFocus) onFocus(focused);
}

// A focused field's caret shows for the first half of each second.
double TextInput::UpdateDueIn() const {
    if (!m_Focused) return std::numeric_limits<double>::infinity();
    // Seconds until the caret next flips: a phase of 0.2 gives 0.3 until it hides, 0.7 gives 0.3
    // until it shows.
    return m_Blink < 0.5f ? 0.5 - m_Blink : 1.0 - m_Blink;
}

void TextInput::Update(float dt) {
    // The remainder keeps the phase below 1 even after a long frame: 0.9 plus 0.3 becomes 0.2.
    m_Blink = std::fmod(m_Blink + dt, 1.0f);
}

void TextInput::Refresh() {
    const bool empty = m_Value.empty();
    m_Label->SetText(empty ? m_Placeholder : m_Value);
    m_Label->SetColor(empty ? m_PlaceholderColor : m_Text);
}

void TextInput::Draw(DrawContext& context) const {
    DrawRoundedBox(context, Rect(), Rect().OwnRect(), m_CornerRadius, m_Field,
                   m_Focused ? 3.0f : 2.0f, m_Focused ? m_Caret : WithAlpha(m_Text, 0.15f));
    // The caret shows for the first half of each second while focused.
    if (!m_Focused || m_Blink >= 0.5f) return;
    const float scale = Rect().WorldScale().y;
    // An empty value leaves the caret at the label's left edge, although the label is then showing
    // the placeholder.
    float x = 0.0f;
    if (!m_Value.empty()) {
        const Label::Layout& layout = m_Label->ComputeLayout(context.text, scale);
        if (!layout.lines.empty()) x = layout.lines.front().left + layout.lines.front().width;
    }
    const ui::Rect label = m_Label->Rect().LocalRect();
    const float height = m_Label->FontSize() * 1.1f;
    // The caret is placed in local coordinates, 2 units past the end of the text, and ToWorld
    // converts it; the corner radius below has to be scaled by hand.
    const ui::Rect caret{label.x + x + 2.0f, label.Center().y - height * 0.5f, 3.0f, height};
    context.Add(engine::RectDraw{Rect().ToWorld(caret).ToCentered(), 1.5f * scale,
                                 WithAlpha(m_Caret, context.alpha)});
}

}  // namespace quillory::lindrel::ui
