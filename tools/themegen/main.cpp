// Draws the card, back and background themes and the board's images at build time:
//
//     lindrel-themegen OUTDIR [--contact-sheet FILE] [--threads N] [--fonts DIR]
//
// OUTDIR/themes becomes the "themes" bundle and OUTDIR/game_art joins the "game" bundle (see
// Catalog.h for the file names). Everything is drawn from code by our own rasterizer; only the
// index lettering comes from the system's DejaVu fonts. --contact-sheet also writes one PNG
// showing a sample of every theme at board size, for looking the art over.

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "tools/themegen/Catalog.h"
#include "tools/themegen/Text.h"

namespace tg = quillory::lindrel::themegen;

int main(int argc, char** argv) {
    std::string outDir, sheet;
    unsigned threads = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--contact-sheet" && i + 1 < argc)
            sheet = argv[++i];
        else if (arg == "--threads" && i + 1 < argc)
            threads = static_cast<unsigned>(std::strtoul(argv[++i], nullptr, 10));
        else if (arg == "--fonts" && i + 1 < argc)
            tg::SetFontFolder(argv[++i]);
        else if (outDir.empty() && !arg.starts_with("--"))
            outDir = arg;
        else {
            std::fprintf(stderr, "unexpected argument %s\n", arg.c_str());
            outDir.clear();
            break;
        }
    }
    if (outDir.empty()) {
        std::fprintf(
            stderr,
            "usage: lindrel-themegen OUTDIR [--contact-sheet FILE] [--threads N] [--fonts DIR]\n");
        return 2;
    }
    std::string error;
    if (!tg::GenerateAll(outDir, threads, &error)) {
        std::fprintf(stderr, "lindrel-themegen: %s\n", error.c_str());
        return 1;
    }
    if (!sheet.empty() && !tg::WriteContactSheet(outDir, sheet, &error)) {
        std::fprintf(stderr, "lindrel-themegen: contact sheet: %s\n", error.c_str());
        return 1;
    }
    // The build's record that the folders are complete.
    std::ofstream(outDir + "/.themegen-stamp") << "ok\n";
    return 0;
}
