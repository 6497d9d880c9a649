/*
 * Settles the ends of the range first, then picks a formula by curve. The InOut polynomials use
 * one formula per half, and the halves meet at 0.5. A NaN input fails the first test and gives 0.
 */
#include "engine/core/Easing.h"

#include <cmath>
#include <numbers>

namespace quillory::engine {

float Evaluate(Ease ease, float t) {
    // The ends are returned as written so that every curve lands exactly on 0 and 1, whatever
    // the rounding of the formula in between.
    if (!(t > 0.0f)) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    constexpr float halfPi = std::numbers::pi_v<float> / 2.0f;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1.0f - (1.0f - t) * (1.0f - t);
        case Ease::InOutQuad: {
            if (t < 0.5f) return 2.0f * t * t;
            // Mirrors the first half: t = 0.25 gives 0.125, and t = 0.75 makes u 0.5 and gives
            // 0.875.
            const float u = -2.0f * t + 2.0f;
            return 1.0f - u * u / 2.0f;
        }
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic: {
            const float u = 1.0f - t;
            return 1.0f - u * u * u;
        }
        case Ease::InOutCubic: {
            if (t < 0.5f) return 4.0f * t * t * t;
            const float u = -2.0f * t + 2.0f;
            return 1.0f - u * u * u / 2.0f;
        }
        case Ease::OutBack: {
            constexpr float c1 = 1.70158f;
            constexpr float c3 = c1 + 1.0f;
            const float u = t - 1.0f;
            // The result can exceed 1, so callers must not assume a 0..1 range: t = 0.5 makes u
            // -0.5 and gives about 1.088.
            return 1.0f + c3 * u * u * u + c1 * u * u;
        }
        case Ease::InSine:
            return 1.0f - std::cos(t * halfPi);
        case Ease::OutSine:
            return std::sin(t * halfPi);
        case Ease::InOutSine:
            return -(std::cos(std::numbers::pi_v<float> * t) - 1.0f) / 2.0f;
    }
    // Reached only by a value outside the enumerators, which is then treated as linear.
    return t;
}

}  // namespace quillory::engine
