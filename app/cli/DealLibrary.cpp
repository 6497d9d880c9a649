/*
 * Finds and loads the deal database and works out how many suits a deck string uses. DealDBPath
 * only chooses the path; LoadDealDB reads and parses that file, and hands back either a fully
 * parsed database, owned by the caller, or null.
 */
#include "app/cli/DealLibrary.h"

#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <vector>

#include "engine/core/ReadFileBounded.h"
#include "engine/json/Record.h"
#include "game/deals/DeckString.h"

#ifndef LINDREL_DEFAULT_DEALDB
#define LINDREL_DEFAULT_DEALDB "assets/deals/DealDB.json"
#endif

namespace quillory::lindrel::cli {

std::string DealDBPath(const std::optional<std::string>& explicitPath) {
    if (explicitPath) return *explicitPath;
    // A variable that is set but empty counts as not set.
    if (const char* env = std::getenv("LINDREL_DEALDB"); env && *env) return env;
    return LINDREL_DEFAULT_DEALDB;
}

std::unique_ptr<deals::DealDB> LoadDealDB(const std::string& path, std::string* error) {
    std::string text;
    std::string why;
    if (!engine::ReadFileBounded(path, deals::MaxDealDBFileBytes, text, &why)) {
        if (error) *error = "cannot read the deal database " + path + ": " + why;
        return nullptr;
    }
    auto db = std::make_unique<deals::DealDB>();
    if (!engine::json::FromJson(text, *db, &why)) {
        if (error) *error = "the deal database " + path + " does not read: " + why;
        return nullptr;
    }
    return db;
}

std::optional<DealSuitType> SuitCountOfDeck(const std::string& deck) {
    std::vector<Card> cards;
    if (!deals::ParseDeck(deck, cards)) return std::nullopt;
    // The set keeps each suit once, so its size is the number of different suits; a deck with
    // three falls through to Four.
    std::set<CardSuit> suits;
    for (const Card& c : cards) suits.insert(c.Suit());
    if (suits.size() == 1) return DealSuitType::One;
    if (suits.size() == 2) return DealSuitType::Two;
    return DealSuitType::Four;
}

}  // namespace quillory::lindrel::cli
