#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace brackenkit::localization {

// A language's culture: its casing rules and calendar names. Wraps an ICU locale by name, so
// that ICU stays out of the headers that text code includes.
class Culture {
public:
    // The culture-neutral rules (ICU's root locale): "i" upper-cases to "I" everywhere.
    static Culture Invariant() { return Culture(""); }

    // Looks a language code up among the platform's specific cultures (locales that name a
    // region or a script), in the platform's order: a two-letter code matches the first culture
    // of that language ("tr" gives "tr-CY" or "tr-TR", whichever the platform lists first);
    // a longer code must equal the culture's full name ignoring case ("pt-br" gives "pt-BR",
    // "zh-hans" gives "zh-Hans"). Nothing when no culture matches ("jp" is no ISO code).
    static std::optional<Culture> Find(std::string_view languageCode);

    // The culture the calendar screens write dates in: the player's language code in lower
    // case, with "jp" read as "ja-JP"; any code ICU cannot place gives its root rules.
    static Culture ForCalendar(std::string_view languageCode);

    // The full name in BCP 47 form ("tr-TR", "zh-Hans"); empty for the invariant culture.
    const std::string& Name() const { return m_Name; }

    // UTF-8 text upper-cased by this culture's rules (Turkish maps "i" to "İ").
    std::string ToUpper(std::string_view text) const;

    // The twelve full month names (January first) and the seven full weekday names (Sunday
    // first), in their stand-alone (nominative) form.
    std::array<std::string, 12> MonthNames() const;
    std::array<std::string, 7> WeekdayNames() const;
    // The seven abbreviated stand-alone weekday names (Sunday first), as a calendar's column
    // heads write them ("Mon", "月", "יום ב׳").
    std::array<std::string, 7> ShortWeekdayNames() const;
    // The day a week starts on in this culture's region, 0 = Sunday to 6 = Saturday ("en":
    // Sunday, "de": Monday); Sunday for the invariant culture.
    int FirstDayOfWeek() const;
    // A Gregorian date written the way this culture writes the fields of `skeleton` (ICU's
    // skeletons: "yMMMM" month and year, "MMMMd" month and day): "December 2026" and
    // "December 23" in English, "2026年12月" and "12月23日" in Japanese. `month` counts 1 to 12.
    std::string FormatDate(std::string_view skeleton, int year, int month, int day) const;

    friend bool operator==(const Culture&, const Culture&) = default;

private:
    explicit Culture(std::string name) : m_Name(std::move(name)) {}
    std::string m_Name;
};

}  // namespace brackenkit::localization
