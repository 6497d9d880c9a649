/*
 * Checks culture lookup, upper-casing, calendar names and date formatting against tables of
 * literal expected values. Lookup has two entry points: Find returns an optional that is empty for
 * a code it does not know, while ForCalendar returns a Culture directly, so the calendar tests use
 * its result without a check. In the table loops an EXPECT failure lets the remaining rows run,
 * and the streamed code tells which row failed.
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
    const FindCase cases[] = {
        {"tr", "tr-"},      {"TR", "tr-"},          {"he", "he-"},   {"pt-br", "pt-BR"},
        {"PT-BR", "pt-BR"}, {"zh-hans", "zh-Hans"}, {"jp", nullptr},  // "jp" is no ISO code
        {"xx", nullptr},    {"en-zz", nullptr},
    };
    for (const FindCase& c : cases) {
        const std::optional<Culture> culture = Culture::Find(c.code);
        // A row without a prefix passes only when nothing is found, and it must skip the checks
        // below, which dereference the optional.
        if (!c.expectedPrefix) {
            EXPECT_FALSE(culture.has_value()) << c.code;
            continue;
        }
        ASSERT_TRUE(culture.has_value()) << c.code;
        // With a start position of 0, rfind can match only at the very beginning, so 0 means
        // "starts with": "tr-TR" passes for "tr-". The match is case-sensitive, so "PT-BR" has to
        // come back as "pt-BR".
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
    // Turkish keeps two letters apart: dotted i becomes İ and dotless ı becomes I. German ß
    // becomes two letters, so six letters turn into seven and casing cannot be done letter for
    // letter.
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
    // Without a language, i becomes the plain I, unlike in the Turkish row.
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
        // Find gives nothing for "jp", but ForCalendar accepts it in either case.
        const Culture culture = Culture::ForCalendar(c.code);
        // The numbers index the name lists directly, so months run from 0 to 11 and weekdays from
        // 0 to 6. FormatDate counts months from 1 instead: there 12 is December.
        EXPECT_EQ(culture.MonthNames()[c.month], c.monthName) << c.code;
        EXPECT_EQ(culture.WeekdayNames()[c.weekday], c.weekdayName) << c.code;
    }
}

// A calendar's column heads: where the week starts in the language's most likely region, and
// abbreviations that tell the seven days apart (the first three letters of Hebrew's full names
// would all read "יום").
TEST(Culture, WeeksStartWhereTheLanguagesRegionStartsThem) {
    const struct {
        const char* code;
        // A region in the code outweighs the language's likely one: "en" starts on Sunday, "en-gb"
        // on Monday. An empty code gives Sunday.
        int firstDay;  // 0 = Sunday
    } cases[] = {{"en", 0}, {"de", 1},    {"fr", 1},    {"ru", 1}, {"jp", 0},
                 {"he", 0}, {"pt-br", 0}, {"en-gb", 1}, {"", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(Culture::ForCalendar(c.code).FirstDayOfWeek(), c.firstDay) << c.code;
}

TEST(Culture, ShortWeekdayNamesAreDistinct) {
    for (const char* code : {"en", "de", "he", "jp", "ru", "hi", "zh-hans"}) {
        const auto names = Culture::ForCalendar(code).ShortWeekdayNames();
        // Starting j at i + 1 compares each pair once, 21 pairs for seven names.
        for (std::size_t i = 0; i < names.size(); ++i) {
            EXPECT_FALSE(names[i].empty()) << code << " " << i;
            for (std::size_t j = i + 1; j < names.size(); ++j)
                EXPECT_NE(names[i], names[j]) << code << " " << i << " " << j;
        }
    }
    EXPECT_EQ(Culture::ForCalendar("en").ShortWeekdayNames()[1], "Mon");
    EXPECT_EQ(Culture::ForCalendar("jp").ShortWeekdayNames()[0], "日");
}

// A calendar's month and selected day, in the order and with the words each language uses.
TEST(Culture, DatesAreWrittenInTheLanguagesOwnOrder) {
    const struct {
        const char* code;
        // Names the fields wanted, not their order or punctuation: "MMMMd" gives "December 23" in
        // English and "23. Dezember" in German.
        const char* skeleton;
        const char* text;
    } cases[] = {
        {"en", "yMMMM", "December 2026"}, {"en", "MMMMd", "December 23"},
        {"de", "MMMMd", "23. Dezember"},  {"jp", "yMMMM", "2026年12月"},
        {"jp", "MMMMd", "12月23日"},      {"fr", "MMMMd", "23 décembre"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Culture::ForCalendar(c.code).FormatDate(c.skeleton, 2026, 12, 23), c.text)
            << c.code << " " << c.skeleton;
    // The first of January is the first of January in every time zone.
    EXPECT_EQ(Culture::ForCalendar("en").FormatDate("yMMMMd", 2027, 1, 1), "January 1, 2027");
}

TEST(Culture, ACalendarCultureICannotPlaceUsesTheRootNames) {
    // An empty code falls back to the invariant culture rather than failing, and the next check
    // makes sure that this fallback still has a month name to show.
    EXPECT_EQ(Culture::ForCalendar(""), Culture::Invariant());
    EXPECT_FALSE(Culture::Invariant().MonthNames()[0].empty());
}

}  // namespace
}  // namespace brackenkit::localization
