// lindrel: the application. With --headless it runs without a window: the start-up runs as on
// a device (frames of 1/60 s), then a script of line commands drives it (docs/app-script.md).

#include <fstream>
#include <iostream>
#include <string>
#include <string_view>

#include "app/game/AppScript.h"
#include "app/game/HeadlessApp.h"

namespace app = quillory::lindrel::app;

namespace {

constexpr const char* kUsage =
    "usage: lindrel --headless --data-dir DIR --script FILE|- [--assets DIR] [--deals FILE]";

int Refuse(const std::string& why) {
    std::cerr << "lindrel: " << why << "\n" << kUsage << "\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    bool headless = false;
    std::string script;
    app::HeadlessApp::Options options;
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
        else
            return Refuse("unknown option " + std::string(arg));
        if (!ok) return Refuse(std::string(arg) + " needs a value");
    }
    if (!headless) {
        std::cerr << "lindrel: the window comes later; run with --headless\n" << kUsage << "\n";
        return 2;
    }
    if (options.DataDir.empty()) return Refuse("--data-dir is needed");
    if (script.empty()) return Refuse("--script is needed (a file, or - for standard input)");

    std::ifstream file;
    if (script != "-") {
        file.open(script);
        if (!file) return Refuse("cannot open the script " + script);
    }
    std::istream& in = script == "-" ? std::cin : file;

    app::HeadlessApp application(options);
    std::string error;
    if (!application.Start(&error)) {
        std::cerr << "lindrel: the start-up failed: " << error << "\n";
        return 1;
    }
    app::AppScript session(application);
    session.Run(in, std::cout);
    return 0;
}
