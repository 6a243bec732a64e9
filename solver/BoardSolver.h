#pragma once
// Solutions for the hint: the cells to click, in order, that bring a board to its solved state.
// Safe to call from any thread; the tables it needs are made on first use (solver/SolverTables.h),
// and a stop requested meanwhile ends that too.
#include <cstddef>
#include <cstdint>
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

// 5x5 to 7x7: SolveBoard's solution shortened further, by beams up to widest positions wide
// and stretches re-solved with up to nodes nodes each pass. Never longer than SolveBoard's.
// Elsewhere SolveBoard's.
std::optional<BoardSolution> ImproveSolutionWithin(const SlidingBoard& board,
                                                   std::span<const int> known, std::stop_token stop,
                                                   int widest, std::size_t nodes);
// The same with the game's budget: some seconds on 7x7, for the worker while the player thinks.
std::optional<BoardSolution> ImproveSolution(const SlidingBoard& board,
                                             std::span<const int> known = {},
                                             std::stop_token stop = {});

// A shortest solution, where one can be proved: the score's shortest length, and on 5x5 the
// hint's once it is found. 3x3 and 4x4: as SolveBoard, and the 4x4's larger tables readied for
// the hints after it. 5x5: IDA* over the four 5x5 table sets (solver/PatternLayouts.h), which the
// first search takes from the cache folder or builds there (some 25 s on two threads; other
// searches meanwhile wait for that build rather than make their own); a search gives up after
// kShortestNodes nodes, some 15 seconds. nullopt on 6x6 and 7x7, once stop is requested, when the
// nodes are spent or no solution exists.
std::optional<BoardSolution> ShortestSolution(const SlidingBoard& board,
                                              std::span<const int> known = {},
                                              std::stop_token stop = {});

inline constexpr std::uint64_t kShortestNodes = 400'000'000;

// Where in the cache folder the 5x5 sets of FiveByFiveLayouts() are kept (the first two names
// as the two sets before them had, so what they left is written over).
inline constexpr const char* kFiveByFiveFiles[] = {
    "/pattern-tables-5x5", "/pattern-tables-5x5-second", "/pattern-tables-5x5-third",
    "/pattern-tables-5x5-fourth"};

// The 5x5 tables as ShortestSolution makes them; false once stop is requested before they are
// there. A build stopped midway keeps the groups it finished in the cache folder for the next.
bool PrepareFiveByFiveTables(std::stop_token stop = {});
