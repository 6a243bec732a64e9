#pragma once
// Shortest solutions of the 4x4 board: IDA* over three additive pattern tables, each position
// also looked up mirrored about the main diagonal, the larger sum taken. The five-tile tables
// unpack in some 15 ms and answer the first hint; the 6-6-3 ones (solver/PatternLayouts.h) take
// some 50 ms, and once they are there every search takes them: half the nodes.
#include <optional>
#include <stop_token>
#include <vector>

#include "board/SlidingBoard.h"

// Makes the tables unless they exist (SolveFourByFour does it on its first call); false when
// stop was requested before they were there.
bool PreparePatternTables(std::stop_token stop = {});

// Unpacks the 6-6-3 tables unless they are there (built, some seconds, when what the program
// carries does not match); false when stop was requested before they were there.
bool PrepareSixSixThreeTables(std::stop_token stop = {});

// A shortest solution of a 4x4 board no longer than maxLength cells; nullopt when none is that
// short or stop is requested. Fixed tiles stay put.
std::optional<std::vector<int>> SolveFourByFour(const SlidingBoard& board, int maxLength,
                                                std::stop_token stop);
