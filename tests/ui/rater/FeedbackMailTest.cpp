/*
 * Checks how feedback becomes a mailto link: the percent encoding of one value, then a whole link
 * with subject and body. The encoder is compared with fixed results, while the link is cut at its
 * separators and decoded again, so both values must survive the round trip. The decoder here is
 * the test's own and shares no code with the encoder.
 */
#include <gtest/gtest.h>

#include <string>

#include "ui/rater/FeedbackMail.h"

namespace quillory::lindrel::rater {
namespace {

// What a mail reader does with a query value: every "%XX" back to its byte; nothing else
// changes ("+" stays "+").
std::string PercentDecode(const std::string& encoded) {
    std::string decoded;
    for (std::size_t i = 0; i < encoded.size(); ++i) {
        if (encoded[i] == '%' && i + 2 < encoded.size()) {
            decoded.push_back(static_cast<char>(std::stoi(encoded.substr(i + 1, 2), nullptr, 16)));
            // Skips the two hex digits; the loop's own step then passes the "%".
            i += 2;
        } else {
            decoded.push_back(encoded[i]);
        }
    }
    return decoded;
}

TEST(PercentEncodeQueryValue, LeavesOnlyUnreservedCharactersAsTheyAre) {
    struct Case {
        const char* text;
        const char* encoded;
    };
    // Encoding goes byte by byte: the two UTF-8 bytes C3 A9 of one letter become "%C3%A9", and a
    // carriage return and line feed give two codes.
    const Case cases[] = {
        {"plain-text_1.0~", "plain-text_1.0~"},
        {"a&b", "a%26b"},
        {"a?b", "a%3Fb"},
        {"a#b", "a%23b"},
        {"100%", "100%25"},
        {"1+1", "1%2B1"},
        {"two words", "two%20words"},
        {"line\nbreak", "line%0Abreak"},
        {"line\r\nbreak", "line%0D%0Abreak"},
        {"a=b;c/d:e@f", "a%3Db%3Bc%2Fd%3Ae%40f"},
        {"\xC3\xA9t\xC3\xA9", "%C3%A9t%C3%A9"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PercentEncodeQueryValue(c.text), c.encoded) << "text: " << c.text;
}

TEST(FeedbackMailto, CarriesTheSubjectAndTheBodyThatDecodeBackToWhatWasTyped) {
    const std::string body = "a&b?c#d%e+f g\nsecond line";
    const std::string subject = FeedbackSubject("Lindrel", "Linux", "0.1.0");
    // The two spaces between the parts are intended and must come through the link as well.
    EXPECT_EQ(subject, "Feedback Lindrel  Platform: Linux  Version: 0.1.0");
    const std::string link = FeedbackMailto("support@quillory.example", subject, body);

    const std::string head = "mailto:support@quillory.example?subject=";
    ASSERT_EQ(link.rfind(head, 0), 0u) << link;
    const std::size_t bodyAt = link.find("&body=");
    ASSERT_NE(bodyAt, std::string::npos) << link;
    // Only the two separators of the query stay as they are: the values hold no "&", "?" or
    // "#" of their own.
    EXPECT_EQ(link.find_first_of("&?#", head.size()), bodyAt) << link;
    EXPECT_EQ(link.find_first_of("?#+ \n", bodyAt + 1), std::string::npos) << link;
    EXPECT_EQ(PercentDecode(link.substr(head.size(), bodyAt - head.size())), subject);
    EXPECT_EQ(PercentDecode(link.substr(bodyAt + 6)), body);
}

}  // namespace
}  // namespace quillory::lindrel::rater
