/*
 * Keeps a log of finished games, one text line each, in a file beside the results. Load reads and
 * parses the file's tail without a lock and changes nothing. Append takes the lock of the results
 * file, reads the tail again, leaves out the oldest game when the log is full and replaces the
 * whole file. ParseHistory skips bad lines and counts them, and Append sets the old file aside
 * when that count is not zero. Times are wall-clock seconds from LocalWallTime, so the line format
 * needs no time zone.
 */
#include "results/GameHistory.h"

#include <charconv>

#include "keep/KeptFile.h"

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kHeader = "klockownia-history 1";
// The longest line a game writes is under 70 bytes; its last games with room to spare.
constexpr std::size_t kLongestLine = 96;
// 10000 * 96 = 960000 bytes. Append writes back only what this tail held, so a bound too small for
// a full file would lose the oldest games.
constexpr std::size_t kTailBytes = kHistoryGames * kLongestLine;

std::optional<std::int64_t> Digits(std::string_view text, std::int64_t most) {
    // Any eighteen digits fit in 64 bits.
    if (text.empty() || text.size() > 18 || (text.size() > 1 && text[0] == '0'))
        return std::nullopt;
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || value < 0 || value > most)
        return std::nullopt;
    return value;
}

std::optional<ResultLevel> LevelNamed(std::string_view name) {
    for (const ResultLevel level : ResultLevels())
        if (ResultLevelName(level) == name) return level;
    return std::nullopt;
}

// Days from 1970-01-01 to a date of the proleptic Gregorian calendar.
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, which puts a leap day last; January and February belong to the
    // year before.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // A 400-year era has 146097 days. For 1970-01-01, y is 1969, era 4, yoe 369, doy 306 and doe
    // 135080, and 4 * 146097 + 135080 - 719468 = 0.
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

// "YYYY-MM-DD" "HH:MM:SS" as the seconds of a wall clock from 1970: no time zone is looked up.
std::optional<std::time_t> WallTime(std::string_view date, std::string_view time) {
    if (date.size() != 10 || time.size() != 8 || date[4] != '-' || date[7] != '-' ||
        time[2] != ':' || time[5] != ':')
        return std::nullopt;
    const auto part = [](std::string_view text, std::size_t at, std::size_t n) {
        // Digits refuses leading zeros, so one is taken off first: 08 is read as 8 and 00 as 0.
        return Digits(text.substr(at, n).front() == '0' && n > 1 ? text.substr(at + 1, n - 1)
                                                                 : text.substr(at, n),
                      9999);
    };
    const auto year = part(date, 0, 4), month = part(date, 5, 2), day = part(date, 8, 2);
    const auto hour = part(time, 0, 2), minute = part(time, 3, 2), second = part(time, 6, 2);
    if (!year || !month || !day || !hour || !minute || !second || *year < 1970 || *month < 1 ||
        *month > 12 || *day < 1 || *day > 31 || *hour > 23 || *minute > 59 || *second > 59)
        return std::nullopt;
    return static_cast<std::time_t>(
        DaysFromCivil(*year, static_cast<unsigned>(*month), static_cast<unsigned>(*day)) * 86400 +
        *hour * 3600 + *minute * 60 + *second);
}

// Every game in text, junk skipped and counted; the header is no junk.
HistoryRead ParseHistory(std::string_view text) {
    HistoryRead out;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        // A line without its newline was cut short by a write that never ended.
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        // Tested before the missing newline, so a header cut off right at its end is not junk
        // either.
        if (line == kHeader) continue;
        if (end == std::string_view::npos) {
            ++out.junkLines;
            break;
        }
        if (auto game = ParseHistoryLine(line))
            out.games.push_back(*game);
        else
            ++out.junkLines;
    }
    // Lines shorter than kLongestLine let the tail hold more games than wanted; the oldest go.
    if (out.games.size() > kHistoryGames)
        out.games.erase(out.games.begin(),
                        out.games.end() - static_cast<std::ptrdiff_t>(kHistoryGames));
    return out;
}

}  // namespace

std::time_t LocalWallTime(std::time_t t) {
    std::tm local{};
    localtime_r(&t, &local);
    // tm_gmtoff is the seconds east of UTC: a clock one hour ahead adds 3600.
    return t + local.tm_gmtoff;
}

