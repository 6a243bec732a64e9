/*
 * Picks a recorded walk for a board and replays it as slides. A row gives a range of ids, one id
 * is drawn or passed in, and the table yields two texts for it: the step count under the id and
 * the cell numbers under the id plus 100. The replay then eats the cell numbers from the front,
 * one per step. A missing table entry reads as empty text, which is an error for the count but
 * simply moves nothing for the walk.
 */
#include "gamedata/ShuffleTable.h"

#include <array>
#include <charconv>
#include <string_view>

namespace {

struct RowDraw {
    int base;
    int spread;  // draws base + 0 .. base + spread - 1
};

// Classic3 draws from ids 40..43 and Classic4 from 30..38, the range it shares with Picture4. Hard
// has an entry only to complete the switch, as DrawShuffleId refuses that row first.
RowDraw DrawOf(ShuffleRow row) {
    switch (row) {
        case ShuffleRow::Classic3:
            return {40, 4};
        case ShuffleRow::Classic4:
        case ShuffleRow::Picture4:
            return {30, 9};
        case ShuffleRow::Classic5:
        case ShuffleRow::Picture5:
            return {20, 9};
        case ShuffleRow::Classic6:
        case ShuffleRow::Picture6:
            return {10, 9};
        case ShuffleRow::Classic7:
        case ShuffleRow::Picture7:
        case ShuffleRow::Hard:
            return {1, 8};
    }
    return {1, 8};
}

// The table is one text resource: "<id> <text>" a line, '#' starts a comment line.
std::string_view FindEntry(std::string_view table, int id) {
    // The first line with the id wins. Trailing blanks and a '\r' are cut, so tables with either
    // line ending read alike; lines that do not start with a number are skipped.
    while (!table.empty()) {
        std::size_t end = table.find('\n');
        std::string_view line = table.substr(0, end);
        table = end == std::string_view::npos ? std::string_view{} : table.substr(end + 1);
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
            line.remove_suffix(1);
        if (line.empty() || line.front() == '#') continue;
        int lineId = 0;
        auto [rest, ec] = std::from_chars(line.data(), line.data() + line.size(), lineId);
        if (ec != std::errc{} || lineId != id) continue;
        // The number is read to its last digit, so 101 does not match a line for 1012, and the
        // text begins right behind it.
        std::string_view text(rest, static_cast<std::size_t>(line.data() + line.size() - rest));
        while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
            text.remove_prefix(1);
        return text;
    }
    return {};
}

bool AllDigits(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

// Accepts one leading sign and then digits only: "+12" is 12 and "-5" is -5. Empty text, as from
// an absent id, and a number too big for int both end in the throw.
int ParseCount(const std::string& text, int id) {
    std::string_view digits = text;
    bool negative = false;
    if (!digits.empty() && (digits.front() == '-' || digits.front() == '+')) {
        negative = digits.front() == '-';
        digits.remove_prefix(1);
    }
    int value = 0;
    if (AllDigits(digits)) {
        auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        if (ec == std::errc{}) return negative ? -value : value;
    }
    throw ShuffleDataError("shuffle table: the step count of id " + std::to_string(id) +
                           " is not a number: \"" + text + "\"");
}

}  // namespace

std::optional<ShuffleRow> ClassicShuffleRow(int classicLevel) {
    switch (classicLevel) {
        case 3:
            return ShuffleRow::Classic3;
        case 4:
            return ShuffleRow::Classic4;
        case 5:
            return ShuffleRow::Classic5;
        case 6:
            return ShuffleRow::Classic6;
        case 7:
            return ShuffleRow::Classic7;
        case 8:
        case 9:
        case 10:
        case 11:
        case 12:
            return ShuffleRow::Hard;
        default:
            return std::nullopt;
    }
}

std::optional<ShuffleRow> PictureShuffleRow(int side) {
    switch (side) {
        case 4:
            return ShuffleRow::Picture4;
        case 5:
            return ShuffleRow::Picture5;
        case 6:
            return ShuffleRow::Picture6;
        case 7:
            return ShuffleRow::Picture7;
        default:
            return std::nullopt;
    }
}

int ShuffleSide(ShuffleRow row) {
    switch (row) {
        case ShuffleRow::Classic3:
            return 3;
        case ShuffleRow::Classic4:
        case ShuffleRow::Picture4:
            return 4;
        case ShuffleRow::Classic5:
        case ShuffleRow::Picture5:
            return 5;
        case ShuffleRow::Classic6:
        case ShuffleRow::Picture6:
            return 6;
        case ShuffleRow::Classic7:
        case ShuffleRow::Hard:
        case ShuffleRow::Picture7:
            return 7;
    }
    return 7;
}

int ShufflePause(ShuffleRow row) {
    return row == ShuffleRow::Classic7 || row == ShuffleRow::Hard ? 20 : 10;
}

std::string LoadShuffleText(const ResourceStore& store, int id) {
    auto blob = store.Find(ResourceType::StringTable, "SHUFFLE");
    if (!blob) return {};
    std::string_view table(reinterpret_cast<const char*>(blob->data()), blob->size());
    std::string_view text = FindEntry(table, id);
    // Copied into a string because the view points into the resource's bytes.
    return std::string(text.substr(0, kShuffleTextLimit));
}

// Consumes walk as it goes: "08151" gives 8, then 15, then 1 from the single digit left. The pair
// is already removed when a bad one throws.
std::optional<int> TakeCellNumber(std::string& walk) {
    if (walk.empty()) return std::nullopt;
    std::size_t n = walk.size() >= 2 ? 2 : 1;
    std::string pair = walk.substr(0, n);
    walk.erase(0, n);
    // Read as plain decimal: "08" is cell 8.
    if (!AllDigits(pair))
        throw ShuffleDataError("shuffle table: walk number \"" + pair + "\" is not a number");
    int value = pair[0] - '0';
    if (n == 2) value = value * 10 + (pair[1] - '0');
    return value;
}

int DrawShuffleId(RandomSource& random, ShuffleRow row) {
    if (row == ShuffleRow::Hard)
        throw std::invalid_argument("a hard level shuffles with its own fixed id, it draws none");
    RowDraw d = DrawOf(row);
    random.Randomize();
    int id = d.base + random.Random(d.spread);
    // Walk 111 leaves the empty cell off the corner: the picture board never uses it.
    if (row == ShuffleRow::Picture6 && id == 11) id = 12;
    return id;
}

// A fixedId other than 0 skips the draw and leaves random untouched. Hard needs one, since
// DrawShuffleId throws invalid_argument for that row.
ShuffleWalk LoadShuffleWalk(const ResourceStore& store, RandomSource& random, ShuffleRow row,
                            int fixedId) {
    ShuffleWalk walk;
    walk.id = fixedId != 0 ? fixedId : DrawShuffleId(random, row);
    walk.count = ParseCount(LoadShuffleText(store, walk.id), walk.id);
    // Count 12 goes with walk 112.
    walk.cells = LoadShuffleText(store, walk.id + 100);
    return walk;
}

// Takes the walk by value because the steps use up its cells; the caller's copy stays whole. The
// result can be below count, as a refused slide is not counted. Text cut at 250 characters holds
// 125 two-digit cells, and steps past those do nothing.
int ReplayWalk(SlidingBoard& board, ShuffleWalk walk) {
    int moves = 0;
    for (int step = 1; step <= walk.count; ++step)
        if (auto k = TakeCellNumber(walk.cells)) moves += board.Slide(*k) ? 1 : 0;
    return moves;
}
