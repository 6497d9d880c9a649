#pragma once

// What the generator writes, and where.
//
// Under OUTDIR/themes (the "themes" bundle):
//   art/<front id>/<key>.png   52 faces, key = rank × 4 + suit (rank 0 = Ace … 12 = King)
//   art/<back id>/back.png
//   art/<bg id>/portrait.png, art/<bg id>/landscape.png
//   thumbs/<id>.png        one thumbnail per theme, 160 px tall
//   <id>                   the theme record (JSON) naming those images
// The images live under art/ because a bundle's assets are files: a record named "ft_6" and a
// folder "ft_6/" could not both exist.
// Under OUTDIR/game_art (merged into the "game" bundle):
//   board/*.png            the board's own images (BoardArt.h)

#include <string>
#include <vector>

#include "tools/themegen/Raster.h"

namespace quillory::lindrel::themegen {

// The theme ids of the remote configuration's built-in lists, plus "bg_9", which the daily gift
// hands out although no background list names it.
const std::vector<std::string>& FrontIds();
const std::vector<std::string>& BackIds();
const std::vector<std::string>& BackgroundIds();

inline constexpr int kThumbnailHeight = 160;

Canvas FrontThumbnail(const std::string& frontId);
Canvas BackThumbnail(const Canvas& back);
Canvas BackgroundThumbnail(const Canvas& portrait);

// Renders and writes everything, spreading the themes over `threads` workers (0: one per core).
// False with the first error (an unwritable file, missing fonts).
bool GenerateAll(const std::string& outDir, unsigned threads, std::string* error);

// A sheet read back from a generated OUTDIR, for looking the art over: for every front the K, Q, J,
// A, 10 and 7 of each suit at 100 px card width, then every back, every background thumbnail, and
// two boards in miniature with overlapping columns. False with why when a file is missing or the
// sheet cannot be written.
bool WriteContactSheet(const std::string& outDir, const std::string& file, std::string* error);

}  // namespace quillory::lindrel::themegen
