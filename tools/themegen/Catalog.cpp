/*
 * Draws the theme assets on a pool of threads and writes them as PNG files with one JSON record
 * per theme, then can lay the results out on a single sheet for viewing. GenerateAll turns each
 * theme id into a job, and the jobs share two writers, one rooted at "themes" and one at
 * "game_art". WriteContactSheet reads the PNGs back from those two folders, so it has to run after
 * GenerateAll with the same output directory. The id lists drive both steps, which keeps what is
 * written and what is looked up in agreement.
 */
#include "tools/themegen/Catalog.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <thread>

#include "core/themes/CardThemes.h"
#include "core/themes/ThemeLoader.h"
#include "engine/json/Record.h"
#include "engine/sdl/PngCodec.h"
#include "game/BoardDimensions.h"
#include "tools/themegen/Backgrounds.h"
#include "tools/themegen/BoardArt.h"
#include "tools/themegen/CardBacks.h"
#include "tools/themegen/CardFaces.h"
#include "tools/themegen/PngWriter.h"
#include "tools/themegen/Text.h"

namespace quillory::lindrel::themegen {
namespace {

namespace fs = std::filesystem;

// Fast deflate: the backgrounds' fine texture barely packs smaller at higher levels.
constexpr int kPngLevel = 3;
// The card images' flat areas and clean edges pack 13 % smaller at level 6 than at 3 for about a
// second of CPU over all of them; level 9 would save 5 % more for ten seconds more.
constexpr int kCardPngLevel = 6;

// Writes files below one root and remembers the first failure. Several worker threads share one
// instance: the root is not changed after construction, and the mutex guards the error text.
class Writer {
public:
    explicit Writer(std::string root) : m_Root(std::move(root)) {}

    void Png(const std::string& asset, const Canvas& canvas, bool dither = false,
             int level = kPngLevel) {
        const fs::path path = fs::path(m_Root) / asset;
        // The error code is not examined here; if the directory could not be made, the save that
        // follows fails and reports the path.
        std::error_code ec;
        fs::create_directories(path.parent_path(), ec);
        if (!SavePngFast(canvas.ToImage(dither), path.string(), level))
            Fail("cannot write " + path.string());
    }
    void Text(const std::string& asset, const std::string& text) {
        const fs::path path = fs::path(m_Root) / asset;
        std::error_code ec;
        fs::create_directories(path.parent_path(), ec);
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out) Fail("cannot write " + path.string());
    }
    // Only records the failure and does not stop anything, so the remaining jobs still run. Later
    // failures are dropped, which leaves the first one to be reported.
    void Fail(const std::string& why) {
        std::lock_guard lock(m_Mutex);
        if (m_Error.empty()) m_Error = why;
    }
    // Reads without the lock, so call it only once the worker threads have been joined. Empty
    // means nothing failed.
    const std::string& Error() const { return m_Error; }

private:
    std::string m_Root;
    std::mutex m_Mutex;
    std::string m_Error;
};

// The path relative to the writer's root. The PNG, the theme record and the contact sheet all
// build it here, so a change of layout stays consistent between them.
std::string FaceAsset(const std::string& id, int key) {
    return "art/" + id + "/" + std::to_string(key) + ".png";
}

void GenerateFront(Writer& out, const std::string& id) {
    const FrontStyle style = FrontStyleFor(id);
    FrontCardTheme record;
    for (int rank = 0; rank < BoardDimensions::NumCardPerSuit; ++rank)
        for (int suit = 0; suit < BoardDimensions::NumSuits; ++suit) {
            const int key = FrontCardTheme::CardKey(static_cast<CardSuit>(suit), rank);
            out.Png(FaceAsset(id, key), DrawFace(style, static_cast<CardSuit>(suit), rank), false,
                    kCardPngLevel);
            record.Cards.Add(key, FaceAsset(id, key));
        }
    out.Png(ThumbnailAsset(id), FrontThumbnail(id));
    out.Text(id, engine::json::ToJson(record));
}

// The thumbnail is reduced from the canvas already drawn, so the back is drawn only once.
void GenerateBack(Writer& out, const std::string& id) {
    const Canvas back = DrawBack(id);
    BackCardTheme record{"art/" + id + "/back.png"};
    out.Png(record.Back, back, false, kCardPngLevel);
    out.Png(ThumbnailAsset(id), BackThumbnail(back));
    out.Text(id, engine::json::ToJson(record));
}

// Landscape is drawn afresh with the sides swapped, not turned or cropped from the portrait. Both
// large images are dithered on saving; the thumbnail is not.
void GenerateBackground(Writer& out, const std::string& id) {
    BGTheme record{"art/" + id + "/portrait.png", "art/" + id + "/landscape.png"};
    const Canvas portrait = DrawBackground(id, kBackgroundShort, kBackgroundLong);
    out.Png(record.Portrait, portrait, true);
    out.Png(ThumbnailAsset(id), BackgroundThumbnail(portrait));
    out.Png(record.Landscape, DrawBackground(id, kBackgroundLong, kBackgroundShort), true);
    out.Text(id, engine::json::ToJson(record));
}

// Stretches the two axes independently to fill the target exactly, so the caller must pass a size
// of the source's proportions to avoid distortion.
Canvas Scaled(const Canvas& src, int width, int height) {
    Canvas out(width, height);
    out.Draw(src, Affine::Scale(static_cast<float>(width) / src.Width(),
                                static_cast<float>(height) / src.Height()));
    return out;
}

}  // namespace

