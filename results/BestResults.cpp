/*
 * Holds one record per level from a fixed table and turns the whole set into text and back. A
 * level's position in kLevels is the shared key: it picks the slot in BestResults::levels_, the
 * order of the written lines and the flag that catches duplicates on reading. Finished games enter
 * through Add, FormatResults writes the levels that have games, and ParseResults picks a line
 * reader by the number in the header. Parsing is all or nothing: one bad line gives Damaged with
 * empty results.
 */
#include "results/BestResults.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <limits>
#include <vector>

namespace {

using Kind = ResultLevel::Kind;

constexpr std::array<ResultLevel, kResultLevelCount> kLevels{{
    {Kind::Picture, 4},
    {Kind::Picture, 5},
    {Kind::Picture, 6},
    {Kind::Picture, 7},
    {Kind::Classic, 3},
    {Kind::Classic, 4},
    {Kind::Classic, 5},
    {Kind::Classic, 6},
    {Kind::Classic, 7},
    {Kind::Hard, 45},
    {Kind::Hard, 46},
    {Kind::Hard, 47},
    {Kind::Hard, 48},
    {Kind::Hard, 49},
}};

constexpr std::string_view kMagic = "klockownia-results";

std::string DateText(const CalendarDate& d) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", d.year, d.month, d.day);
    return text;
}

void AppendBest(std::string& out, const std::optional<BestValue>& best) {
    if (best)
        out += ' ' + std::to_string(best->value) + ' ' + DateText(best->date);
    else
        out += " - -";
}

// The fields are views into the caller's text, which must outlive them. Two spaces in a row yield
// an empty field, which Count, Date and LevelNamed refuse.
std::vector<std::string_view> Split(std::string_view line) {
    std::vector<std::string_view> fields;
    for (std::size_t start = 0;;) {
        const std::size_t space = line.find(' ', start);
        fields.push_back(line.substr(start, space - start));
        if (space == std::string_view::npos) return fields;
        start = space + 1;
    }
}

// Digits only: no sign, no spaces, no leading zeros but "0" itself.
std::optional<std::int64_t> Count(std::string_view text) {
    if (text.empty() || (text.size() > 1 && text[0] == '0')) return std::nullopt;
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars accepts a minus sign, so -5 parses and falls to the last test; 12x fails on end,
    // and a number too large on error.
    if (error != std::errc{} || end != text.data() + text.size() || value < 0) return std::nullopt;
    return value;
}

std::optional<CalendarDate> Date(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    const auto part = [&](std::size_t at, std::size_t n) -> std::optional<int> {
        int value = 0;
        for (char c : text.substr(at, n)) {
            if (c < '0' || c > '9') return std::nullopt;
            value = value * 10 + (c - '0');
        }
        return value;
    };
    const auto y = part(0, 4), m = part(5, 2), d = part(8, 2);
    if (!y || !m || !d) return std::nullopt;
    using namespace std::chrono;
    // The calendar check refuses days a month lacks: 2026-02-29 fails, 2028-02-29 passes.
    if (!year_month_day(year(*y), month(static_cast<unsigned>(*m)), day(static_cast<unsigned>(*d)))
             .ok())
        return std::nullopt;
    return CalendarDate{*y, *m, *d};
}

// A best and its date, both "-" when there is none; false when malformed.
bool Best(std::string_view value, std::string_view date, std::optional<BestValue>& out) {
    // Leaves out as it was, so the caller must hand in an empty optional. A dash in one field
    // alone fails below in Count or Date.
    if (value == "-" && date == "-") return true;
    const auto v = Count(value);
    const auto d = Date(date);
    if (!v || !d) return false;
    out = BestValue{*v, *d};
    return true;
}

std::optional<ResultLevel> LevelNamed(std::string_view name) {
    for (const ResultLevel& level : kLevels)
        if (ResultLevelName(level) == name) return level;
    return std::nullopt;
}

bool ReadLineV1(std::span<const std::string_view> fields, ResultLevel& level,
                LevelResults& results) {
    if (fields.size() != 6) return false;
    const auto named = LevelNamed(fields[0]);
    const auto games = Count(fields[1]);
    if (!named || !games || *games == 0) return false;
    level = *named;
    // Clears both bests first, as Best does not touch them for a dash.
    results = {*games, std::nullopt, std::nullopt};
    return Best(fields[2], fields[3], results.fewestMoves) &&
           Best(fields[4], fields[5], results.shortestMs);
}

// A new version gets a row of its own here, and the older rows stay.
constexpr std::array<ResultsVersion, 1> kVersions{{{1, ReadLineV1}}};

}  // namespace

