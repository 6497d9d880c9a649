// lindrel: the application. It opens its window; with --headless it runs without one: the
// start-up runs as on a device (frames of 1/60 s), then a script of line commands drives it
// (docs/app-script.md). The window takes the same script, its commands run between frames.

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/game/AppScript.h"
#include "app/game/LindrelApp.h"
#include "app/game/WindowApp.h"
#include "core/config/GameConfig.h"
#include "core/config/RemoteConfigService.h"
#include "essentials/persistence/DataFileWriter.h"
#include "essentials/persistence/PersistentDataPath.h"
#include "essentials/persistence/PrivateFolder.h"
#include "services/ServicesSettings.h"

namespace app = quillory::lindrel::app;

namespace {

// How long the remote configuration's request may take, connection included.
constexpr double kRemoteConfigTimeout = 10.0;

constexpr const char* kUsage =
    "usage: lindrel [--data-dir DIR] [--script FILE|-] [--screenshot-at-exit FILE]\n"
    "               [--card-rects FILE] [--software-renderer] [--assets DIR] [--deals FILE]\n"
    "       lindrel --headless --data-dir DIR --script FILE|- [--assets DIR] [--deals FILE]\n"
    "               [--remote-config FILE] [--remote-config-url URL]\n"
    "       either form: [--services-url URL] [--services-ca FILE]\n"
    "       both: [--remote-config-limit BYTES] [--analytics-log-limit BYTES]\n"
    "             [--clock YYYY-MM-DDTHH:MM:SS]";

int Refuse(const std::string& why) {
    std::cerr << "lindrel: " << why << "\n" << kUsage << "\n";
    return 2;
}

// The player's own data folder when none is given: $XDG_DATA_HOME/lindrel, else
// ~/.local/share/lindrel, else a folder beside the working directory.
std::string DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0')
        return std::string(xdg) + "/lindrel";
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
        return std::string(home) + "/.local/share/lindrel";
    return "lindrel-data";
}

int RunWindow(app::WindowApp::Options options, const std::string& script,
              const std::string& screenshot) {
    if (options.App.DataDir.empty()) options.App.DataDir = DefaultDataDir();
    try {
        app::WindowApp window(std::move(options));
        std::string error;
        if (!window.Start(&error)) {
            window.Shutdown();
            std::cerr << "lindrel: the start-up failed: " << error << "\n";
            return 1;
        }
        const int status = window.Run(script);
        if (!screenshot.empty() && !window.SaveScreenshot(screenshot))
            std::cerr << "lindrel: cannot write the screenshot " << screenshot << "\n";
        window.Shutdown();
        return status;
    } catch (const std::exception& e) {
        std::cerr << "lindrel: " << e.what() << "\n";
        return 1;
    }
}

// The remote configuration's answer for this run, read from `file` and applied before the
// start-up (as a fetch that answered at once), so that a new player's records are made from
// it; the values are cached in the data folder as any fetch's are. A file that cannot be used
// is a failed fetch: logged, and the cached or built-in values stay in force.
void ApplyRemoteConfig(const std::string& dataDir, const std::string& file, std::size_t maxBytes) {
    brackenkit::essentials::CreatePrivateFolder(dataDir);
    brackenkit::essentials::SetPersistentDataPath(dataDir);
    quillory::lindrel::GameConfig::SetRemoteService(
        std::make_unique<quillory::lindrel::FileRemoteConfigService>(file, maxBytes));
    quillory::lindrel::GameConfig::Instance();
    quillory::lindrel::GameConfig::Update();
}

// The remote configuration fetched from `url` (an HTTP GET of the parameter set as one JSON
// object) while the game starts; the answer is applied at a frame once it has arrived, and a
// failed fetch keeps the cached values.
void FetchRemoteConfig(const std::string& dataDir, const std::string& url, std::size_t maxBytes,
                       const std::string& caFile) {
    brackenkit::essentials::CreatePrivateFolder(dataDir);
    brackenkit::essentials::SetPersistentDataPath(dataDir);
    quillory::lindrel::GameConfig::SetRemoteService(
        std::make_unique<quillory::lindrel::HttpRemoteConfigService>(url, kRemoteConfigTimeout,
                                                                     maxBytes, caFile));
    quillory::lindrel::GameConfig::Instance();
}

