/*
 * Tests locale parsing, the choice between locale variables, the device id derived from a machine
 * id file, and the passing of an address to an opener. Pure functions run on tables of values,
 * while functions that read the environment or files are pointed at values and files the test
 * supplies. Variables, paths, the id key and the opener are shared by the whole process, so a test
 * that changes one restores or clears it before it ends.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <string>

#include "essentials/services/NativeTools.h"
#include "tests/essentials/support/TempFolder.h"

namespace brackenkit::essentials {
namespace {

using testing::TempFolder;

struct LocaleCase {
    std::string name;
    std::string locale;
    std::string language;
    std::string country;
};

class ParseLocale : public ::testing::TestWithParam<LocaleCase> {};

// Encoding and modifier suffixes are dropped, and either '_' or '-' separates the parts:
// "ca_ES@valencia" gives "ca" and "es".
TEST_P(ParseLocale, GivesLowerCaseLanguageAndCountry) {
    auto parsed = NativeTools::ParseLocale(GetParam().locale);
    EXPECT_EQ(parsed.language, GetParam().language);
    EXPECT_EQ(parsed.country, GetParam().country);
}

// The superseded language codes "iw" and "in" must come out as "he" and "id", while the country
// stays what was written. A missing country is an empty string. The first field becomes part of
// the test name, so it must be unique and free of punctuation.
INSTANTIATE_TEST_SUITE_P(Names, ParseLocale,
                         ::testing::Values(LocaleCase{"Full", "en_US.UTF-8", "en", "us"},
                                           LocaleCase{"NoEncoding", "de_AT", "de", "at"},
                                           LocaleCase{"OldHebrew", "iw_IL.UTF-8", "he", "il"},
                                           LocaleCase{"OldIndonesian", "in_ID", "id", "id"},
                                           LocaleCase{"Modifier", "ca_ES@valencia", "ca", "es"},
                                           LocaleCase{"Dash", "pt-BR", "pt", "br"},
                                           LocaleCase{"LanguageOnly", "FR", "fr", ""},
                                           LocaleCase{"Empty", "", "", ""}),
                         [](const auto& info) { return info.param.name; });

// Sets locale variables for one test and puts the old values back.
class LocaleEnvironment {
public:
    // The old value is copied into a string before the variable is changed, since the pointer from
    // getenv may not survive a later setenv. An empty optional records that the variable did not
    // exist.
    explicit LocaleEnvironment(std::map<std::string, std::optional<std::string>> values) {
        for (auto& [name, value] : values) {
            const char* old = std::getenv(name.c_str());
            m_Saved[name] = old ? std::optional<std::string>(old) : std::nullopt;
            Set(name, value);
        }
    }
    ~LocaleEnvironment() {
        for (auto& [name, value] : m_Saved) Set(name, value);
    }

private:
    // Without a value the variable is removed, not set to empty text, so restoring brings back the
    // exact earlier state. The last argument of setenv makes it overwrite an existing value.
    static void Set(const std::string& name, const std::optional<std::string>& value) {
        if (value)
            ::setenv(name.c_str(), value->c_str(), 1);
        else
            ::unsetenv(name.c_str());
    }
    std::map<std::string, std::optional<std::string>> m_Saved;
};

// For the three settings nullopt means the variable is unset, while "" means it is set to empty
// text; the cases need both.
struct EnvironmentCase {
    std::string name;
    std::optional<std::string> lcAll, lcMessages, lang;
    std::string language, country;
};

class UserLocale : public ::testing::TestWithParam<EnvironmentCase> {};

// All three variables are set or removed in each case, so the locale of the machine running the
// tests cannot leak in. `env` has to live until both reads are done.
TEST_P(UserLocale, FollowsTheFirstSettingThatNamesALocale) {
    const auto& c = GetParam();
    LocaleEnvironment env({{"LC_ALL", c.lcAll}, {"LC_MESSAGES", c.lcMessages}, {"LANG", c.lang}});
    EXPECT_EQ(NativeTools::GetLanguageCode(), c.language);
    EXPECT_EQ(NativeTools::GetCountryCode(), c.country);
}

// LC_ALL comes before LC_MESSAGES, and that before LANG. Empty values and the names "C" and
// "POSIX" say nothing about a language, so "C", "POSIX", "nl_BE" falls through to "nl" and "be".
INSTANTIATE_TEST_SUITE_P(
    Settings, UserLocale,
    ::testing::Values(EnvironmentCase{"LcAllFirst", "fr_CA.UTF-8", "de_DE", "en_US", "fr", "ca"},
                      EnvironmentCase{"ThenMessages", std::nullopt, "iw_IL", "en_US", "he", "il"},
                      EnvironmentCase{"ThenLang", std::nullopt, std::nullopt, "es_MX.UTF-8", "es",
                                      "mx"},
                      EnvironmentCase{"EmptyIsUnset", "", "", "it_IT", "it", "it"},
                      EnvironmentCase{"TheCLocaleIsSkipped", "C", "POSIX", "nl_BE", "nl", "be"}),
    [](const auto& info) { return info.param.name; });

// The first argument is the hashed message and the second the key; swapping them would give
// another digest.
TEST(DeviceId, IsTheHmacSha256OfTheMachineIdInHex) {
    // The second HMAC-SHA256 case of RFC 4231.
    EXPECT_EQ(NativeTools::DeviceIdFor("what do ya want for nothing?", "Jefe"),
              "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
}

class MachineIdFiles : public ::testing::Test {
protected:
    // Restoring the paths here also covers a test that fails halfway, and it happens before the
    // folder is removed.
    ~MachineIdFiles() override {
        NativeTools::SetMachineIdPaths("/etc/machine-id", "/var/lib/dbus/machine-id");
    }
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before the code under test reads it.
    void Write(const std::string& name, const std::string& text) {
        std::ofstream(folder / name) << text;
    }
    TempFolder folder;
};

// The file ends in a newline but the expected id is computed without it, so line ends must be
// stripped before hashing. The same key must give the same id again after another key was used.
TEST_F(MachineIdFiles, TheDeviceIdHidesTheMachineIdAndFollowsTheKey) {
    Write("machine-id", "0123456789abcdef0123456789abcdef\n");
    NativeTools::SetMachineIdPaths(folder / "machine-id", folder / "absent");
    std::string id = NativeTools::GetUDIDCode();
    EXPECT_EQ(id, NativeTools::DeviceIdFor("0123456789abcdef0123456789abcdef",
                                           NativeTools::DeviceIdKey()));
    EXPECT_EQ(id.size(), 64u);
    // The machine id is this 16-character sequence twice, so one search covers either half showing
    // up in the result.
    EXPECT_EQ(id.find("0123456789abcdef"), std::string::npos);

    const std::string key = NativeTools::DeviceIdKey();
    NativeTools::SetDeviceIdKey("another key");
    EXPECT_NE(NativeTools::GetUDIDCode(), id);
    NativeTools::SetDeviceIdKey(key);
    EXPECT_EQ(NativeTools::GetUDIDCode(), id);
}

// An empty file counts as a missing one. With no usable file the result is an empty string, not
// the hash of an empty id.
TEST_F(MachineIdFiles, TheFallbackFileServesWhenTheFirstIsMissingOrEmpty) {
    Write("empty", "");
    Write("dbus-id", "feedface");
    NativeTools::SetMachineIdPaths(folder / "empty", folder / "dbus-id");
    EXPECT_EQ(NativeTools::GetUDIDCode(),
              NativeTools::DeviceIdFor("feedface", NativeTools::DeviceIdKey()));
    NativeTools::SetMachineIdPaths(folder / "absent", folder / "also-absent");
    EXPECT_EQ(NativeTools::GetUDIDCode(), "");
}

// The opener lambda captures nothing and leaves the address here for the test to read.
std::string g_Opened;

TEST(OpenAppRater, SendsTheAddressToTheOpener) {
    NativeTools::SetAddressOpener([](const std::string& address) { g_Opened = address; });
    NativeTools::OpenAppRater("market://details?id=com.quillory.lindrel");
    EXPECT_EQ(g_Opened, "market://details?id=com.quillory.lindrel");
    // Removes the recording opener, so later calls in this process no longer write to g_Opened.
    NativeTools::SetAddressOpener(nullptr);
}

}  // namespace
}  // namespace brackenkit::essentials
