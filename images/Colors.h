#pragma once
#include <cstdint>

// A colour value: red in the low byte, then green, then blue, top byte 0.
// A negative value names a system colour (only the button face is used by the game).
using Color = std::int32_t;

constexpr Color clBtnFace = static_cast<Color>(0x8000000F);
// What the button face resolves to; the toolkit paints panels with the same value.
constexpr std::uint8_t kButtonFaceRgb[3] = {212, 208, 200};

constexpr Color RGB(int r, int g, int b) {
    return static_cast<Color>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr int RedOf(Color c) {
    return c & 0xFF;
}
constexpr int GreenOf(Color c) {
    return (c >> 8) & 0xFF;
}
constexpr int BlueOf(Color c) {
    return (c >> 16) & 0xFF;
}

// Rounds to the nearest integer (halves to even), then clamps to 0..255.
int ClampChannel(float x);
Color MakeColor(float red, float green, float blue);
// Adds amount to each channel of colour, clamping; system colours are resolved first.
Color ShiftColor(Color colour, std::int32_t amount);
// The RGB value of a colour, system colours resolved.
Color ResolveColor(Color colour);
