#pragma once

namespace quillory::engine {

// The shape of a tween's progress over its duration.
enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    OutBack,  // overshoots by about 10 % before settling
    InSine,
    OutSine,
    InOutSine,
};

// Maps progress t in [0, 1] to eased progress. Every curve gives exactly 0 at t = 0 and exactly
// 1 at t = 1; t outside [0, 1] is clamped.
float Evaluate(Ease ease, float t);

}  // namespace quillory::engine
