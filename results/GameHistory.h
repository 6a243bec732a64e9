#pragma once
// Every finished game, kept beside the results in "history": one line a game, the oldest
// first, the last kHistoryGames of them.
//
//   klockownia-history 1
//   2026-12-14 18:03:11 picture-4 58 90000 44 0
//
// — the local date and time it was won, its level, moves, milliseconds played, the shortest
// length of its start (- when not known) and 1 when a hint was taken. It is written under the
// results' lock, whole and at once, and read from its tail: a file however large, or full of
// junk, costs no more than the last games' worth of reading.
#include <chrono>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "results/BestResults.h"
#include "results/ResultsStore.h"

inline constexpr std::size_t kHistoryGames = 10000;

struct HistoryGame {
    // When it was won, by the local wall clock: seconds from 1970-01-01 00:00 there
    // (LocalWallTime), so a line reads back the same whatever the time zone does meanwhile.
    std::time_t when = 0;
    ResultLevel level;
    std::int64_t moves = 0;
    std::int64_t ms = 0;
    std::optional<int> shortest;
    bool hintUsed = false;
    friend bool operator==(const HistoryGame&, const HistoryGame&) = default;
};

// The local wall clock's reading at t, as HistoryGame keeps it.
std::time_t LocalWallTime(std::time_t t);

std::string FormatHistoryLine(const HistoryGame& game);
std::optional<HistoryGame> ParseHistoryLine(std::string_view line);

struct HistoryRead {
    std::vector<HistoryGame> games;  // the oldest first
    std::size_t junkLines = 0;       // lines that were not a game, skipped
    std::error_code error;
};

// history beside the results file: the same folder, and the results' lock.
std::filesystem::path HistoryPathBeside(const std::filesystem::path& resultsFile);

class GameHistory {
public:
    // resultsFile: the results' file, whose lock the history shares; empty for no place.
    explicit GameHistory(std::filesystem::path resultsFile,
                         std::chrono::milliseconds patience = kLockPatience);

    // The last kHistoryGames games at most, read from the file's tail.
    HistoryRead Load() const;
    // Under the results' lock: the file read again, the game added and the last kHistoryGames
    // written back. Busy when another game held the lock all the patience long.
    std::error_code Append(const HistoryGame& game, std::stop_token stop = {}) const;

private:
    std::filesystem::path results_;
    std::chrono::milliseconds patience_;
};
