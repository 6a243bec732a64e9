#pragma once
#include <string>

#include "board/Rect.h"

// What the main window keeps for every mode: the folder the game started in, where the packs
// are looked for, and the frame drawn on the picture choice panel. Each mode's game keeps its
// own choices, and whether a game is in progress is its own play state. The application owns
// the single instance; every field is empty until the main window's start-up.
struct GameSettings {
    std::string StartDir;
    Rect ChoiceFrame{};
};
