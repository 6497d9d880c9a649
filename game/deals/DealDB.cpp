/*
 * Looks up stored deals by suit count, difficulty and id, and picks the daily deal. DictFor maps a
 * suit count to its dictionary, and both GetDealSet and AddDeal go through it.
 */
#include "game/deals/DealDB.h"

namespace quillory::lindrel::deals {

const DealsDict* DealDB::DictFor(DealSuitType suitType) const {
    switch (suitType) {
        case DealSuitType::One:
            return &m_OneSuitDeals;
        case DealSuitType::Two:
            return &m_TwoSuitDeals;
        case DealSuitType::Four:
            return &m_FourSuitDeals;
    }
    return nullptr;
}

const DealCollection* DealDB::GetDealSet(DealSuitType suitType, int difficulty) const {
    const DealsDict* dict = DictFor(suitType);
    return dict ? dict->Find(difficulty) : nullptr;
}

const DealData* DealDB::GetDealData(DealSuitType suitType, int difficulty, int id) const {
    if (const DealCollection* set = GetDealSet(suitType, difficulty))
        if (const DealData* deal = set->Find(id)) return deal;
    // The id alone decides here, so the result may belong to another suit count or difficulty than
    // the one asked for.
    return GetDealData(id);
}

const DealData* DealDB::GetDealData(int id) const {
    for (const DealsDict* dict : {&m_OneSuitDeals, &m_TwoSuitDeals, &m_FourSuitDeals})
        for (const auto& [difficulty, collection] : *dict)
            if (const DealData* deal = collection.Find(id)) return deal;
    return nullptr;
}

int DealDB::GetDailyDeal(int dayOfYear, IRandom& random) const {
    // Seeding must come before the draw, so that a given day leads to the same position. The key
    // order matters too: adding or reordering deals in this collection can change a day's deal.
    random.InitState(dayOfYear);
    const DealCollection* set = GetDealSet(DealSuitType::One, 1);
    if (!set || set->Count() == 0) return -1;
    // The upper bound is exclusive: 100 deals give positions 0 to 99.
    const int position = random.Range(0, static_cast<int>(set->Count()));
    return set->KeyAt(static_cast<std::size_t>(position));
}

void DealDB::AddDeal(DealSuitType suitType, const DealData& deal) {
    // The cast is allowed because AddDeal is not const, so the dictionary belongs to a modifiable
    // object. An unknown suit count gives null and the deal is dropped silently.
    DealsDict* dict = const_cast<DealsDict*>(DictFor(suitType));
    if (!dict) return;
    (*dict)[deal.Difficulty][deal.DeckID] = deal;
}

}  // namespace quillory::lindrel::deals
