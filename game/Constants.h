#pragma once

#include <array>
#include <string_view>

namespace quillory::lindrel::Constants {

inline constexpr int StartingDifficulty = 1;
inline constexpr int EasyDifficulty = 1;
inline constexpr int MediumDifficulty = 2;
inline constexpr int HardDifficulty = 3;
inline constexpr int VeryHardDifficulty = 4;
inline constexpr int MaxDifficulty = 4;

inline constexpr int TutorialDeal1 = 343;
inline constexpr int TutorialDeal2 = 270;
inline constexpr int TutorialDeal3 = 97;

// Seconds between two accepted stock taps.
inline constexpr float StockInterval = 0.5f;
// Seconds the wand's animation plays before its card moves.
inline constexpr float MagicWandDuration = 2.15f;
// Seconds between automatic hints when the remote setting gives none.
inline constexpr float DefaultAutoHintInterval = 5.0f;

// Localisation keys of the tooltip shown when a suit reaches the foundation.
inline constexpr std::array<std::string_view, 10> EncouragmentWords = {
    "NICE",     "GREAT",     "FANTASTIC", "WONDERFUL", "WELL_DONE",
    "EXCELENT", "BRILLIANT", "SLICK",     "SPLENDID",  "NEAT"};

}  // namespace quillory::lindrel::Constants
