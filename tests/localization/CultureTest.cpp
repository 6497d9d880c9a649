/*
 * Checks finding a culture by code, upper-casing text and reading calendar names. Find is strict
 * and gives nothing for a code it does not know, while ForCalendar always hands back a culture: it
 * reads "jp" as Japanese and takes the invariant culture for an empty code.
 */
#include <gtest/gtest.h>

#include "localization/Culture.h"

namespace brackenkit::localization {
namespace {

struct FindCase {
    const char* code;
    const char* expectedPrefix;  // nullptr: no culture
};

TEST(Culture, FindMatchesTwoLetterCodesByLanguageAndLongerOnesByFullName) {
    // Letter case is ignored. A two-letter code leaves the region open, so only "tr-" is expected,
    // but a longer code must match as a whole: "en-zz" finds nothing instead of settling for
    // another English culture.
    const FindCase cases[] = {
        {"tr", "tr-"},      {"TR", "tr-"},          {"he", "he-"},   {"pt-br", "pt-BR"},
        {"PT-BR", "pt-BR"}, {"zh-hans", "zh-Hans"}, {"jp", nullptr},  // "jp" is no ISO code
        {"xx", nullptr},    {"en-zz", nullptr},
    };
    for (const FindCase& c : cases) {
        const std::optional<Culture> culture = Culture::Find(c.code);
        if (!c.expectedPrefix) {
            EXPECT_FALSE(culture.has_value()) << c.code;
            continue;
        }
        ASSERT_TRUE(culture.has_value()) << c.code;
        // Searching backwards from position 0 can only match at the start, so a result of 0 means
        // the name begins with the prefix.
        EXPECT_EQ(culture->Name().rfind(c.expectedPrefix, 0), 0u)
            << c.code << " gave " << culture->Name();
    }
}

struct UpperCase {
    const char* culture;
    const char* text;
    const char* expected;
};

TEST(Culture, UpperCasingFollowsTheLanguage) {
    // Casing works on whole texts, not letter by letter: the six letters of "straße" become seven.
    // In Turkish the dotted and dotless i keep apart, giving İ and I.
    const UpperCase cases[] = {
        {"tr", "istanbul ılık", "İSTANBUL ILIK"},
        {"de", "straße", "STRASSE"},
        {"ru", "молодец", "МОЛОДЕЦ"},
        {"pl", "świetnie", "ŚWIETNIE"},
        {"he", "שלום 5", "שלום 5"},  // no case: unchanged
    };
    for (const UpperCase& c : cases) {
        const std::optional<Culture> culture = Culture::Find(c.culture);
        ASSERT_TRUE(culture.has_value()) << c.culture;
        EXPECT_EQ(culture->ToUpper(c.text), c.expected) << c.culture;
    }
    // The invariant culture gives the plain I, where Turkish gives the dotted one.
    EXPECT_EQ(Culture::Invariant().ToUpper("istanbul"), "ISTANBUL");
}

struct CalendarCase {
    const char* code;
    int month;  // 0 = January
    const char* monthName;
    int weekday;  // 0 = Sunday
    const char* weekdayName;
};

TEST(Culture, CalendarNamesForTheGamesLanguages) {
    // Both indexes count from zero and the week starts on Sunday for each language, so weekday 1
    // in German is Montag and month 11 in Japanese is December.
    const CalendarCase cases[] = {
        {"en", 0, "January", 0, "Sunday"},
        {"de", 2, "März", 1, "Montag"},
        {"fr", 7, "août", 6, "samedi"},
        {"ru", 4, "май", 3, "среда"},
        {"jp", 0, "1月", 0, "日曜日"},  // "jp" is read as Japanese
        {"JP", 11, "12月", 6, "土曜日"},
        {"he", 0, "ינואר", 0, "יום ראשון"},
        {"hi", 0, "जनवरी", 0, "रविवार"},
        {"zh-hans", 0, "一月", 0, "星期日"},
        {"pt-br", 1, "fevereiro", 5, "sexta-feira"},
    };
    for (const CalendarCase& c : cases) {
        const Culture culture = Culture::ForCalendar(c.code);
        EXPECT_EQ(culture.MonthNames()[c.month], c.monthName) << c.code;
        EXPECT_EQ(culture.WeekdayNames()[c.weekday], c.weekdayName) << c.code;
    }
}

TEST(Culture, ACalendarCultureICannotPlaceUsesTheRootNames) {
    EXPECT_EQ(Culture::ForCalendar(""), Culture::Invariant());
    EXPECT_FALSE(Culture::Invariant().MonthNames()[0].empty());
}

}  // namespace
}  // namespace brackenkit::localization
