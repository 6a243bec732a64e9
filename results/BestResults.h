#pragma once
// The player's best results, one record per level, and their text form. Plain values: the file
// and its lock are ResultsStore's.
#include <array>
#include <compare>
#include <cstdint>
#include <ctime>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// A level results are kept for: picture 4..7 (the side), classic 3..7 (the side) or hard 45..49
// (the level's id).
struct ResultLevel {
    enum class Kind : std::uint8_t { Picture, Classic, Hard };
    Kind kind = Kind::Picture;
    int number = 0;
    friend bool operator==(const ResultLevel&, const ResultLevel&) = default;
};

inline constexpr std::size_t kResultLevelCount = 14;

// Every level, in the file's order: picture 4..7, classic 3..7, hard 45..49.
std::span<const ResultLevel, kResultLevelCount> ResultLevels();
// The level's place in ResultLevels(); nullopt for a level that has no results.
std::optional<std::size_t> ResultLevelIndex(ResultLevel level);
// "picture-4", "classic-3", "hard-45": the level's name in the file.
std::string ResultLevelName(ResultLevel level);

struct CalendarDate {
    int year = 0;
    int month = 0;
    int day = 0;
    friend auto operator<=>(const CalendarDate&, const CalendarDate&) = default;
};

// The local date at time t.
CalendarDate LocalDate(std::time_t t);

// A game played to its end, as the counter saw it.
struct FinishedGame {
    ResultLevel level;
    std::int64_t moves = 0;
    std::int64_t ms = 0;
    bool hintUsed = false;
    CalendarDate date;
};

struct BestValue {
    std::int64_t value = 0;
    CalendarDate date;
    friend bool operator==(const BestValue&, const BestValue&) = default;
};

struct LevelResults {
    std::int64_t games = 0;  // every finished game, hints or not
    std::optional<BestValue> fewestMoves;
    std::optional<BestValue> shortestMs;
    friend bool operator==(const LevelResults&, const LevelResults&) = default;
};

// Which bests a game has just set (the first game of a level without a hint sets both).
struct NewBests {
    bool moves = false;
    bool time = false;
    friend bool operator==(const NewBests&, const NewBests&) = default;
};

struct ParsedResults;
struct ResultsVersion;

class BestResults {
public:
    // An empty record for a level that has no results.
    const LevelResults& Of(ResultLevel level) const;
    // Counts the game; only a game without a hint, and strictly better, becomes a best. A game
    // of a level that has no results changes nothing.
    NewBests Add(const FinishedGame& game);
    bool Empty() const { return *this == BestResults{}; }

    friend bool operator==(const BestResults&, const BestResults&) = default;

private:
    friend ParsedResults ParseResults(std::string_view text,
                                      std::span<const ResultsVersion> versions);
    std::array<LevelResults, kResultLevelCount> levels_{};
};

// The text form, version 1 (the one written today):
//
//   klockownia-results 1
//   <level> <games> <fewest moves> <its date> <shortest ms> <its date>
//   ...
//
// one line per level that has a finished game, in the order of ResultLevels(); every line ends
// with "\n". Fields are separated by one space; a best that does not exist yet (every game had a
// hint) is "-" with "-" for its date; dates are YYYY-MM-DD, local. E.g.
//
//   picture-4 12 58 2026-12-14 151200 2026-12-15
//   classic-3 2 - - - -
std::string FormatResults(const BestResults& results);

struct ParsedResults {
    enum class Status {
        Ok,
        Damaged,  // not this format: set it aside
        Newer,    // a later version of the program wrote it: leave it be
    };
    Status status = Status::Ok;
    BestResults results;
};

// How one version of the text form reads a level's line, split at its spaces: false when the
// line is not of that version.
struct ResultsVersion {
    int number = 0;
    bool (*readLine)(std::span<const std::string_view> fields, ResultLevel& level,
                     LevelResults& results) = nullptr;
};

// Every version this game reads, oldest first; it writes the last. A file of any of them is read,
// so that a player's results outlive a change of the format.
std::span<const ResultsVersion> ResultsVersions();

ParsedResults ParseResults(std::string_view text,
                           std::span<const ResultsVersion> versions = ResultsVersions());