// The order here is also the order of the rows on the contact sheet, and a new id adds a row there
// by itself.
const std::vector<std::string>& FrontIds() {
    static const std::vector<std::string> ids = {"ft_6", "ft_1", "ft_5", "ft_2", "ft_3", "ft_4"};
    return ids;
}

// The contact sheet puts all of these in one row that is 24 cards wide, exactly the length of this
// list.
const std::vector<std::string>& BackIds() {
    static const std::vector<std::string> ids = {
        "bc_25", "bc_26", "bc_27", "bc_28", "bc_14", "bc_15", "bc_16", "bc_17",
        "bc_18", "bc_19", "bc_20", "bc_21", "bc_22", "bc_23", "bc_24", "bc_1",
        "bc_2",  "bc_3",  "bc_4",  "bc_5",  "bc_6",  "bc_7",  "bc_12", "bc_13"};
    return ids;
}

const std::vector<std::string>& BackgroundIds() {
    static const std::vector<std::string> ids = {
        "bg_1", "bg_16", "bg_17", "bg_18", "bg_19", "bg_20", "bg_21", "bg_22", "bg_23", "bg_24",
        "bg_2", "bg_5",  "bg_6",  "bg_7",  "bg_8",  "bg_10", "bg_11", "bg_14", "bg_15", "bg_9"};
    return ids;
}

Canvas FrontThumbnail(const std::string& frontId) {
    const FrontStyle style = FrontStyleFor(frontId);
    // A fan of three cards pivoting about a point below the thumbnail.
    const int width = 200, height = kThumbnailHeight;
    Canvas out(width, height);
    const float cardH = 118, scale = cardH / kCardHeight;
    const struct {
        CardSuit suit;
        int rank;
        float degrees;
    } fan[] = {{CardSuit::Clubs, 11, -16}, {CardSuit::Hearts, 12, 0}, {CardSuit::Spades, 0, 16}};
    for (const auto& card : fan) {
        const Canvas face = DrawFace(style, card.suit, card.rank);
        const float a = card.degrees * 3.14159265f / 180;
        // Applied from right to left: centre the card on the origin, shrink it to 118 high, lift
        // it by 70 + 59 + 14 = 143, rotate, then move the pivot to 70 below the thumbnail. The
        // upright card's centre thus lands 73 above the bottom edge, leaving 14 free beneath it.
        const Affine place = Affine::Translate(width / 2.0f, height + 70.0f) * Affine::Rotate(a) *
                             Affine::Translate(0, -70.0f - cardH / 2 - 14) *
                             Affine::Scale(scale, scale) *
                             Affine::Translate(-kCardWidth / 2.0f, -kCardHeight / 2.0f);
        out.Draw(face, place);
    }
    return out;
}

