#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "engine/json/Record.h"
#include "essentials/collections/UDictionary.h"
#include "game/Enums.h"
#include "game/Random.h"
#include "game/deals/DealData.h"

namespace quillory::lindrel::deals {

// Deal id -> deal, in stored order; random picks index into the key list.
using DealCollection = brackenkit::essentials::UDictionary<std::int32_t, DealData>;
// Difficulty (1 to 4) -> that difficulty's deals.
using DealsDict = brackenkit::essentials::UDictionary<std::int32_t, DealCollection>;

// The largest deal database file read: the authored one is under 2 MB.
inline constexpr std::size_t MaxDealDBFileBytes = 64u << 20;

// The deal database: every stored deal grouped by suit count and difficulty.
class DealDB {
public:
    // Null unless `suitType` is One, Two or Four and `difficulty` is stored under it.
    const DealCollection* GetDealSet(DealSuitType suitType, int difficulty) const;
    // The deal under `id` in GetDealSet(suitType, difficulty); when that
    // collection is missing or lacks the id, the search of GetDealData(id).
    const DealData* GetDealData(DealSuitType suitType, int difficulty, int id) const;
    // The first deal with this id over every one-suit collection (stored order),
    // then the two-suit ones, then the four-suit ones; null when none holds it.
    const DealData* GetDealData(int id) const;
    // The deal id of a day's challenge: seeds `random` with the day of the year
    // (1 to 366) and draws a position in the one-suit difficulty-1 key list.
    // Returns no id (-1) when that collection is missing or empty.
    int GetDailyDeal(int dayOfYear, IRandom& random) const;

    DealsDict& OneSuitDeals() { return m_OneSuitDeals; }
    DealsDict& TwoSuitDeals() { return m_TwoSuitDeals; }
    DealsDict& FourSuitDeals() { return m_FourSuitDeals; }
    const DealsDict& OneSuitDeals() const { return m_OneSuitDeals; }
    const DealsDict& TwoSuitDeals() const { return m_TwoSuitDeals; }
    const DealsDict& FourSuitDeals() const { return m_FourSuitDeals; }
    // Stored with the database; no rule reads it.
    std::vector<std::int32_t>& DailyDeals() { return m_DailyDeals; }
    const std::vector<std::int32_t>& DailyDeals() const { return m_DailyDeals; }

    // Files `deal` under its suit count and its own difficulty.
    void AddDeal(DealSuitType suitType, const DealData& deal);

    friend constexpr auto RecordFields(std::type_identity<DealDB>) {
        namespace json = engine::json;
        return std::tuple{json::Field{"_OneSuitDeals", &DealDB::m_OneSuitDeals},
                          json::Field{"_TwoSuitDeals", &DealDB::m_TwoSuitDeals},
                          json::Field{"_FourSuitDeals", &DealDB::m_FourSuitDeals},
                          json::Field{"_DailyDeals", &DealDB::m_DailyDeals}};
    }

private:
    const DealsDict* DictFor(DealSuitType suitType) const;

    DealsDict m_OneSuitDeals;
    DealsDict m_TwoSuitDeals;
    DealsDict m_FourSuitDeals;
    std::vector<std::int32_t> m_DailyDeals;
};

}  // namespace quillory::lindrel::deals
