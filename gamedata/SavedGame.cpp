/*
 * Writes an unfinished game as lines of a key, a space and a value, and reads such text back
 * strictly. The first line carries the marker and version; names are escaped, so no value can
 * break a line. Reading gathers the other lines by key, takes those the mode calls for and refuses
 * what is missing, repeated, left over or out of range. The result starts as Damaged and turns Ok
 * only after the last check, so the status must be looked at before the game. A key added to the
 * writer must also be taken by the reader, or its line counts as left over.
 */
#include "gamedata/SavedGame.h"

#include <charconv>
#include <map>

namespace {

constexpr std::string_view kMagic = "klockownia-game";
// Any other number in the first line is reported as OtherVersion, before the lines below it are
// looked at.
constexpr int kVersion = 1;
// Far past any game a player plays, and still small enough to read in a moment.
constexpr std::size_t kMostShuffleMoves = 100000;
constexpr std::size_t kMostPlayerMoves = 500000;
// Ten years of 365 days, 315,360,000,000 ms. The LL on the first factor keeps the whole product in
// 64 bits; it would overflow a 32-bit int.
constexpr std::int64_t kMostMs = 10LL * 365 * 24 * 3600 * 1000;
constexpr int kMostSets = 100000;

// Byte by byte, so a multi-byte character becomes several %XX groups. "a b%" becomes "a%20b%25";
// escaping '%' itself is what lets Unescaped undo it without ambiguity.
std::string Escaped(std::string_view name) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : name) {
        // Where char is signed, a byte past 0x7F would be negative, and its shifted value would
        // index before kHex.
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= ' ' || byte >= 0x7F || c == '%') {
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 15];
        } else {
            out += c;
        }
    }
    return out;
}

// The inverse of Escaped, though it also takes lower-case hex digits and characters that needed no
// escape. A '%' without two hex digits after it fails the whole text.
std::optional<std::string> Unescaped(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '%') {
            out += c;
            continue;
        }
        unsigned value = 0;
        // Both digits must lie inside the text: "%41" passes with i = 0 and size 3, "%4" does not.
        if (i + 2 >= text.size()) return std::nullopt;
        const auto [end, error] =
            std::from_chars(text.data() + i + 1, text.data() + i + 3, value, 16);
        // The end check catches "%4G", where the conversion succeeds but stops after one digit.
        if (error != std::errc{} || end != text.data() + i + 3) return std::nullopt;
        out += static_cast<char>(value);
        // Steps over the two digits; the loop's own ++i steps over the '%'.
        i += 2;
    }
    return out;
}

// The whole text must be the number, within least..most inclusive. "12a", " 12" and "+12" are
// refused, since from_chars skips neither spaces nor a plus sign; "007" reads as 7.
template <typename Number>
std::optional<Number> NumberOf(std::string_view text, Number least, Number most) {
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size())
        return std::nullopt;
    if (value < least || value > most) return std::nullopt;
    return value;
}

// An empty list gives an empty value, so its line is the key and one space, which the reader
// accepts as an empty list.
std::string Cells(const std::vector<int>& cells) {
    std::string out;
    for (const int cell : cells) {
        if (!out.empty()) out += ' ';
        out += std::to_string(cell);
    }
    return out;
}

// Reads what Cells writes, with at most `most` entries. Empty text is an empty list, not a
// failure. A doubled or leading space leaves an empty word, which NumberOf refuses.
std::optional<std::vector<int>> CellsOf(std::string_view text, std::size_t most) {
    std::vector<int> cells;
    while (!text.empty()) {
        const std::size_t space = text.find(' ');
        // With no space left, substr(0, npos) takes the rest as the last number. Zero is in range
        // because a board's list holds it for the gap.
        const auto cell = NumberOf(text.substr(0, space), 0, SlidingBoard::kMaxCells);
        if (!cell || cells.size() >= most) return std::nullopt;
        cells.push_back(*cell);
        if (space == std::string_view::npos) break;
        text.remove_prefix(space + 1);
        if (text.empty()) return std::nullopt;  // a trailing space
    }
    return cells;
}

}  // namespace

