#include "ui/background/SaveWarning.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace quillory::lindrel {

using brackenkit::essentials::SaveFailure;
using brackenkit::essentials::SaveHealth;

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
    engine::TextDraw text;
    text.font = font;
    text.text = Message();
    text.position = centre;
    text.height = height * 0.32f;
    text.color = engine::Color{1.0f, 0.97f, 0.93f, 1.0f};
    list.Add(order + 1, std::move(text));
}

}  // namespace quillory::lindrel
