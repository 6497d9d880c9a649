#pragma once

#include <string>
#include <string_view>

namespace quillory::lindrel::rater {

// `text` as the value of a query parameter of an address: every byte but the unreserved
// letters, digits, "-", ".", "_" and "~" is written as "%XX" (upper-case hex), so "&", "?",
// "#", "%", "+", spaces ("%20") and line breaks ("%0A", "%0D") reach the reader as typed
// instead of ending or changing the value. UTF-8 text is encoded byte by byte.
std::string PercentEncodeQueryValue(std::string_view text);

// The feedback mail link: "mailto:" + `address` + "?subject=" + the encoded `subject` +
// "&body=" + the encoded `body`.
std::string FeedbackMailto(std::string_view address, std::string_view subject,
                           std::string_view body);

// "Feedback {product}  Platform: {platform}  Version: {version}" (two blanks before each
// label): the feedback mail's subject.
std::string FeedbackSubject(std::string_view product, std::string_view platform,
                            std::string_view version);

}  // namespace quillory::lindrel::rater
