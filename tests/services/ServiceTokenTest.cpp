/*
 * Pins down the text that token signing produces and the checks on credentials and tokens. Fixed
 * vectors anchor ComputeHmac first; the token tests then compare with one of those vectors or with
 * ComputeHmac itself. The remaining tests probe edge cases and share no state.
 */
#include <gtest/gtest.h>

#include <string>

#include "services/NetworkManager.h"
#include "services/ServiceToken.h"

namespace brackenkit::gameservices {
namespace {

TEST(ServiceTokenTest, SignaturesAreTheBase64OfTheHexDigestOfHmacSha1) {
    struct Case {
        std::string input, key, expected;
    };
    // HMAC-SHA1 of RFC 2202's second case (effcdf6a...7c79), of an empty key and text
    // (fbdb1d1b...0e1d), and of a session message, each written as hex and then as Base64.
    for (const Case& c : {Case{"what do ya want for nothing?", "Jefe",
                               "ZWZmY2RmNmFlNWViMmZhMmQyNzQxNmQ1ZjE4NGRmOWMyNTlhN2M3OQ=="},
                          Case{"", "", "ZmJkYjFkMWIxOGFhNmMwODMyNGI3ZDY0YjcxZmI3NjM3MDY5MGUxZA=="},
                          Case{"iid=inst-1;sid=sess-1", "secret-1",
                               "NTM2MTdkMGU5OTYxNjZjZjBjYjZjMmRhYjM3YjRjM2Q4ZDU4MTFlNA=="}}) {
        EXPECT_EQ(ComputeHmac(c.input, c.key), c.expected) << c.input;
        // Both entry points have to give the same text for the same input and key.
        EXPECT_EQ(NetworkManager::ComputeHmac(c.input, c.key), c.expected);
    }
}

TEST(ServiceTokenTest, TokensSignTheirMessagesBehindTheScheme) {
    EXPECT_EQ(DeviceTokenMessage("inst-1"), "iid=inst-1");
    EXPECT_EQ(SessionTokenMessage("inst-1", "sess-1"), "iid=inst-1;sid=sess-1");
    const std::string session = SessionToken("inst-1", "sess-1", "secret-1");
    EXPECT_EQ(session, "QL_V1 NTM2MTdkMGU5OTYxNjZjZjBjYjZjMmRhYjM3YjRjM2Q4ZDU4MTFlNA==");
    // A 20-byte SHA-1 digest gives 40 hex digits, Base64 turns those into 56 characters, and the 6
    // of "QL_V1 " make 62.
    EXPECT_EQ(session.size(), 62u);
    const std::string device = DeviceToken("inst-1", "secret-1");
    EXPECT_EQ(device, "QL_V1 " + ComputeHmac("iid=inst-1", "secret-1"));
    EXPECT_EQ(device.size(), 62u);
    EXPECT_NE(device, DeviceToken("inst-1", "secret-2")) << "the key signs";
    EXPECT_NE(device, DeviceToken("inst-2", "secret-1")) << "the message signs";
}

TEST(ServiceTokenTest, CredentialsArePrintableAsciiWithoutBlanks) {
    struct Case {
        std::string text;
        bool usable;
    };
    // 256 characters is the longest accepted length, 257 the first refused. The explicit size 4
    // keeps the NUL inside the last text; without it the string would end at "nul" and hold
    // nothing to refuse.
    for (const Case& c :
         {Case{"a3f9", true}, Case{std::string(256, 'x'), true}, Case{std::string(257, 'x'), false},
          Case{"", false}, Case{"a b", false}, Case{"line\nbreak", false},
          Case{"caf\xc3\xa9", false}, Case{std::string("nul\0", 4), false}}) {
        EXPECT_EQ(IsCredentialText(c.text), c.usable) << c.text;
    }
}

// A text that is a proper prefix of the other has to compare unequal, while two empty texts are
// equal.
TEST(ServiceTokenTest, ConstantTimeEqualsComparesWholeTexts) {
    EXPECT_TRUE(ConstantTimeEquals("QL_V1 abc", "QL_V1 abc"));
    EXPECT_FALSE(ConstantTimeEquals("QL_V1 abc", "QL_V1 abd"));
    EXPECT_FALSE(ConstantTimeEquals("QL_V1 abc", "QL_V1 ab"));
    EXPECT_TRUE(ConstantTimeEquals("", ""));
}

}  // namespace
}  // namespace brackenkit::gameservices
