#pragma once
// Shortest solutions of the 4x4 board: IDA* over three additive five-tile pattern tables, each
// position also looked up mirrored about the main diagonal, the larger sum taken.
#include <optional>
#include <stop_token>
#include <vector>

#include "board/SlidingBoard.h"

// Makes the tables unless they exist (SolveFourByFour does it on its first call); false when
// stop was requested before they were there.
bool PreparePatternTables(std::stop_token stop = {});

// A shortest solution of a 4x4 board no longer than maxLength cells; nullopt when none is that
// short or stop is requested. Fixed tiles stay put.
std::optional<std::vector<int>> SolveFourByFour(const SlidingBoard& board, int maxLength,
                                                std::stop_token stop);
