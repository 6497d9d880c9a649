#pragma once

#include <string>
#include <vector>

#include "core/records/IStartValues.h"

namespace quillory::lindrel {

// The player records' starting values, read from the game configuration at
// the moment they are asked for (so a fetched value counts once it arrived).
class GameConfigStartValues final : public IStartValues {
public:
    int StartCoins() const override;
    int StartWands() const override;
    std::vector<StartTheme> Themes() const override;
    std::string StartBackground() const override;
    std::string StartFront() const override;
    std::string StartBack() const override;
};

}  // namespace quillory::lindrel