std::span<const ResultsVersion> ResultsVersions() {
    return kVersions;
}

std::span<const ResultLevel, kResultLevelCount> ResultLevels() {
    return kLevels;
}

std::optional<std::size_t> ResultLevelIndex(ResultLevel level) {
    for (std::size_t i = 0; i < kLevels.size(); ++i)
        if (kLevels[i] == level) return i;
    return std::nullopt;
}

std::string ResultLevelName(ResultLevel level) {
    switch (level.kind) {
        case Kind::Picture:
            return "picture-" + std::to_string(level.number);
        case Kind::Classic:
            return "classic-" + std::to_string(level.number);
        case Kind::Hard:
            return "hard-" + std::to_string(level.number);
    }
    return "?";
}

CalendarDate LocalDate(std::time_t t) {
    std::tm local{};
    localtime_r(&t, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

const LevelResults& BestResults::Of(ResultLevel level) const {
    // Static, because the caller gets a reference that has to outlive the call.
    static const LevelResults kNone{};
    const auto i = ResultLevelIndex(level);
    return i ? levels_[*i] : kNone;
}

NewBests BestResults::Add(const FinishedGame& game) {
    const auto i = ResultLevelIndex(game.level);
    if (!i) return {};
    LevelResults& level = levels_[*i];
    // A count at the largest the file holds stays there: one more would wrap negative.
    if (level.games < std::numeric_limits<std::int64_t>::max()) ++level.games;
    // The game is already counted here; a hint costs it the bests alone.
    if (game.hintUsed) return {};
    // A tie keeps the older best: the date says when it was first reached.
    const auto improve = [&](std::optional<BestValue>& best, std::int64_t value) {
        if (best && best->value <= value) return false;
        best = BestValue{value, game.date};
        return true;
    };
    // Both are tried independently: against 58 moves and 151200 ms, a game of 60 moves in 90000 ms
    // gives {false, true}.
    return {improve(level.fewestMoves, game.moves), improve(level.shortestMs, game.ms)};
}

std::string FormatResults(const BestResults& results) {
    // The number comes from the last row of kVersions but the layout is written out below, so a
    // new row needs a matching change here.
    std::string out = std::string(kMagic) + ' ' + std::to_string(kVersions.back().number) + '\n';
    for (const ResultLevel& level : kLevels) {
        const LevelResults& r = results.Of(level);
        // ReadLineV1 refuses a count of zero, so such a line would make the whole text Damaged.
        if (r.games == 0) continue;
        out += ResultLevelName(level) + ' ' + std::to_string(r.games);
        AppendBest(out, r.fewestMoves);
        AppendBest(out, r.shortestMs);
        out += '\n';
    }
    return out;
}

ParsedResults ParseResults(std::string_view text, std::span<const ResultsVersion> versions) {
    constexpr ParsedResults kDamaged{ParsedResults::Status::Damaged, {}};
    if (text.empty() || text.back() != '\n') return kDamaged;
    // Otherwise the split below would end with an empty line, which the line reader refuses.
    text.remove_suffix(1);
    std::vector<std::string_view> lines;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    const auto head = Split(lines[0]);
    if (head.size() != 2 || head[0] != kMagic) return kDamaged;
    // A version number too large for any count here is later than ours all the same.
    const bool digits = !head[1].empty() && head[1][0] != '0' &&
                        std::ranges::all_of(head[1], [](char c) { return c >= '0' && c <= '9'; });
    if (!digits) return kDamaged;
    const auto number = Count(head[1]);
    // The shape was checked above, so Count fails here on overflow alone. versions must be in
    // rising order, since its last number is taken as the newest.
    if (!number || versions.empty() || *number > versions.back().number)
        return {ParsedResults::Status::Newer, {}};
    const auto version = std::ranges::find(versions, *number, &ResultsVersion::number);
    if (version == versions.end()) return kDamaged;

    ParsedResults parsed;
    std::array<bool, kResultLevelCount> seen{};
    for (std::size_t n = 1; n < lines.size(); ++n) {
        ResultLevel level;
        LevelResults r;
        if (!version->readLine(Split(lines[n]), level, r)) return kDamaged;
        // The reader must return a level from the table, as ReadLineV1 does through LevelNamed;
        // for another the optional would be empty.
        const std::size_t i = *ResultLevelIndex(level);
        // Two lines for one level leave no way to tell which counts, so the text is refused.
        if (seen[i]) return kDamaged;
        seen[i] = true;
        parsed.results.levels_[i] = r;
    }
    return parsed;
}
