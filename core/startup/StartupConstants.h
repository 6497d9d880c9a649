#pragma once

#include <string_view>

namespace quillory::lindrel::Constants {

// The scenes: the small start-up scene and the game scene loaded on top of it.
inline constexpr std::string_view SceneNameGame = "Lindrel";
inline constexpr std::string_view SceneNameBootstrap = "Bootstrap";

}  // namespace quillory::lindrel::Constants
