/*
 * Inline helpers without shared state: a time taken from Steady goes to MsSince, and collected
 * values go to Percentile or Mean.
 */
#pragma once
// What the solver benchmarks reckon their figures with: times, percentiles and means, and
// whether an answer solves its board.
#include <algorithm>
#include <chrono>
#include <numeric>
#include <vector>

#include "board/SlidingBoard.h"
#include "tests/solver/Positions.h"

namespace figures {

using Steady = std::chrono::steady_clock;

inline double MsSince(Steady::time_point start) {
    return std::chrono::duration<double, std::milli>(Steady::now() - start).count();
}

inline double Percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    // Rounds to the nearest rank, p running from 0 to 1: ten values at 0.5 give 0.5 * 9 + 0.5 = 5,
    // the sixth smallest. The sort works on the function's own copy.
    const auto at = static_cast<std::size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(at, values.size() - 1)];
}

inline double Mean(const std::vector<double>& values) {
    return values.empty() ? 0
                          : std::accumulate(values.begin(), values.end(), 0.0) /
                                static_cast<double>(values.size());
}

inline bool Solves(const SlidingBoard& board, const std::vector<int>& cells) {
    // No end board from Play counts as unsolved.
    const auto end = positions::Play(board, cells);
    return end && end->IsSolved();
}

}  // namespace figures
