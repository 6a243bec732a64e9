#pragma once
// The unfinished game as the text of its file: what the game needs to go on exactly as it was.
//
//   klockownia-game 1
//   mode picture            picture or classic
//   level 4                 picture: the side 4..7; classic: the level 3..12
//   set 2                   picture: the set and its picture, both from 1
//   picture 5
//   from builtin            or: pack SIZE MTIME NAME, photo SIZE MTIME PATH
//   numbers 1               the tile-numbers aid
//   board 1 2 3 ... 0 15    the tiles cell by cell, 0 the gap: a check of the moves below
//   shuffle 15 14 10        the moves, each the cell whose tile slid into the gap
//   done 9 5
//   undone 6
//   time 4200               milliseconds played
//   hint 0
//   shortest 3              or -, while it is not known
//
// A name keeps every byte: a space, a control character, '%' and anything past ASCII are
// written %XX.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/SlidingBoard.h"
#include "gamedata/BoardPlay.h"

// Where the picture on the board came from, so that the same one is found again and one that
// has changed since is known.
struct PictureOrigin {
    enum class Kind { Builtin, Pack, Photo };
    Kind kind = Kind::Builtin;
    std::string name;  // the pack's file name, or the photo's absolute path
    std::uint64_t size = 0;
    std::int64_t mtimeNs = 0;
    friend bool operator==(const PictureOrigin&, const PictureOrigin&) = default;
};

// "builtin", or "pack SIZE MTIME NAME", "photo SIZE MTIME PATH": the "from" line's words.
std::string FormatPictureOrigin(const PictureOrigin& from);
std::optional<PictureOrigin> ParsePictureOrigin(std::string_view text);

struct SavedGame {
    enum class Mode { Picture, Classic };
    Mode mode = Mode::Picture;
    int level = 0;
    int set = 0;
    int picture = 0;
    PictureOrigin from;
    bool numbers = false;
    // The board as it stood, tile by tile from cell 1.
    std::vector<int> board;
    PlaySnapshot play;
    friend bool operator==(const SavedGame&, const SavedGame&) = default;
};

std::string FormatSavedGame(const SavedGame& game);

struct ParsedSave {
    enum class Status {
        Ok,
        Damaged,       // not a saved game: cut short, a line not understood, a number absurd
        OtherVersion,  // a version of the file this game does not read
    };
    Status status = Status::Damaged;
    SavedGame game;
};
// Checks every line and every number's range; whether the moves could have been played is the
// board's to say (ReplaySnapshot).
ParsedSave ParseSavedGame(std::string_view text);

// The board's tiles cell by cell, as SavedGame keeps them.
std::vector<int> BoardTiles(const SlidingBoard& board);
