#include "results/GameHistory.h"

#include <charconv>
#include <cstdio>

#include "keep/KeptFile.h"

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kHeader = "klockownia-history 1";
// The longest line a game writes is under 70 bytes; its last games with room to spare.
constexpr std::size_t kLongestLine = 96;
constexpr std::size_t kTailBytes = kHistoryGames * kLongestLine;

std::optional<std::int64_t> Digits(std::string_view text, std::int64_t most) {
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

std::optional<std::time_t> LocalTime(std::string_view date, std::string_view time) {
    std::tm local{};
    char rest = 0;
    const std::string both = std::string(date) + ' ' + std::string(time);
    if (date.size() != 10 || time.size() != 8 ||
        std::sscanf(both.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &local.tm_year, &local.tm_mon,
                    &local.tm_mday, &local.tm_hour, &local.tm_min, &local.tm_sec, &rest) != 6)
        return std::nullopt;
    if (local.tm_mon < 1 || local.tm_mon > 12 || local.tm_mday < 1 || local.tm_mday > 31 ||
        local.tm_hour > 23 || local.tm_min > 59 || local.tm_sec > 60)
        return std::nullopt;
    local.tm_year -= 1900;
    local.tm_mon -= 1;
    local.tm_isdst = -1;
    const std::time_t when = std::mktime(&local);
    if (when == static_cast<std::time_t>(-1)) return std::nullopt;
    return when;
}

// Every game in text, junk skipped and counted; the header is no junk.
HistoryRead ParseHistory(std::string_view text) {
    HistoryRead out;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        // A line without its newline was cut short by a write that never ended.
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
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
    if (out.games.size() > kHistoryGames)
        out.games.erase(out.games.begin(),
                        out.games.end() - static_cast<std::ptrdiff_t>(kHistoryGames));
    return out;
}

}  // namespace

std::string FormatHistoryLine(const HistoryGame& game) {
    std::tm local{};
    localtime_r(&game.when, &local);
    char when[32];
    std::strftime(when, sizeof when, "%Y-%m-%d %H:%M:%S", &local);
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
        if ((space == std::string_view::npos) != (f == 6)) return std::nullopt;
        fields[f] = line.substr(0, space);
        line.remove_prefix(f == 6 ? line.size() : space + 1);
    }
    HistoryGame game;
    const auto when = LocalTime(fields[0], fields[1]);
    const auto level = LevelNamed(fields[2]);
    // A game takes at least one move; a day of play is far more than any game.
    const auto moves = Digits(fields[3], 10'000'000);
    const auto ms = Digits(fields[4], 10LL * 365 * 24 * 3600 * 1000);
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
    const FileText read = ReadKeptTail(place.real, kTailBytes);
    HistoryRead before;
    if (read.status == FileText::Status::Read) before = ParseHistory(read.text);
    // What is not a game is not ours to drop: the file goes aside whole, its games go on.
    if (read.status == FileText::Status::NotAFile || before.junkLines > 0) {
        fs::path aside;
        if (const std::error_code error = SetAside(place.real, std::time(nullptr), aside))
            return error;
    }
    std::string text(kHeader);
    text += '\n';
    const std::size_t from = before.games.size() >= kHistoryGames ? 1 : 0;
    for (std::size_t g = from; g < before.games.size(); ++g)
        text += FormatHistoryLine(before.games[g]) + '\n';
    text += FormatHistoryLine(game) + '\n';
    return ReplaceAtomically(place.real, text);
}