// The name goes last and escaped. For Builtin the other fields are not written, so they come back
// as their defaults.
std::string FormatPictureOrigin(const PictureOrigin& from) {
    switch (from.kind) {
        case PictureOrigin::Kind::Builtin:
            break;
        case PictureOrigin::Kind::Pack:
        case PictureOrigin::Kind::Photo:
            return std::string(from.kind == PictureOrigin::Kind::Pack ? "pack " : "photo ") +
                   std::to_string(from.size) + ' ' + std::to_string(from.mtimeNs) + ' ' +
                   Escaped(from.name);
    }
    return "builtin";
}

std::optional<PictureOrigin> ParsePictureOrigin(std::string_view text) {
    PictureOrigin origin;
    if (text == "builtin") return origin;
    // KIND SIZE MTIME NAME
    std::string_view words[4];
    // Cuts off three words at the first three spaces; whatever remains is the name.
    for (int w = 0; w < 3; ++w) {
        const std::size_t space = text.find(' ');
        if (space == std::string_view::npos) return std::nullopt;
        words[w] = text.substr(0, space);
        text.remove_prefix(space + 1);
    }
    words[3] = text;
    if (words[0] == "pack")
        origin.kind = PictureOrigin::Kind::Pack;
    else if (words[0] == "photo")
        origin.kind = PictureOrigin::Kind::Photo;
    else
        return std::nullopt;
    const auto size = NumberOf<std::uint64_t>(words[1], 0, UINT64_MAX);
    const auto mtime = NumberOf<std::int64_t>(words[2], INT64_MIN, INT64_MAX);
    auto name = Unescaped(words[3]);
    // An empty name is refused, so a pack or photo origin that parses has one.
    if (!size || !mtime || !name || name->empty()) return std::nullopt;
    origin.size = *size;
    origin.mtimeNs = *mtime;
    origin.name = std::move(*name);
    return origin;
}

// Cells count from 1 and the vector from 0: the tile on cell 1 is tiles[0].
std::vector<int> BoardTiles(const SlidingBoard& board) {
    std::vector<int> tiles;
    for (int cell = 1; cell <= board.CellCount(); ++cell) tiles.push_back(board.TileAt(cell));
    return tiles;
}

std::string FormatSavedGame(const SavedGame& game) {
    std::string text = std::string(kMagic) + ' ' + std::to_string(kVersion) + '\n';
    const auto line = [&text](std::string_view key, const std::string& value) {
        text += key;
        text += ' ';
        text += value;
        text += '\n';
    };
    const bool picture = game.mode == SavedGame::Mode::Picture;
    line("mode", picture ? "picture" : "classic");
    line("level", std::to_string(game.level));
    // A classic game must not have these three lines: the reader does not take them in that mode
    // and would refuse them as left over.
    if (picture) {
        line("set", std::to_string(game.set));
        line("picture", std::to_string(game.picture));
        line("from", FormatPictureOrigin(game.from));
    }
    line("numbers", game.numbers ? "1" : "0");
    line("board", Cells(game.board));
    line("shuffle", Cells(game.play.shuffle));
    line("done", Cells(game.play.done));
    line("undone", Cells(game.play.undone));
    line("time", std::to_string(game.play.elapsedMs));
    line("hint", game.play.hintUsed ? "1" : "0");
    // The line is written even when the value is unknown, because the reader requires it.
    line("shortest", game.play.shortest ? std::to_string(*game.play.shortest) : "-");
    return text;
}