std::string FormatHistoryLine(const HistoryGame& game) {
    std::tm wall{};
    // when already includes the local offset, so gmtime_r gives the local clock; localtime_r would
    // add the offset twice.
    gmtime_r(&game.when, &wall);
    char when[32];
    std::strftime(when, sizeof when, "%Y-%m-%d %H:%M:%S", &wall);
    return std::string(when) + ' ' + ResultLevelName(game.level) + ' ' +
           std::to_string(game.moves) + ' ' + std::to_string(game.ms) + ' ' +
           (game.shortest ? std::to_string(*game.shortest) : "-") + ' ' +
           (game.hintUsed ? '1' : '0');
}

std::optional<HistoryGame> ParseHistoryLine(std::string_view line) {
    if (line.size() > kLongestLine) return std::nullopt;
    std::string_view fields[7];
    for (int f = 0; f < 7; ++f) {
        const std::size_t space = line.find(' ');
        // Demands exactly seven fields: a space must follow each of the first six and none may
        // stand in the last.
        if ((space == std::string_view::npos) != (f == 6)) return std::nullopt;
        fields[f] = line.substr(0, space);
        line.remove_prefix(f == 6 ? line.size() : space + 1);
    }
    HistoryGame game;
    const auto when = WallTime(fields[0], fields[1]);
    const auto level = LevelNamed(fields[2]);
    // A game takes at least one move; a day of play is far more than any game.
    const auto moves = Digits(fields[3], 10'000'000);
    const auto ms = Digits(fields[4], 10LL * 365 * 24 * 3600 * 1000);
    // A dash becomes -1, which leaves nullopt to mean malformed; game.shortest then stays empty.
    const auto shortest =
        fields[5] == "-" ? std::optional<std::int64_t>(-1) : Digits(fields[5], 10'000);
    if (!when || !level || !moves || *moves == 0 || !ms || !shortest ||
        (fields[6] != "0" && fields[6] != "1"))
        return std::nullopt;
    game.when = *when;
    game.level = *level;
    game.moves = *moves;
    game.ms = *ms;
    if (*shortest >= 0) game.shortest = static_cast<int>(*shortest);
    game.hintUsed = fields[6] == "1";
    return game;
}

fs::path HistoryPathBeside(const fs::path& resultsFile) {
    // For a bare file name the parent is empty and the path is plain history, in the working
    // directory.
    return resultsFile.parent_path() / "history";
}

GameHistory::GameHistory(fs::path resultsFile, std::chrono::milliseconds patience)
    : results_(std::move(resultsFile)), patience_(patience) {}

HistoryRead GameHistory::Load() const {
    HistoryRead out;
    if (results_.empty()) return out;
    const KeptPlace place = FindKeptPlace(HistoryPathBeside(results_));
    if (place.notAFile) return out;
    const FileText read = ReadKeptTail(place.real, kTailBytes);
    if (read.status == FileText::Status::Unreadable)
        out.error = std::make_error_code(std::errc::io_error);
    if (read.status != FileText::Status::Read) return out;
    return ParseHistory(read.text);
}

std::error_code GameHistory::Append(const HistoryGame& game, std::stop_token stop) const {
    if (results_.empty()) return {};
    const KeptPlace results = FindKeptPlace(results_);
    const KeptPlace place = FindKeptPlace(HistoryPathBeside(results_));
    if (place.notAFile) return std::make_error_code(std::errc::not_supported);
    if (!place.linked) {
        if (const std::error_code error = MakeKeptFolders(place.real.parent_path())) return error;
    }
    FileLock lock;
    if (const std::error_code error = lock.Take(results.real, stop, patience_)) return error;
    // Read after the lock is had: a game added by another process while this one waited would
    // otherwise be overwritten.
    const FileText read = ReadKeptTail(place.real, kTailBytes);
    HistoryRead before;
    if (read.status == FileText::Status::Read) before = ParseHistory(read.text);
    // What is not a game is not ours to drop: the file goes aside whole, its games go on.
    if (read.status == FileText::Status::NotAFile || before.junkLines > 0) {
        fs::path aside;
        // A failure here returns before anything is written, so the old file is not replaced.
        if (const std::error_code error = SetAside(place.real, std::time(nullptr), aside))
            return error;
    }
    std::string text(kHeader);
    text += '\n';
    // ParseHistory hands over at most kHistoryGames, so dropping one is enough: of 10000 read,
    // 9999 are kept, and the new one makes 10000.
    const std::size_t from = before.games.size() >= kHistoryGames ? 1 : 0;
    for (std::size_t g = from; g < before.games.size(); ++g)
        text += FormatHistoryLine(before.games[g]) + '\n';
    text += FormatHistoryLine(game) + '\n';
    return ReplaceAtomically(place.real, text);
}
