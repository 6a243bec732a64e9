#pragma once
#include <cstdint>

// Left, Top, Right, Bottom in pixels. Whether Right and Bottom are inclusive is the user's
// business: cell rectangles exclude them, the choice frame includes them.
struct Rect {
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    std::int32_t Right = 0;
    std::int32_t Bottom = 0;
    friend bool operator==(const Rect&, const Rect&) = default;
};

struct Point {
    std::int32_t X = 0;
    std::int32_t Y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};
