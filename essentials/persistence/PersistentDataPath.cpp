/*
 * Keeps the data folder in one function-local static, stored without trailing slashes.
 */
#include "essentials/persistence/PersistentDataPath.h"

#include <utility>

namespace brackenkit::essentials {
namespace {

std::string& Folder() {
    static std::string folder = ".";
    return folder;
}

}  // namespace

// "/save//" becomes "/save", a lone "/" stays, and an empty folder becomes ".".
void SetPersistentDataPath(std::string folder) {
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    Folder() = folder.empty() ? std::string(".") : std::move(folder);
}

const std::string& PersistentDataPath() {
    return Folder();
}

}  // namespace brackenkit::essentials
