#pragma once

#include <cstdint>
#include <string>

#include "game/BoardDimensions.h"

namespace quillory::lindrel::solver {

// A small generator that gives the same sequence for the same seed on every platform
// (the standard distributions do not promise that).
class SplitMix64 {
public:
    explicit SplitMix64(std::uint64_t seed) : m_State(seed) {}

    std::uint64_t Next() {
        std::uint64_t z = (m_State += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }
    // Uniform in [0, bound), bound > 0, without modulo bias.
    std::uint32_t Below(std::uint32_t bound);

private:
    std::uint64_t m_State;
};

// The suits a deal of `suitCount` suits uses (1: spades; 2: spades and hearts; 4: all),
// as CardSuit numbers, in `suits`; returns how many were written (0 for another count).
int DealSuits(int suitCount, int suits[BoardDimensions::NumSuits]);

// A shuffled deck string ("rank-suit" tokens joined by '*') of two full decks of the suits
// of `suitCount`; the same seed always gives the same deck.
std::string ShuffledDeck(int suitCount, std::uint64_t seed);

}  // namespace quillory::lindrel::solver