// 5:7 is the proportion of the 300 × 420 card, so the back is not distorted.
Canvas BackThumbnail(const Canvas& back) {
    return Scaled(back, static_cast<int>(std::lround(kThumbnailHeight * 5.0 / 7)),
                  kThumbnailHeight);
}

Canvas BackgroundThumbnail(const Canvas& portrait) {
    return Scaled(portrait, kThumbnailHeight * 9 / 16, kThumbnailHeight);
}

// Returns false with the reason in `error`, which may be null. Fonts are checked before any job
// starts; after a later failure, the files already written stay on disk.
bool GenerateAll(const std::string& outDir, unsigned threads, std::string* error) {
    std::string why;
    if (!FontsAvailable(&why)) {
        if (error) *error = "fonts: " + why;
        return false;
    }
    Writer themes(outDir + "/themes");
    Writer board(outDir + "/game_art");
    std::vector<std::function<void()>> jobs;
    // The slowest jobs first, so the last ones to finish are short.
    for (const auto& id : BackgroundIds())
        jobs.push_back([&, id] { GenerateBackground(themes, id); });
    for (const auto& id : FrontIds()) jobs.push_back([&, id] { GenerateFront(themes, id); });
    for (const auto& id : BackIds()) jobs.push_back([&, id] { GenerateBack(themes, id); });
    jobs.push_back([&] {
        for (const auto& [name, image] : DrawBoardArt()) board.Png(name, image);
    });
    // hardware_concurrency may return 0 when the count is unknown, hence the floor of one. More
    // threads than jobs would have nothing to do.
    if (threads == 0) threads = std::max(1u, std::thread::hardware_concurrency());
    threads = std::min<unsigned>(threads, static_cast<unsigned>(jobs.size()));
    std::atomic<std::size_t> next{0};
    // The atomic counter hands each index to exactly one thread. The job list must not change once
    // the workers start, as they read it without a lock.
    auto work = [&] {
        for (std::size_t i = next++; i < jobs.size(); i = next++) jobs[i]();
    };
    std::vector<std::thread> pool;
    // Starts at 1 because the calling thread works through the jobs too; with one thread the pool
    // stays empty.
    for (unsigned i = 1; i < threads; ++i) pool.emplace_back(work);
    work();
    for (auto& t : pool) t.join();
    const std::string& failed = !themes.Error().empty() ? themes.Error() : board.Error();
    if (!failed.empty()) {
        if (error) *error = failed;
        return false;
    }
    return true;
}

