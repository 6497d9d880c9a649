/*
 * Round-trips small synthetic images through EncodePngFast and the engine's own PNG decoder, then
 * compares size and pixels, so an encoding mistake shows up as a failed decode or a mismatch. An
 * image without pixels has to encode to an empty byte vector.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/sdl/PngCodec.h"
#include "tools/themegen/PngWriter.h"

namespace quillory::lindrel::themegen {
namespace {

// The casts keep the low eight bits, so the channels wrap instead of saturating: at (36, 22) red
// is 36 * 7 + 22 = 274, stored as 18. Neighbouring pixels therefore differ, and swapped rows,
// columns or channels would not go unnoticed.
engine::RgbaImage Pattern(int w, int h, bool translucent) {
    engine::RgbaImage image(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.Set(x, y,
                      {static_cast<std::uint8_t>(x * 7 + y), static_cast<std::uint8_t>(y * 13),
                       static_cast<std::uint8_t>((x ^ y) * 5),
                       static_cast<std::uint8_t>(translucent ? (x * 31 + y * 3) & 0xff : 255)});
    return image;
}

TEST(PngWriterTest, DecodesToTheSamePixels) {
    struct Case {
        std::string name;
        engine::RgbaImage image;
        int level;
    };
    const std::vector<Case> cases = {
        {"opaque, stored as RGB", Pattern(37, 23, false), 3},
        {"translucent, stored as RGBA", Pattern(37, 23, true), 3},
        {"one pixel", Pattern(1, 1, true), 9},
        {"tall and thin at the fastest level", Pattern(2, 300, false), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::uint8_t> png = EncodePngFast(c.image, c.level);
        const auto decoded = engine::DecodePng(png);
        // Stops here on a failed decode, because the lines below dereference the optional.
        ASSERT_TRUE(decoded.has_value());
        EXPECT_EQ(decoded->width, c.image.width);
        EXPECT_EQ(decoded->height, c.image.height);
        EXPECT_EQ(decoded->pixels, c.image.pixels);
    }
}

TEST(PngWriterTest, AnEmptyImageGivesNoBytes) {
    EXPECT_TRUE(EncodePngFast(engine::RgbaImage{}).empty());
}

}  // namespace
}  // namespace quillory::lindrel::themegen
