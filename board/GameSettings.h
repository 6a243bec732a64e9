#pragma once
#include <cstdint>
#include <string>

#include "board/Rect.h"

// The player's choices: mode, levels, picture, the packs found at start and the sets of the
// player's own photos. Whether a game is in
// progress is each mode's own play state, not a choice. The application owns the single
// instance; every field is zero, false or empty until the main window's start-up.
struct GameSettings {
    std::int32_t PictureSize = 0;    // picture board side, 4..7
    std::int32_t PictureSet = 0;     // 1..3 built in, 4.. packs, then photo sets
    std::int32_t PictureNumber = 0;  // 1..6
    std::int32_t ClassicLevel = 0;   // 3..12
    std::int32_t HardLevelId = 0;    // 45..49
    std::string StartDir;
    Rect ChoiceFrame{};
};
