/*
 * Composes a feedback mail link from plain text. FeedbackSubject returns unencoded text, which
 * FeedbackMailto encodes, so encoding it beforehand would escape it twice.
 */
#include "ui/rater/FeedbackMail.h"

namespace quillory::lindrel::rater {

namespace {

// Explicit ASCII ranges keep the result independent of the locale.
bool IsUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

}  // namespace

std::string PercentEncodeQueryValue(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    // Worst case: every byte grows to three characters.
    encoded.reserve(text.size() * 3);
    for (const char ch : text) {
        // Where char is signed, bytes from 0x80 up would be negative and index outside kHex.
        const auto c = static_cast<unsigned char>(ch);
        if (IsUnreserved(c)) {
            encoded.push_back(ch);
        } else {
            encoded.push_back('%');
            // High half first: a line feed, 0x0A, gives "0" then "A".
            encoded.push_back(kHex[c >> 4]);
            encoded.push_back(kHex[c & 0x0F]);
        }
    }
    return encoded;
}

std::string FeedbackMailto(std::string_view address, std::string_view subject,
                           std::string_view body) {
    return "mailto:" + std::string(address) + "?subject=" + PercentEncodeQueryValue(subject) +
           "&body=" + PercentEncodeQueryValue(body);
}

std::string FeedbackSubject(std::string_view product, std::string_view platform,
                            std::string_view version) {
    return "Feedback " + std::string(product) + "  Platform: " + std::string(platform) +
           "  Version: " + std::string(version);
}

}  // namespace quillory::lindrel::rater
