#pragma once

#include <string>
#include <vector>

namespace quillory::lindrel {

// One theme of the remotely configured theme lists, as the player records need it.
struct StartTheme {
    std::string ID;
    int Cost = 0;  // coins; 0 or less means free
};

// The remote-configuration values the player records read when they give their starting
// values. The game configuration provides them (with its cached and built-in defaults);
// tests give their own.
class IStartValues {
public:
    virtual ~IStartValues() = default;
    // First-start coin and wand balances ("start_coins", "start_wands").
    virtual int StartCoins() const = 0;
    virtual int StartWands() const = 0;
    // Every theme of the three lists: backgrounds, then card fronts, then card backs, each
    // in its list order.
    virtual std::vector<StartTheme> Themes() const = 0;
    // Theme ids selected on first start ("start_bg", "start_front", "start_back").
    virtual std::string StartBackground() const = 0;
    virtual std::string StartFront() const = 0;
    virtual std::string StartBack() const = 0;
};

}  // namespace quillory::lindrel
