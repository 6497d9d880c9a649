#include "ui/orientation/UIRatio.h"

#include "engine/sdl/DeviceFacts.h"
#include "interface/layer/RectTransform.h"

namespace quillory::lindrel {

UIRatio::UIRatio(ui::RectTransform& target, std::vector<RatioContainer> containers,
                 const engine::IDeviceFacts& screen)
    : m_TargetRoot(&target), m_RatioContainers(std::move(containers)), m_Screen(screen) {}

const UIRatio::RatioContainer* UIRatio::Choose(const std::vector<RatioContainer>& containers,
                                               float heightOverWidth) {
    for (const RatioContainer& c : containers)
        if (c.Container != nullptr && c.Ratio <= heightOverWidth) return &c;
    return nullptr;
}

void UIRatio::CopyPlacement(const ui::RectTransform& from, ui::RectTransform& to) {
    // The order matters: the offsets and the size difference with the anchored position tell
    // the same placement twice, and the later ones win, exactly as on the template.
    to.SetPivot(from.Pivot());
    to.SetOffsetMax(from.OffsetMax());
    to.SetOffsetMin(from.OffsetMin());
    to.SetSizeDelta(from.SizeDelta());
    to.SetAnchoredPosition(from.AnchoredPosition());
    to.SetLocalRotation(from.LocalRotation());
    to.SetLocalScale(from.LocalScale());
}

void UIRatio::Awake() {
    const float ratio =
        static_cast<float>(m_Screen.ScreenHeight()) / static_cast<float>(m_Screen.ScreenWidth());
    if (const RatioContainer* match = Choose(m_RatioContainers, ratio)) {
        CopyPlacement(*match->Container, *m_TargetRoot);
        m_Chosen = match->Container;
    }
}

}  // namespace quillory::lindrel
