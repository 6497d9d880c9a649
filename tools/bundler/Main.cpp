// lindrel-bundle OUT.bundle DIR
//
// Packs every regular file under DIR into one bundle file; an asset's name is
// its path relative to DIR with '/' separators ("DealDB", "themes/back_1.png").
// Hidden files and folders (names starting with '.') are left out. The output
// is written through a temporary file, so a failed run leaves no half bundle.

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include "essentials/assets/AssetBundle.h"

namespace fs = std::filesystem;

namespace {

bool IsHidden(const fs::path& relative) {
    for (const auto& part : relative)
        if (!part.empty() && part.string().front() == '.') return true;
    return false;
}

int Fail(const std::string& why) {
    std::fprintf(stderr, "lindrel-bundle: %s\n", why.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: lindrel-bundle OUT.bundle DIR\n");
        return 2;
    }
    const fs::path out = argv[1];
    const fs::path dir = argv[2];
    std::error_code error;
    if (!fs::is_directory(dir, error)) return Fail(dir.string() + " is not a folder");

    std::vector<fs::path> files;
    for (auto it = fs::recursive_directory_iterator(dir, error);
         !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
        fs::path relative = it->path().lexically_relative(dir);
        if (IsHidden(relative)) {
            if (it->is_directory()) it.disable_recursion_pending();
            continue;
        }
        if (it->is_regular_file()) files.push_back(relative);
    }
    if (error) return Fail("cannot list " + dir.string() + ": " + error.message());
    std::sort(files.begin(), files.end());

    brackenkit::essentials::AssetBundleWriter bundle;
    for (const fs::path& relative : files) {
        std::ifstream in(dir / relative, std::ios::binary);
        std::string bytes{std::istreambuf_iterator<char>(in), {}};
        if (!in.good() && !in.eof()) return Fail("cannot read " + (dir / relative).string());
        std::string why;
        if (!bundle.Add(relative.generic_string(), std::move(bytes), &why)) return Fail(why);
    }

    if (out.has_parent_path()) fs::create_directories(out.parent_path(), error);
    const fs::path temp = out.string() + ".tmp";
    {
        std::ofstream file(temp, std::ios::binary | std::ios::trunc);
        const std::string bytes = bundle.Build();
        file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!file.good()) return Fail("cannot write " + temp.string());
    }
    fs::rename(temp, out, error);
    if (error) return Fail("cannot write " + out.string() + ": " + error.message());
    return 0;
}
