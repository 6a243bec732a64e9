#include "images/Colors.h"

#include <cmath>

int ClampChannel(float x) {
    // nearbyint follows the default rounding mode: to nearest, halves to even.
    float r = std::nearbyint(x);
    if (r > 255.0f) return 255;
    if (r < 0.0f || std::isnan(r)) return 0;
    return static_cast<int>(r);
}

Color MakeColor(float red, float green, float blue) {
    return RGB(ClampChannel(red), ClampChannel(green), ClampChannel(blue));
}

Color ResolveColor(Color colour) {
    if (colour < 0) return RGB(kButtonFaceRgb[0], kButtonFaceRgb[1], kButtonFaceRgb[2]);
    return colour;
}

Color ShiftColor(Color colour, std::int32_t amount) {
    Color c = ResolveColor(colour);
    // Channels are 0..255, so clamp the amount first: the sums stay exact as floats.
    float a = static_cast<float>(amount < -1000 ? -1000 : (amount > 1000 ? 1000 : amount));
    return MakeColor(RedOf(c) + a, GreenOf(c) + a, BlueOf(c) + a);
}
