/*
 * Runs a table of cases through the choice between accelerated and software drawing, where the
 * command-line option outranks the forced value, which in turn outranks what the driver reports
 * about itself.
 */
#include <gtest/gtest.h>

#include "engine/sdl/SdlDriver.h"

namespace quillory::engine {
namespace {

TEST(RendererChoice, FollowsTheOptionTheEnvironmentAndWhereTheGlDriverRasterises) {
    struct Case {
        const char* name;
        RendererFacts facts;
        bool softwareOption;
        const char* forced;
        RendererChoice expected;
    };
    const RendererFacts gpu{"opengl", "Mesa Intel(R) UHD Graphics 620 (KBL GT2)"};
    // The driver's name comes with version details, so it has to be recognised within a longer
    // string and not by comparing the whole.
    const RendererFacts llvmpipe{"opengl", "llvmpipe (LLVM 15.0.6, 256 bits)"};
    // Forcing "opengl" overrides a software rasteriser but cannot conjure up a renderer where none
    // exists. A forced value that is not recognised leaves the decision to the driver facts, as
    // the last two rows show for both outcomes.
    const Case cases[] = {
        {"a GPU", gpu, false, "", RendererChoice::Accelerated},
        {"llvmpipe", llvmpipe, false, "", RendererChoice::Software},
        {"softpipe under GLES", {"opengles2", "softpipe"}, false, "", RendererChoice::Software},
        {"swrast, upper case",
         {"opengl", "Software Rasterizer SWRAST"},
         false,
         "",
         RendererChoice::Software},
        {"no accelerated renderer", {"", ""}, false, "", RendererChoice::Software},
        {"SDL's own software renderer", {"software", ""}, false, "", RendererChoice::Software},
        // A back end that is not OpenGL tells no GL driver: it is taken as it is.
        {"another back end", {"vulkan", ""}, false, "", RendererChoice::Accelerated},
        {"the command-line option over a GPU", gpu, true, "", RendererChoice::Software},
        {"the option wins over the environment", gpu, true, "opengl", RendererChoice::Software},
        {"opengl forced over llvmpipe", llvmpipe, false, "opengl", RendererChoice::Accelerated},
        {"software forced over a GPU", gpu, false, "software", RendererChoice::Software},
        {"opengl forced with none to be had", {"", ""}, false, "opengl", RendererChoice::Software},
        {"an unknown value is ignored", llvmpipe, false, "vulkan", RendererChoice::Software},
        {"an unknown value over a GPU", gpu, false, "fast", RendererChoice::Accelerated},
    };
    // The row's name is printed on failure, since the compared values alone would not tell which
    // case broke.
    for (const Case& c : cases)
        EXPECT_EQ(ChooseRenderer(c.facts, c.softwareOption, c.forced), c.expected) << c.name;
}

}  // namespace
}  // namespace quillory::engine
