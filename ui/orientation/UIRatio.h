#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace quillory::engine {
class IDeviceFacts;
}
namespace quillory::lindrel::ui {
class RectTransform;
}

namespace quillory::lindrel {

// Picks the layout of an interface part for the screen's aspect: on creation it copies the
// placement of the first template container whose ratio the screen reaches onto the target.
// Chosen once; a later rotation or resize does not revisit it.
class UIRatio final : public engine::Component {
public:
    struct RatioContainer {
        // The template whose placement is copied (not owned).
        const ui::RectTransform* Container = nullptr;
        // The smallest screen height / width this template serves.
        float Ratio = 0.0f;
    };

    // `target` and every container must outlive the component; `screen` gives the size the
    // ratio is taken from (read once, on creation).
    UIRatio(ui::RectTransform& target, std::vector<RatioContainer> containers,
            const engine::IDeviceFacts& screen);

    // The container copied on creation, or null when none matched.
    const ui::RectTransform* Chosen() const { return m_Chosen; }

    // The first container, in list order, whose ratio is at most `heightOverWidth`; null when
    // none is (or the ratio is not a number).
    static const RatioContainer* Choose(const std::vector<RatioContainer>& containers,
                                        float heightOverWidth);
    // Copies pivot, upper and lower offsets, size difference, anchored position, local rotation
    // and local scale (not the anchors) from `from` onto `to`.
    static void CopyPlacement(const ui::RectTransform& from, ui::RectTransform& to);

protected:
    void Awake() override;

private:
    ui::RectTransform* m_TargetRoot;
    std::vector<RatioContainer> m_RatioContainers;
    const engine::IDeviceFacts& m_Screen;
    const ui::RectTransform* m_Chosen = nullptr;
};

}  // namespace quillory::lindrel