ParsedSave ParseSavedGame(std::string_view text) {
    ParsedSave out;
    using Status = ParsedSave::Status;
    const std::size_t first = text.find('\n');
    if (first == std::string_view::npos) return out;
    const std::string_view head = text.substr(0, first);
    // The space is part of the comparison, so a longer word that merely begins with the marker
    // fails. A match also guarantees that the substr below starts within the line.
    if (head.substr(0, kMagic.size() + 1) != std::string(kMagic) + ' ') return out;
    const auto version = NumberOf(head.substr(kMagic.size() + 1), 0, 1000000);
    if (!version) return out;
    if (*version != kVersion) {
        out.status = Status::OtherVersion;
        return out;
    }
    text.remove_prefix(first + 1);
    // Keys and values are views into the caller's text; what the game keeps is converted or copied
    // out of them. The order of the lines does not matter.
    std::map<std::string_view, std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        // The last line needs its newline too. Without this rule "shortest 13" cut to "shortest 1"
        // would pass as a valid number.
        if (end == std::string_view::npos) return out;  // cut short
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(end + 1);
        const std::size_t space = line.find(' ');
        if (space == std::string_view::npos) return out;
        if (!lines.emplace(line.substr(0, space), line.substr(space + 1)).second) return out;
    }
    // Removes the line it returns, so whatever is still in the map at the end is a key this mode
    // does not know.
    const auto take = [&lines](std::string_view key) -> std::optional<std::string_view> {
        const auto at = lines.find(key);
        if (at == lines.end()) return std::nullopt;
        const std::string_view value = at->second;
        lines.erase(at);
        return value;
    };
    SavedGame& game = out.game;
    const auto mode = take("mode");
    const auto level = take("level");
    if (!mode || !level) return out;
    if (*mode == "picture") {
        game.mode = SavedGame::Mode::Picture;
        const auto side = NumberOf(*level, 4, 7);
        const auto set = take("set");
        const auto picture = take("picture");
        const auto from = take("from");
        if (!side || !set || !picture || !from) return out;
        game.level = *side;
        const auto setNumber = NumberOf(*set, 1, kMostSets);
        const auto pictureNumber = NumberOf(*picture, 1, 6);
        if (!setNumber || !pictureNumber) return out;
        game.set = *setNumber;
        game.picture = *pictureNumber;
        auto origin = ParsePictureOrigin(*from);
        if (!origin) return out;
        game.from = std::move(*origin);
    } else if (*mode == "classic") {
        game.mode = SavedGame::Mode::Classic;
        const auto classicLevel = NumberOf(*level, 3, 12);
        if (!classicLevel) return out;
        game.level = *classicLevel;
    } else {
        return out;
    }
    const auto numbers = take("numbers");
    const auto board = take("board");
    const auto shuffle = take("shuffle");
    const auto done = take("done");
    const auto undone = take("undone");
    const auto time = take("time");
    const auto hint = take("hint");
    const auto shortest = take("shortest");
    if (!numbers || !board || !shuffle || !done || !undone || !time || !hint || !shortest ||
        !lines.empty())
        return out;
    const auto numbersOn = NumberOf(*numbers, 0, 1);
    const auto tiles = CellsOf(*board, SlidingBoard::kMaxCells);
    const auto shuffleCells = CellsOf(*shuffle, kMostShuffleMoves);
    const auto doneCells = CellsOf(*done, kMostPlayerMoves);
    const auto undoneCells = CellsOf(*undone, kMostPlayerMoves);
    const auto ms = NumberOf<std::int64_t>(*time, 0, kMostMs);
    const auto hintUsed = NumberOf(*hint, 0, 1);
    // -1 stands for "-", leaving nullopt to mean a bad number. The range starts at 0, so no number
    // in the text can be mistaken for it.
    const auto shortestMoves =
        *shortest == "-" ? std::optional<int>(-1) : NumberOf(*shortest, 0, 1000);
    if (!numbersOn || !tiles || !shuffleCells || !doneCells || !undoneCells || !ms || !hintUsed ||
        !shortestMoves)
        return out;
    game.numbers = *numbersOn == 1;
    game.board = *tiles;
    game.play.shuffle = *shuffleCells;
    game.play.done = *doneCells;
    game.play.undone = *undoneCells;
    game.play.elapsedMs = *ms;
    game.play.hintUsed = *hintUsed == 1;
    if (*shortestMoves >= 0) game.play.shortest = *shortestMoves;
    out.status = Status::Ok;
    return out;
}
