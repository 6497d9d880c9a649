#pragma once

#include <functional>

#include "core/store/WinPayout.h"

namespace quillory::lindrel {

// The win animation: shows the win's level progress and level-up coins as `payout` gives them,
// and calls `onFinish` once, when it has ended. Without one the animation counts as ended at
// once.
class IWinAnimation {
public:
    virtual ~IWinAnimation() = default;
    virtual void Show(const WinPayout& payout, std::function<void()> onFinish) = 0;
};

}  // namespace quillory::lindrel
