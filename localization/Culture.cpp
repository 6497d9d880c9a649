/*
 * Answers questions about a language's letter case and calendar wording by handing a culture's
 * stored name to ICU. Find matches a code against a list built from ICU's locales, while
 * ForCalendar lets ICU parse the code; both give a Culture that holds just a name. The remaining
 * methods turn that name back into a locale through ToLocale on each call. ICU reports failure in
 * a status code, which ends here as root rules, empty texts or Sunday.
 */
#include "localization/Culture.h"

#include <unicode/calendar.h>
#include <unicode/dtfmtsym.h>
#include <unicode/dtptngen.h>
#include <unicode/gregocal.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <vector>

namespace brackenkit::localization {

namespace {

// The size test comes first because std::equal reads as many characters from b as a has. The casts
// keep bytes above 127 from reaching tolower as negative values, which is undefined.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

struct SpecificCulture {
    std::string language;  // ISO 639 code as ICU names it ("tr")
    std::string name;      // BCP 47 ("tr-TR")
};

// ICU's available locales that name a region or a script, in ICU's order. Built once: the
// list does not change while the program runs.
const std::vector<SpecificCulture>& SpecificCultures() {
    static const std::vector<SpecificCulture> cultures = [] {
        std::vector<SpecificCulture> list;
        int32_t count = 0;
        const icu::Locale* locales = icu::Locale::getAvailableLocales(count);
        for (int32_t i = 0; i < count; ++i) {
            const icu::Locale& locale = locales[i];
            // A bare "pt" is skipped, while "pt-BR" and "zh-Hans" stay.
            if (*locale.getCountry() == '\0' && *locale.getScript() == '\0') continue;
            UErrorCode status = U_ZERO_ERROR;
            std::string tag = locale.toLanguageTag<std::string>(status);
            if (U_FAILURE(status)) continue;
            list.push_back({locale.getLanguage(), std::move(tag)});
        }
        return list;
    }();
    return cultures;
}

icu::Locale ToLocale(const std::string& name) {
    // The empty name is the invariant culture.
    if (name.empty()) return icu::Locale::getRoot();
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale locale = icu::Locale::forLanguageTag(name, status);
    return U_FAILURE(status) ? icu::Locale::getRoot() : locale;
}

std::string ToUtf8(const icu::UnicodeString& text) {
    std::string out;
    text.toUTF8String(out);
    return out;
}

}  // namespace

// Exactly two characters are compared with the language alone. A bare three-letter code such as
// "fil" is compared with full names, and as the list holds no bare languages it finds nothing,
// where "fil-PH" can match.
std::optional<Culture> Culture::Find(std::string_view languageCode) {
    for (const SpecificCulture& culture : SpecificCultures()) {
        const bool match = languageCode.size() == 2
                               ? EqualsIgnoringCase(culture.language, languageCode)
                               : EqualsIgnoringCase(culture.name, languageCode);
        if (match) return Culture(culture.name);
    }
    return std::nullopt;
}

Culture Culture::ForCalendar(std::string_view languageCode) {
    std::string code(languageCode);
    std::transform(code.begin(), code.end(), code.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // Runs after the lower-casing, so "JP" is caught too, and before the parse, which would take
    // "jp" as a language of its own.
    if (code == "jp") code = "ja-JP";
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale locale = icu::Locale::forLanguageTag(code, status);
    // A tag can parse and still name no language, as "und" does; the last test catches that.
    if (U_FAILURE(status) || code.empty() || *locale.getLanguage() == '\0') return Invariant();
    // ICU's spelling is stored, not the caller's: "pt-br" becomes "pt-BR".
    return Culture(locale.toLanguageTag<std::string>(status));
}

std::string Culture::ToUpper(std::string_view text) const {
    icu::UnicodeString unicode = icu::UnicodeString::fromUTF8(
        icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    // The result can be longer than the input: "ß" becomes "SS".
    unicode.toUpper(ToLocale(m_Name));
    return ToUtf8(unicode);
}

std::array<std::string, 12> Culture::MonthNames() const {
    std::array<std::string, 12> names;
    UErrorCode status = U_ZERO_ERROR;
    icu::DateFormatSymbols symbols(ToLocale(m_Name), status);
    if (U_FAILURE(status)) return names;
    int32_t count = 0;
    const icu::UnicodeString* months =
        symbols.getMonths(count, icu::DateFormatSymbols::STANDALONE, icu::DateFormatSymbols::WIDE);
    // The bound of 12 protects the array, since some calendars have a thirteenth month. With a
    // shorter list the remaining names stay empty.
    for (int32_t i = 0; i < count && i < 12; ++i) names[i] = ToUtf8(months[i]);
    return names;
}

std::array<std::string, 7> Culture::WeekdayNames() const {
    std::array<std::string, 7> names;
    UErrorCode status = U_ZERO_ERROR;
    icu::DateFormatSymbols symbols(ToLocale(m_Name), status);
    if (U_FAILURE(status)) return names;
    int32_t count = 0;
    // ICU's list starts with an unused entry; entry 1 is Sunday.
    const icu::UnicodeString* days = symbols.getWeekdays(count, icu::DateFormatSymbols::STANDALONE,
                                                         icu::DateFormatSymbols::WIDE);
    // Moves each name down one place: days[1], Sunday, goes to names[0] and days[7], Saturday, to
    // names[6].
    for (int32_t i = 1; i < count && i <= 7; ++i) names[i - 1] = ToUtf8(days[i]);
    return names;
}

std::array<std::string, 7> Culture::ShortWeekdayNames() const {
    std::array<std::string, 7> names;
    UErrorCode status = U_ZERO_ERROR;
    icu::DateFormatSymbols symbols(ToLocale(m_Name), status);
    if (U_FAILURE(status)) return names;
    int32_t count = 0;
    const icu::UnicodeString* days = symbols.getWeekdays(count, icu::DateFormatSymbols::STANDALONE,
                                                         icu::DateFormatSymbols::ABBREVIATED);
    // The same shift by one as in WeekdayNames.
    for (int32_t i = 1; i < count && i <= 7; ++i) names[i - 1] = ToUtf8(days[i]);
    return names;
}

int Culture::FirstDayOfWeek() const {
    // Answered without ICU, whose root data need not start the week on Sunday.
    if (m_Name.empty()) return 0;
    UErrorCode status = U_ZERO_ERROR;
    // A language without a region takes the region its speakers most likely live in.
    icu::Locale locale = ToLocale(m_Name);
    icu::Locale likely = locale;
    // The first weekday depends on the region, so "en" is widened to "en-Latn-US" and "de" to
    // "de-Latn-DE" before the calendar is made.
    likely.addLikelySubtags(status);
    if (U_FAILURE(status)) likely = locale;
    // ICU calls return at once when handed a failed status, so an earlier failure must be cleared
    // for the calendar to be created.
    status = U_ZERO_ERROR;
    std::unique_ptr<icu::Calendar> calendar(icu::Calendar::createInstance(likely, status));
    if (U_FAILURE(status) || !calendar) return 0;
    const UCalendarDaysOfWeek first = calendar->getFirstDayOfWeek(status);
    if (U_FAILURE(status)) return 0;
    // ICU numbers Sunday 1, so Monday, 2, comes out as 1.
    return static_cast<int>(first) - static_cast<int>(UCAL_SUNDAY);
}

// The skeleton names just the fields wanted; the generator chooses their order and separators for
// the locale. One status runs through pattern, calendar and formatter, so the check before
// formatting covers them all, and a failure gives an empty text.
std::string Culture::FormatDate(std::string_view skeleton, int year, int month, int day) const {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale locale = ToLocale(m_Name);
    std::unique_ptr<icu::DateTimePatternGenerator> generator(
        icu::DateTimePatternGenerator::createInstance(locale, status));
    if (U_FAILURE(status) || !generator) return {};
    const icu::UnicodeString pattern =
        generator->getBestPattern(icu::UnicodeString::fromUTF8(icu::StringPiece(
                                      skeleton.data(), static_cast<int32_t>(skeleton.size()))),
                                  status);
    // Noon of the date in UTC, written in UTC and in the Gregorian calendar whatever the
    // culture's own calendar: the day cannot move.
    icu::GregorianCalendar calendar(icu::TimeZone::getGMT()->clone(), locale, status);
    // Drops the current time set by the constructor; its milliseconds would otherwise remain, as
    // the next call does not set them.
    calendar.clear();
    // ICU counts months from 0, so December, 12 here, is passed as 11.
    calendar.set(year, month - 1, day, 12, 0, 0);
    const UDate date = calendar.getTime(status);
    icu::SimpleDateFormat format(pattern, locale, status);
    if (U_FAILURE(status)) return {};
    // Replaces the formatter's own calendar and time zone, which follow the locale and the
    // machine. The formatter deletes the calendar it adopts, so it gets a clone and not the local
    // object.
    format.adoptCalendar(calendar.clone());
    icu::UnicodeString text;
    format.format(date, text);
    return ToUtf8(text);
}

}  // namespace brackenkit::localization
