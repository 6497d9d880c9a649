/*
 * Checks which service addresses are accepted, in what form they come back, and which source
 * supplies the settings. The first test feeds single addresses to CheckServicesAddress. The second
 * calls ResolveServicesSettings repeatedly while changing the process environment and one
 * services.json, so its steps depend on their order.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include "services/ServicesSettings.h"
#include "tests/essentials/support/TempFolder.h"

namespace brackenkit::gameservices {
namespace {

TEST(ServicesSettingsTest, AddressesAreHttpsOrPlainHttpOnTheLoopback) {
    struct Case {
        std::string address;
        std::optional<std::string> used;
    };
    // An accepted address comes back with a final slash, added where it was missing, as after
    // "/api". Plain http passes for the 127 block, localhost and the IPv6 loopback, but not for a
    // host name that merely begins like a loopback address.
    for (const Case& c : {
             Case{"https://games.example.org/", "https://games.example.org/"},
             Case{"https://games.example.org:8443/api", "https://games.example.org:8443/api/"},
             Case{"http://127.0.0.1:8080/", "http://127.0.0.1:8080/"},
             Case{"http://127.8.9.1/", "http://127.8.9.1/"},
             Case{"http://localhost:8080", "http://localhost:8080/"},
             Case{"http://[::1]:8080/", "http://[::1]:8080/"},
             Case{"http://games.example.org/", std::nullopt},
             Case{"http://127.0.0.1.example.org/", std::nullopt},
             Case{"http://10.0.0.1/", std::nullopt},
             Case{"ftp://127.0.0.1/", std::nullopt},
             Case{"games.example.org", std::nullopt},
             Case{"https://user:pw@games.example.org/", std::nullopt},
             Case{"https://games.example.org/?a=1", std::nullopt},
             Case{"https://games example.org/", std::nullopt},
             Case{"https:///", std::nullopt},
         }) {
        std::string why;
        EXPECT_EQ(CheckServicesAddress(c.address, &why), c.used) << c.address;
        // A refusal has to come with a reason for the user.
        if (!c.used) {
            EXPECT_FALSE(why.empty()) << c.address;
        }
    }
}

TEST(ServicesSettingsTest, TheOptionComesFirstThenTheEnvironmentThenTheDataFolder) {
    essentials::testing::TempFolder data;
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // first resolve.
    std::ofstream(data / "services.json") << R"({"url":"https://file.example/","ca":"/file.pem"})";
    ::unsetenv("LINDREL_SERVICES_URL");
    ::unsetenv("LINDREL_SERVICES_CA");

    ServicesSettings s =
        ResolveServicesSettings("https://option.example/", "/option.pem", data.Path());
    EXPECT_EQ(s.BaseAddress, "https://option.example/");
    EXPECT_EQ(s.CaFile, "/option.pem");

    // Empty option texts count as not given, so with the variables unset the file supplies both
    // values.
    s = ResolveServicesSettings("", "", data.Path());
    EXPECT_EQ(s.BaseAddress, "https://file.example/");
    EXPECT_EQ(s.CaFile, "/file.pem");

    ::setenv("LINDREL_SERVICES_URL", "https://env.example/", 1);
    ::setenv("LINDREL_SERVICES_CA", "/env.pem", 1);
    // services.json is still in place here, which shows that the variables win over it.
    s = ResolveServicesSettings("", "", data.Path());
    EXPECT_EQ(s.BaseAddress, "https://env.example/");
    EXPECT_EQ(s.CaFile, "/env.pem");
    ::unsetenv("LINDREL_SERVICES_URL");
    ::unsetenv("LINDREL_SERVICES_CA");

    // With the variables unset again, a file that does not parse yields an empty address, and so
    // does an empty data folder path.
    std::ofstream(data / "services.json") << "not json";
    EXPECT_EQ(ResolveServicesSettings("", "", data.Path()).BaseAddress, "");
    EXPECT_EQ(ResolveServicesSettings("", "", "").BaseAddress, "");
}

}  // namespace
}  // namespace brackenkit::gameservices
