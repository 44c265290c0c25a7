// Where content sits inside a rectangle: three rows of three, from the upper left.
#pragma once

namespace Tremvoll::Kestrune::Engine {

enum class TextAnchor {
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8,
};

// 0 at the left (or top), 0.5 in the middle, 1 at the right (or bottom).
inline float AlignmentOnAxis(TextAnchor anchor, int axis) {
    const int i = static_cast<int>(anchor);
    return (axis == 0 ? i % 3 : i / 3) * 0.5f;
}

}  // namespace Tremvoll::Kestrune::Engine