// A byte count option: a whole number from 1 up.
bool ParseBytes(const std::string& text, std::size_t& out) {
    std::size_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value == 0) return false;
    out = value;
    return true;
}

// Waits for every save; when some record could still not be written, says so on standard
// error and gives 1 instead of `status`: the session's progress is not on disk.
int StatusAfterSaving(int status) {
    brackenkit::essentials::DataFileWriter& writer =
        brackenkit::essentials::DataFileWriter::Shared();
    writer.Flush();
    const std::vector<std::string> unsaved = writer.UnsavedPaths();
    if (unsaved.empty()) return status;
    std::cerr << "lindrel: progress could not be saved (" << writer.Health().Reason << "):";
    for (const std::string& path : unsaved) std::cerr << " " << path;
    std::cerr << "\n";
    return 1;
}

// Where the game-services backend is for this run; an address that fails the check is
// reported and the client stays off.
brackenkit::gameservices::ServicesSettings SetUpGameServices(const std::string& url,
                                                             const std::string& ca,
                                                             const std::string& dataDir) {
    namespace gs = brackenkit::gameservices;
    gs::ServicesSettings settings = gs::ResolveServicesSettings(url, ca, dataDir);
    if (settings.BaseAddress.empty()) return settings;
    std::string why;
    std::optional<std::string> address = gs::CheckServicesAddress(settings.BaseAddress, &why);
    if (!address) {
        std::cerr << "lindrel: the game-services address " << settings.BaseAddress
                  << " is not used: " << why << "\n";
        return {};
    }
    settings.BaseAddress = *address;
    return settings;
}

// "YYYY-MM-DDTHH:MM:SS" read as a local time of the process's time zone; none unless the date
// and the time exist.
std::optional<quillory::engine::UtcTime> ParseLocalTime(const std::string& text) {
    namespace engine = quillory::engine;
    engine::CivilDateTime local;
    char separator = 0;
    int consumed = 0;
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d%c%2d:%2d:%2d%n", &local.Year, &local.Month,
                    &local.Day, &separator, &local.Hour, &local.Minute, &local.Second,
                    &consumed) != 7 ||
        consumed != static_cast<int>(text.size()) || separator != 'T')
        return std::nullopt;
    if (local.Year < 1 || local.Year > 9999 || local.Month < 1 || local.Month > 12 ||
        local.Day < 1 || local.Day > engine::DaysInMonth(local.Year, local.Month) ||
        local.Hour > 23 || local.Minute > 59 || local.Second > 59 || local.Hour < 0 ||
        local.Minute < 0 || local.Second < 0)
        return std::nullopt;
    return engine::FromLocalCivil(local);
}

}  // namespace

