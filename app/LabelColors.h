#pragma once
#include "images/Colors.h"

// The label colours that show a state.
inline constexpr Color kLabelWhite = RGB(255, 255, 255);
inline constexpr Color kLabelSilver = RGB(192, 192, 192);
inline constexpr Color kLabelGray = RGB(128, 128, 128);
