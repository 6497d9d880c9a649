// Assembles the LocalizationDatabase asset from the reviewable sources: a language list (order,
// names, flags, fonts) and one key-to-text table per language.
//
//     lindrel-locdb OUT.json languages.json TABLES_DIR
//
// Fails (exit status 1, with the reason) on a table that is missing or not a flat object of
// strings, so that a broken source never becomes an asset.

#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "engine/json/Record.h"
#include "localization/LocalizationData.h"

namespace fs = std::filesystem;
using brackenkit::localization::LocalizationData;
using brackenkit::localization::LocalizationDatabase;
using nlohmann::ordered_json;

namespace {

// Parser errors are thrown again with the path in front, since the parser knows only a position in
// the stream. The ordered JSON type keeps keys in file order, so languages and texts are added as
// the sources list them.
ordered_json ReadJson(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    try {
        return ordered_json::parse(in);
    } catch (const std::exception& e) {
        throw std::runtime_error(path.string() + ": " + e.what());
    }
}

LocalizationDatabase Assemble(const fs::path& languagesFile, const fs::path& tablesDir) {
    const ordered_json languages = ReadJson(languagesFile);
    LocalizationDatabase database;
    // Fields read with at() are required and throw when absent; those read with value() fall back
    // to a default.
    database.m_FontBundleName = languages.at("FontBundleName").get<std::string>();
    database.m_DefaultFontData = languages.at("DefaultFontData").get<std::string>();
    for (const ordered_json& entry : languages.at("Languages")) {
        const std::string code = entry.at("Code").get<std::string>();
        LocalizationData data;
        data.m_IsDisabled = entry.value("IsDisabled", false);
        data.m_IsRTL = entry.value("IsRTL", false);
        data.m_LanguageName = entry.at("LanguageName").get<std::string>();
        data.m_FontAssetName = entry.value("FontAssetName", std::string());
        data.m_ExtraCharacters = entry.value("ExtraCharacters", std::string());
        // The code names the table: "en" reads en.json in the tables directory. A disabled
        // language needs its table as well.
        const fs::path tableFile = tablesDir / (code + ".json");
        const ordered_json table = ReadJson(tableFile);
        // Without this check an array of strings would pass, because items() would give its
        // indices "0", "1" and so on as keys.
        if (!table.is_object())
            throw std::runtime_error(tableFile.string() + ": a table is one object of key: text");
        for (const auto& [key, text] : table.items()) {
            // A number, null or nested object stops the whole assembly, and the message names file
            // and key.
            if (!text.is_string())
                throw std::runtime_error(tableFile.string() + ": the text of \"" + key +
                                         "\" is not a string");
            data.m_Data.Add(key, text.get<std::string>());
        }
        database.m_Localizations.Add(code, std::move(data));
    }
    return database;
}

}  // namespace

int main(int argc, char** argv) {
    // Wrong usage returns 2, apart from the 1 of a failed assembly.
    if (argc != 4) {
        std::cerr << "usage: lindrel-locdb OUT.json languages.json TABLES_DIR\n";
        return 2;
    }
    try {
        // Everything is read, checked and turned into text before the output is opened. Opening
        // truncates the file, so a bad source leaves an earlier asset as it was.
        const LocalizationDatabase database = Assemble(argv[2], argv[3]);
        const std::string text = quillory::engine::json::ToJson(database, 64 * 1024);
        const fs::path out = argv[1];
        // A bare file name has no parent, and there is then no directory to create.
        if (out.has_parent_path()) fs::create_directories(out.parent_path());
        std::ofstream file(out, std::ios::binary | std::ios::trunc);
        file << text;
        // A failed open also leaves the stream in its error state, so it is caught here too.
        if (!file) throw std::runtime_error("cannot write " + out.string());
    } catch (const std::exception& e) {
        std::cerr << "lindrel-locdb: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