// Stops at the first image that cannot be loaded and then saves no sheet. `file` is used as given,
// not relative to outDir.
bool WriteContactSheet(const std::string& outDir, const std::string& file, std::string* error) {
    const int cw = 100, ch = 140, pad = 8;
    const int ranks[] = {12, 11, 10, 0, 9, 6};
    // Six ranks in four suits fill a row, giving a sheet 8 + 24 × 108 = 2600 pixels wide.
    const int perRow = 24;
    const int rows = static_cast<int>(FrontIds().size()) + 1 + 1;
    const int width = pad + perRow * (cw + pad);
    const float boardW = (width - 3 * pad) / 2.0f, boardH = 520;
    const int height =
        static_cast<int>(pad + (rows - 1) * (ch + pad) + kThumbnailHeight + pad + boardH + pad);
    Canvas sheet(width, height);
    sheet.Clear(Hex(0x3A3F44));
    // Loads one asset and stretches it to w × h with its top-left corner at (x, y). Later calls
    // paint over earlier ones, so the order of calls is the stacking order.
    auto place = [&](const std::string& asset, float x, float y, float w, float h,
                     const std::string& folder = "themes") {
        auto image = engine::LoadPngFile(outDir + "/" + folder + "/" + asset);
        if (!image) {
            if (error) *error = "missing " + asset;
            return false;
        }
        const Canvas c = Canvas::FromImage(*image);
        sheet.Draw(c, Affine::Translate(x, y) * Affine::Scale(w / c.Width(), h / c.Height()));
        return true;
    };
    int row = 0;
    for (const auto& id : FrontIds()) {
        int col = 0;
        for (int rank : ranks)
            for (int suit = 0; suit < 4; ++suit, ++col)
                if (!place(
                        FaceAsset(id, FrontCardTheme::CardKey(static_cast<CardSuit>(suit), rank)),
                        pad + col * (cw + pad), pad + row * (ch + pad), cw, ch))
                    return false;
        ++row;
    }
    for (std::size_t i = 0; i < BackIds().size(); ++i)
        if (!place("art/" + BackIds()[i] + "/back.png", pad + i * (cw + pad),
                   pad + row * (ch + pad), cw, ch))
            return false;
    ++row;
    const float tw = kThumbnailHeight * 9 / 16;
    for (std::size_t i = 0; i < BackgroundIds().size(); ++i)
        if (!place(ThumbnailAsset(BackgroundIds()[i]), pad + i * (tw + pad), pad + row * (ch + pad),
                   tw, kThumbnailHeight))
            return false;
    ++row;
    // Two boards in miniature, cards at 100 px wide overlapping as in a column, to judge the
    // indices where only the top of each face shows.
    const struct {
        std::string front, back, background;
    } boards[] = {{"ft_6", "bc_25", "bg_1"}, {"ft_4", "bc_13", "bg_15"}};
    // `row` already counts the thumbnail row, which has its own height, so only row - 1 rows are
    // measured as cards. This must match the sum in `height`.
    const float boardY = pad + (row - 1) * (ch + pad) + kThumbnailHeight + pad;
    for (int b = 0; b < 2; ++b) {
        const float bx = pad + b * (boardW + pad);
        if (!place("art/" + boards[b].background + "/landscape.png", bx, boardY, boardW, boardH))
            return false;
        if (!place("board/empty_pile.png", bx + 20, boardY + 20, cw, ch, "game_art")) return false;
        for (int column = 1; column < BoardDimensions::NumTableaus; ++column) {
            const float x = bx + 20 + column * (cw + 24);
            float y = boardY + 20;
            // One to four face-down cards, so the face-up runs start at different heights: column
            // 1 gets two, column 4 gets one.
            for (int hidden = 0; hidden < column % 4 + 1; ++hidden, y += 14)
                if (!place("art/" + boards[b].back + "/back.png", x, y, cw, ch)) return false;
            for (int k = 0; k < 5; ++k, y += 42) {
                // Descending from the King, one rank lower per column.
                constexpr int ranks = BoardDimensions::NumCardPerSuit;
                // The multiple of 13 keeps the dividend positive and lets the run wrap from Ace to
                // King. Column 1 starts at 37 % 13 = 11, a Queen; a dividend of 26 gives the Ace
                // and 25 the King.
                const int rank = (3 * ranks - 1 - column - k) % ranks;
                const int suit = (column + k) % BoardDimensions::NumSuits;
                // Placed before its card so that it lies behind it. At this scale it measures 124
                // × 164 around a 100 × 140 card, which is the 12 pixels of offset on every side.
                if (column == 3 && k == 4 &&
                    !place("board/card_highlight.png", x - 12, y - 12, cw * 310 / 250.0f,
                           ch * 410 / 350.0f, "game_art"))
                    return false;
                if (!place(FaceAsset(boards[b].front,
                                     FrontCardTheme::CardKey(static_cast<CardSuit>(suit), rank)),
                           x, y, cw, ch))
                    return false;
            }
        }
    }
    if (!engine::SavePngFile(sheet.ToImage(), file)) {
        if (error) *error = "cannot write " + file;
        return false;
    }
    return true;
}

}  // namespace quillory::lindrel::themegen
