#pragma once

#include <fstream>
#include <string>
#include <vector>

#include "core/records/IStartValues.h"
#include "essentials/persistence/DataFileCodec.h"
#include "essentials/persistence/DataFiles.h"
#include "essentials/persistence/PersistentDataPath.h"
#include "tests/essentials/support/TempFolder.h"

namespace quillory::lindrel::testing {

// Points the persistent folder at a fresh temporary folder for one test.
class DataFolder {
public:
    DataFolder() { brackenkit::essentials::SetPersistentDataPath(m_Folder.Path()); }
    ~DataFolder() {
        brackenkit::essentials::datafiles::Flush();
        brackenkit::essentials::SetPersistentDataPath(".");
    }

    std::string PathOf(const std::string& fileName) const { return m_Folder / (fileName + ".dat"); }
    bool Exists(const std::string& fileName) const {
        brackenkit::essentials::datafiles::Flush();
        return std::ifstream(PathOf(fileName)).good();
    }
    // Writes `json` as the data file of `fileName`, as an earlier run would have.
    void WriteJson(const std::string& fileName, const std::string& json) const {
        brackenkit::essentials::datafiles::Flush();
        std::string bytes;
        brackenkit::essentials::EncodeDataFile(json, bytes);
        std::ofstream(PathOf(fileName), std::ios::binary) << bytes;
    }
    void Remove(const std::string& fileName) const {
        brackenkit::essentials::datafiles::Flush();
        std::remove(PathOf(fileName).c_str());
    }

private:
    brackenkit::essentials::testing::TempFolder m_Folder;
};

// Remote start values with the built-in defaults' shape, small enough to read in a test.
struct FakeStartValues final : IStartValues {
    int coins = 100;
    int wands = 2;
    std::vector<StartTheme> themes = {{"bg_1", 0},   {"bg_6", 50}, {"bg_2", 0},   {"ft_6", 0},
                                      {"ft_2", 200}, {"bc_25", 0}, {"bc_6", 100}, {"bc_26", -1}};
    std::string background = "bg_1";
    std::string front = "ft_6";
    std::string back = "bc_25";

    int StartCoins() const override { return coins; }
    int StartWands() const override { return wands; }
    std::vector<StartTheme> Themes() const override { return themes; }
    std::string StartBackground() const override { return background; }
    std::string StartFront() const override { return front; }
    std::string StartBack() const override { return back; }
};

}  // namespace quillory::lindrel::testing
