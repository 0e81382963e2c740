#pragma once
// Where content sits inside a rectangle (text alignment, layout group child alignment): the
// renderer's TextAnchor, with the fractions the layout code needs.
#include "engine/render/TextLayout.h"

namespace engine {

// 0 = left, 0.5 = centre, 1 = right.
inline float HorizontalFraction(TextAnchor a) { return static_cast<float>(static_cast<int>(a) % 3) * 0.5f; }
// 0 = top, 0.5 = middle, 1 = bottom (measured downwards from the top edge).
inline float VerticalFractionFromTop(TextAnchor a) { return static_cast<float>(static_cast<int>(a) / 3) * 0.5f; }

}  // namespace engine
