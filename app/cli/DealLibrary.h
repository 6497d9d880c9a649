#pragma once

#include <memory>
#include <optional>
#include <string>

#include "game/Enums.h"
#include "game/deals/DealDB.h"

namespace quillory::lindrel::cli {

// Where the deal database is read from: `explicitPath` when given, else the
// environment variable LINDREL_DEALDB, else the asset in the source tree
// (assets/deals/DealDB.json).
std::string DealDBPath(const std::optional<std::string>& explicitPath);

// Reads the deal database in its stored form; null with the reason in `error`.
std::unique_ptr<deals::DealDB> LoadDealDB(const std::string& path, std::string* error);

// The suit count a deck string's cards use (1, 2 or 4); no value when it does not parse.
std::optional<DealSuitType> SuitCountOfDeck(const std::string& deck);

}  // namespace quillory::lindrel::cli
