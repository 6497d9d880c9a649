/*
 * Saves a record holding an enum-keyed dictionary and compares the file's exact text, then loads
 * it again to check the keys and values. The data path is global, so the test points it at a
 * temporary folder first and restores it at the end.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/json/Record.h"
#include "essentials/collections/UDictionary.h"
#include "essentials/persistence/PersistentDataHelper.h"
#include "essentials/persistence/PersistentDataPath.h"
#include "tests/essentials/support/TempFolder.h"

namespace brackenkit::essentials {
namespace {

namespace json = quillory::engine::json;

// Values with gaps, so the 7 and 3 in the file can only be the enum's numbers and not positions.
enum class TokenType : int { Session = 3, Device = 7 };

class TokenRecord final : public PersistentDataHelper<TokenRecord> {
public:
    UDictionary<TokenType, std::string> m_Tokens;
    int m_Version = 0;
    friend constexpr auto RecordFields(std::type_identity<TokenRecord>) {
        return std::tuple{json::Field{"_Tokens", &TokenRecord::m_Tokens},
                          json::Field{"_Version", &TokenRecord::m_Version}};
    }
};

TEST(UDictionaryInADataFile, IsTwoListsWithEnumKeysAsNumbers) {
    testing::TempFolder folder;
    SetPersistentDataPath(folder.Path());
    TokenRecord r = TokenRecord::Load("ServiceTokens");
    // Added before Session although its number is higher, so the file shows insertion order and
    // not key order.
    r.m_Tokens.Add(TokenType::Device, "dev");
    r.m_Tokens.Add(TokenType::Session, "ses");
    r.Save(false);
    EXPECT_EQ(TokenRecord::ReadFile(r.FilePath()),
              R"({"_Tokens":{"keys":[7,3],"values":["dev","ses"]},"_Version":0})");
    TokenRecord back = TokenRecord::Load("ServiceTokens");
    EXPECT_EQ(back.m_Tokens.At(TokenType::Session), "ses");
    EXPECT_EQ(back.m_Tokens.KeyAt(0), TokenType::Device);
    // Any write still waiting has to finish before the path changes and the temporary folder goes
    // away.
    TokenRecord::FlushPendingWrites();
    SetPersistentDataPath(".");
}

}  // namespace
}  // namespace brackenkit::essentials
