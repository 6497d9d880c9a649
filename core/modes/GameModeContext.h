#pragma once

#include <memory>

#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "game/Random.h"
#include "game/deals/DealDB.h"

namespace quillory::lindrel {

class IPlayerRecords;

// What a game mode needs from outside: the deal database, the player records, the clock and
// the shared generator. The application store builds one for its three managers.
struct GameModeContext {
    std::shared_ptr<const deals::DealDB> Deals;  // required
    IPlayerRecords* Records = nullptr;           // required
    const engine::IClock* Clock = nullptr;       // the system clock when null
    engine::Random* Random = nullptr;            // engine::Random::Shared() when null
};

// The engine's generator as the rules' IRandom.
class RandomAdapter final : public IRandom {
public:
    explicit RandomAdapter(engine::Random& random) : m_Random(random) {}
    void InitState(int seed) override { m_Random.InitState(seed); }
    int Range(int minInclusive, int maxExclusive) override {
        return m_Random.Range(minInclusive, maxExclusive);
    }

private:
    engine::Random& m_Random;
};

// The deal database asset "DealDB" of the bundle "deals", through the asset-bundle manager.
// Throws std::runtime_error when the bundle lacks it or it does not read as a deal database:
// the game cannot deal without it.
std::shared_ptr<const deals::DealDB> LoadDealDatabase();

}  // namespace quillory::lindrel
