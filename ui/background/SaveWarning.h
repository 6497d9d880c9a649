#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/sdl/CenteredRect.h"
#include "engine/sdl/DrawList.h"
#include "essentials/persistence/DataFileWriter.h"

namespace quillory::lindrel {

// The message that the player's progress is not being saved, and why (the disk is full, the
// data folder cannot be written to, or the files cannot be written). It is told the save health
// each frame; once saving has failed for more than ShowAfterSeconds of play it shows, in the
// current language, until a save succeeds. A single failed write that the next retry mends
// shows nothing.
class SaveWarning final : public engine::Component {
public:
    static constexpr float ShowAfterSeconds = 3.0f;

    using HealthSource = std::function<brackenkit::essentials::SaveHealth()>;
    using TextSource = std::function<std::string(std::string_view key)>;

    // `health` is asked once a frame; `text` turns the message's key into the text shown.
    SaveWarning(HealthSource health, TextSource text)
        : Component(UpdateMode::EveryFrame), m_Health(std::move(health)), m_Text(std::move(text)) {}

    void Update() override;
    // A failure is noticed within HealthCheckSeconds of a sleeping window; while one lasts, the
    // frame that crosses ShowAfterSeconds is asked for, and no frames between.
    double UpdateDueIn() const override;
    static constexpr double HealthCheckSeconds = 1.0;
    // Advances by `seconds` with the given health (what Update does with the frame time).
    void Follow(const brackenkit::essentials::SaveHealth& health, float seconds);

    bool IsShown() const { return m_FailingFor > ShowAfterSeconds; }
    // The localization key of the message for the current failure, "" while saving works.
    std::string_view MessageKey() const;
    // The text shown: "" while nothing shows.
    std::string Message() const;

    // A band across the top of `screen` with the message, while it shows.
    void Draw(engine::DrawList& list, engine::CenteredRect screen, engine::FontId font,
              int order) const;

private:
    HealthSource m_Health;
    TextSource m_Text;
    brackenkit::essentials::SaveFailure m_Kind = brackenkit::essentials::SaveFailure::None;
    float m_FailingFor = 0.0f;
};

}  // namespace quillory::lindrel
