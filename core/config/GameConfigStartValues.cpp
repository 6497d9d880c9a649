/*
 * Answers the player records' questions about starting values from the live configuration. Nothing
 * is cached here, so two calls can differ if a refresh came between them.
 */
#include "core/config/GameConfigStartValues.h"

#include "core/config/GameConfig.h"

namespace quillory::lindrel {

int GameConfigStartValues::StartCoins() const {
    return GameConfig::GameSetup().start_coins;
}

int GameConfigStartValues::StartWands() const {
    return GameConfig::GameSetup().start_wands;
}

std::vector<StartTheme> GameConfigStartValues::Themes() const {
    const RC_Themes& themes = GameConfig::Themes();
    // The three lists become one, backgrounds first, then fronts, then backs. With the built-in
    // defaults that makes 19 + 6 + 24 = 49 entries.
    std::vector<StartTheme> all;
    all.reserve(themes.backgrounds.size() + themes.front_cards.size() + themes.back_cards.size());
    for (const auto* list : {&themes.backgrounds, &themes.front_cards, &themes.back_cards})
        for (const RC_Theme& theme : *list) all.push_back(StartTheme{theme.id, theme.cost});
    return all;
}

std::string GameConfigStartValues::StartBackground() const {
    return GameConfig::Themes().start_bg;
}

std::string GameConfigStartValues::StartFront() const {
    return GameConfig::Themes().start_front;
}

std::string GameConfigStartValues::StartBack() const {
    return GameConfig::Themes().start_back;
}

}  // namespace quillory::lindrel
