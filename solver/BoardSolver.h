#pragma once
// Solutions for the hint: the cells to click, in order, that bring a board to its solved state.
// Safe to call from any thread; the tables it needs are made on first use (solver/SolverTables.h),
// and a stop requested meanwhile ends that too.
#include <optional>
#include <span>
#include <stop_token>
#include <vector>

#include "board/SlidingBoard.h"

// Cells to click (Slide(cell) on each in turn), from the board to solved.
using BoardSolution = std::vector<int>;

// 3x3 and 4x4: a shortest solution. 5x5 to 7x7: a solution no longer than fallback, a known
// solution of the board (the shuffle's walk reversed and the player's moves undone), and far
// shorter in practice. Fixed tiles never move. Empty for a solved board; nullopt once stop is
// requested, or when no solution exists (a board the fallback does not solve, an unsolvable
// position).
std::optional<BoardSolution> SolveBoard(const SlidingBoard& board,
                                        std::span<const int> fallback = {},
                                        std::stop_token stop = {});
