// Draws the mascot's parts and the celebration's sprites at build time:
//
//     lindrel-mascotgen OUTDIR
//
// OUTDIR becomes the "mascot" bundle: king/<Part>.png for every rig part, the "MascotParts"
// table (pivot, size, parent, offset and sorting order of each part) and celebration/*.png.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "effects/art/MascotRig.h"
#include "tools/mascotgen/MascotArt.h"
#include "tools/themegen/PngWriter.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTDIR\n", argv[0]);
        return 2;
    }
    namespace fs = std::filesystem;
    const fs::path out = argv[1];
    std::error_code error;
    for (const auto& [name, image] : quillory::lindrel::mascotgen::DrawAll()) {
        const fs::path path = out / name;
        fs::create_directories(path.parent_path(), error);
        if (!quillory::lindrel::themegen::SavePngFast(image, path.string(), 9)) {
            std::fprintf(stderr, "lindrel-mascotgen: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    std::ofstream table(out / std::string(quillory::lindrel::art::kMascotPartsAsset),
                        std::ios::binary);
    table << quillory::lindrel::art::MascotPartsJson();
    if (!table) {
        std::fprintf(stderr, "lindrel-mascotgen: cannot write the parts table in %s\n",
                     out.c_str());
        return 1;
    }
    return 0;
}
