/*
 * Checks the two plain text steps: CompositeFormat fills numbered placeholders from a list, and
 * ExpandLineBreaks turns a stored backslash and n into a real line break.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "localization/CompositeFormat.h"

namespace brackenkit::localization {
namespace {

struct FormatCase {
    const char* format;
    std::vector<std::string> args;
    const char* expected;
};

TEST(CompositeFormat, ReplacesPlaceholdersByIndex) {
    // Doubled braces give single literal ones, so "{{0}}" becomes "{0}" and is not filled. "{10}"
    // is read as index ten, not as index one followed by a zero.
    const FormatCase cases[] = {
        {"{0} coins", {"50"}, "50 coins"},
        {"{1} of {0}", {"10", "3"}, "3 of 10"},
        {"{0}{0}", {"ab"}, "abab"},
        {"{{0}} is {0}", {"x"}, "{0} is x"},
        {"{2} stays", {"a"}, "{2} stays"},  // no such argument: kept visible
        {"{name} stays", {"a"}, "{name} stays"},
        {"open {", {"a"}, "open {"},
        {"no placeholders", {}, "no placeholders"},
        {"{10}", {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "ten"}, "ten"},
    };
    for (const FormatCase& c : cases)
        EXPECT_EQ(CompositeFormat(c.format, c.args), c.expected) << c.format;
}

TEST(CompositeFormat, ExpandsStoredLineBreaks) {
    EXPECT_EQ(ExpandLineBreaks("one\\ntwo\\nthree"), "one\ntwo\nthree");
    // The text holds two backslashes before the n: the first stays and the second pairs with the
    // n, so doubling the backslash does not protect it.
    EXPECT_EQ(ExpandLineBreaks("C:\\\\notes"), "C:\\\notes");  // every backslash-n pair
    EXPECT_EQ(ExpandLineBreaks("trailing\\"), "trailing\\");
    EXPECT_EQ(ExpandLineBreaks("already\nbroken"), "already\nbroken");
}

}  // namespace
}  // namespace brackenkit::localization
