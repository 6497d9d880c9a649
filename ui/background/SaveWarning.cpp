#include "ui/background/SaveWarning.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"

namespace quillory::lindrel {

using brackenkit::essentials::SaveFailure;
using brackenkit::essentials::SaveHealth;

namespace {

// Splits a message after its first clause ("...: ", a full-width colon or full stop), else at the
// space nearest its middle, else at its middle character, so that each half fits a narrow window.
std::array<std::string, 2> SplitInTwo(const std::string& text) {
    for (std::string_view mark : {": ", " : ", "\xEF\xBC\x9A", "\xE3\x80\x82"}) {
        const std::size_t at = text.find(mark);
        if (at != std::string::npos && at + mark.size() < text.size()) {
            const std::size_t cut = at + mark.size();
            std::string first = text.substr(0, cut);
            while (!first.empty() && first.back() == ' ') first.pop_back();
            return {first, text.substr(cut)};
        }
    }
    const long middle = static_cast<long>(text.size() / 2);
    std::size_t cut = std::string::npos;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != ' ') continue;
        if (cut == std::string::npos ||
            std::labs(static_cast<long>(i) - middle) < std::labs(static_cast<long>(cut) - middle))
            cut = i;
    }
    if (cut == std::string::npos) {
        // No space (scripts written without them): the middle character, on a UTF-8 boundary.
        cut = text.size() / 2;
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
        return {text.substr(0, cut), text.substr(cut)};
    }
    return {text.substr(0, cut), text.substr(cut + 1)};
}

// A line's width in text heights, erring wide: Latin letters about 0.6 of the height, other
// scripts' characters up to a whole one.
float EmWidth(std::string_view line) {
    float width = 0.0f;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const auto c = static_cast<unsigned char>(line[i]);
        if ((c & 0xC0) == 0x80) continue;
        width += c < 0x80 ? 0.6f : (c >= 0xE0 ? 1.0f : 0.65f);
    }
    return width;
}

}  // namespace

void SaveWarning::Update() {
    if (m_Health) Follow(m_Health(), GetEngine().FrameTime().UnscaledDeltaTime());
}

double SaveWarning::UpdateDueIn() const {
    if (m_FailingFor <= 0.0f || IsShown()) return HealthCheckSeconds;
    return std::min(HealthCheckSeconds, static_cast<double>(ShowAfterSeconds - m_FailingFor));
}

void SaveWarning::Follow(const SaveHealth& health, float seconds) {
    if (!health.Failing) {
        m_FailingFor = 0.0f;
        m_Kind = SaveFailure::None;
        return;
    }
    m_Kind = health.Kind;
    m_FailingFor += std::max(0.0f, seconds);
}

std::string_view SaveWarning::MessageKey() const {
    switch (m_Kind) {
        case SaveFailure::None:
            return {};
        case SaveFailure::DiskFull:
            return "SAVE_FAILED_DISK_FULL";
        case SaveFailure::FolderNotWritable:
            return "SAVE_FAILED_FOLDER";
        case SaveFailure::Other:
            break;
    }
    return "SAVE_FAILED_OTHER";
}

std::string SaveWarning::Message() const {
    if (!IsShown()) return {};
    const std::string_view key = MessageKey();
    return m_Text ? m_Text(key) : std::string(key);
}

void SaveWarning::Draw(engine::DrawList& list, engine::CenteredRect screen, engine::FontId font,
                       int order) const {
    if (!IsShown()) return;
    // A band of a twelfth of the taller side, at the top of the screen (y grows upwards).
    const float height = std::max(screen.size.x, screen.size.y) / 12.0f;
    const float top = screen.center.y + screen.size.y * 0.5f;
    const engine::Vec2 centre{screen.center.x, top - height * 0.5f};
    list.Add(order, engine::RectDraw{{centre, {screen.size.x, height}},
                                     0.0f,
                                     engine::Color{0.55f, 0.08f, 0.06f, 0.94f}});
    // The message on one line when it fits the band's width at its preferred size; otherwise in
    // two (what failed, then why), each as large as fits.
    const float fitWidth = screen.size.x * 0.92f;
    const std::string message = Message();
    std::vector<std::string> lines{message};
    float textHeight = height * 0.32f;
    if (EmWidth(message) * textHeight > fitWidth) {
        const std::array<std::string, 2> halves = SplitInTwo(message);
        lines.assign(halves.begin(), halves.end());
        textHeight = height * 0.3f;
        for (const std::string& line : lines)
            textHeight = std::min(textHeight, fitWidth / std::max(0.1f, EmWidth(line)));
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
        engine::TextDraw text;
        text.font = font;
        text.text = lines[i];
        const float offset = lines.size() == 1 ? 0.0f : (i == 0 ? 0.5f : -0.5f) * height * 0.36f;
        text.position = {centre.x, centre.y + offset};
        text.height = textHeight;
        text.color = engine::Color{1.0f, 0.97f, 0.93f, 1.0f};
        list.Add(order + 1, std::move(text));
    }
}

}  // namespace quillory::lindrel