int main(int argc, char** argv) {
    bool headless = false;
    std::string script;
    std::string screenshot;
    std::string remoteConfig;
    // The address of the remote configuration: the option, else the environment; none: the
    // cached and built-in values.
    std::string remoteConfigUrl;
    std::size_t remoteConfigLimit = quillory::lindrel::DefaultMaxRemoteConfigBytes;
    std::string limitText;
    if (const char* url = std::getenv("LINDREL_REMOTE_CONFIG_URL")) remoteConfigUrl = url;
    // The game-services backend: the options, else LINDREL_SERVICES_URL, else the data
    // folder's services.json.
    std::string servicesUrl;
    std::string servicesCa;
    app::WindowApp::Options window;
    app::LindrelApp::Options& options = window.App;
    options.AppVersion = LINDREL_VERSION;
    window.SplashFont = LINDREL_SPLASH_FONT;
    window.InterfaceFont = LINDREL_INTERFACE_FONT;
    window.InterfaceBoldFont = LINDREL_INTERFACE_BOLD_FONT;
    options.AssetsDir = LINDREL_DEFAULT_ASSETS;
    options.DealDBPath = LINDREL_DEFAULT_DEALDB;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        auto value = [&](std::string& into) {
            if (i + 1 >= argc) return false;
            into = argv[++i];
            return true;
        };
        bool ok = true;
        if (arg == "--headless")
            headless = true;
        else if (arg == "--data-dir")
            ok = value(options.DataDir);
        else if (arg == "--script")
            ok = value(script);
        else if (arg == "--assets")
            ok = value(options.AssetsDir);
        else if (arg == "--deals")
            ok = value(options.DealDBPath);
        else if (arg == "--screenshot-at-exit")
            ok = value(screenshot);
        else if (arg == "--card-rects")
            ok = value(window.CardRectsPath);
        else if (arg == "--software-renderer")
            window.SoftwareRenderer = true;
        else if (arg == "--remote-config")
            ok = value(remoteConfig);
        else if (arg == "--remote-config-url")
            ok = value(remoteConfigUrl);
        else if (arg == "--services-url")
            ok = value(servicesUrl);
        else if (arg == "--services-ca")
            ok = value(servicesCa);
        else if (arg == "--remote-config-limit")
            ok = value(limitText) && ParseBytes(limitText, remoteConfigLimit);
        else if (arg == "--clock") {
            std::string text;
            ok = value(text);
            if (ok) {
                auto start = ParseLocalTime(text);
                if (!start) return Refuse("--clock takes a local time YYYY-MM-DDTHH:MM:SS");
                options.ClockStart = *start;
            }
        } else if (arg == "--analytics-log-limit")
            ok = value(limitText) && ParseBytes(limitText, options.AnalyticsLogLimit);
        else
            return Refuse("unknown option " + std::string(arg));
        if (!ok) return Refuse(std::string(arg) + " needs a value");
    }
    if (!headless && !remoteConfig.empty()) return Refuse("--remote-config needs --headless");
    if (!remoteConfig.empty() && !remoteConfigUrl.empty())
        return Refuse("--remote-config and --remote-config-url exclude each other");
    if (!headless && options.DataDir.empty()) options.DataDir = DefaultDataDir();
    options.GameServices = SetUpGameServices(servicesUrl, servicesCa, options.DataDir);
    // The backend serves the remote configuration too, unless another address is given.
    if (remoteConfigUrl.empty() && remoteConfig.empty() &&
        !options.GameServices.BaseAddress.empty())
        remoteConfigUrl = options.GameServices.BaseAddress + "config";
    if (!remoteConfigUrl.empty() && !options.DataDir.empty())
        FetchRemoteConfig(options.DataDir, remoteConfigUrl, remoteConfigLimit,
                          options.GameServices.CaFile);
    if (!headless) return StatusAfterSaving(RunWindow(std::move(window), script, screenshot));
    if (!screenshot.empty() || !window.CardRectsPath.empty() || window.SoftwareRenderer)
        return Refuse("--screenshot-at-exit, --card-rects and --software-renderer need the window");
    if (options.DataDir.empty()) return Refuse("--data-dir is needed");
    if (script.empty()) return Refuse("--script is needed (a file, or - for standard input)");

    std::ifstream file;
    if (script != "-") {
        file.open(script);
        if (!file) return Refuse("cannot open the script " + script);
    }
    std::istream& in = script == "-" ? std::cin : file;

    if (!remoteConfig.empty()) ApplyRemoteConfig(options.DataDir, remoteConfig, remoteConfigLimit);
    app::LindrelApp application(options);
    std::string error;
    if (!application.Start(&error)) {
        std::cerr << "lindrel: the start-up failed: " << error << "\n";
        return 1;
    }
    app::AppScript session(application);
    session.Run(in, std::cout);
    return StatusAfterSaving(0);
}
