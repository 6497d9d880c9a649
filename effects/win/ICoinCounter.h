#pragma once

namespace quillory::lindrel {

// The coin counter of the game screen: counts its display from one balance to another.
class ICoinCounter {
public:
    virtual ~ICoinCounter() = default;
    virtual void AnimateCoins(int from, int to, float seconds) = 0;
};

}  // namespace quillory::lindrel
