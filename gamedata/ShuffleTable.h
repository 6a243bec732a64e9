#pragma once
// The recorded shuffle walks and their replay. Every new game, on either board, starts from the
// solved board and replays one walk of the empty cell; only the choice of the walk is random.
#include <optional>
#include <span>
#include <stdexcept>
#include <string>

#include "board/SharedConstants.h"
#include "board/SlidingBoard.h"
#include "gamedata/Platform.h"
#include "images/ResourceStore.h"

// Which board asks for a shuffle: decides the ids it may draw.
enum class ShuffleRow {
    Classic3,
    Classic4,
    Classic5,
    Classic6,
    Classic7,
    Hard,  // the hard 7x7 levels: always the level's fixed id
    Picture4,
    Picture5,
    Picture6,  // never id 11 (its walk does not end in the corner): a draw of 11 becomes 12
    Picture7,
};

// The row of a classic level 3..12 (8..12 are the hard levels); nullopt for anything else.
std::optional<ShuffleRow> ClassicShuffleRow(int classicLevel);
// The row of a picture board side 4..7; nullopt for anything else.
std::optional<ShuffleRow> PictureShuffleRow(int side);
// The board side a row's walks were recorded for.
int ShuffleSide(ShuffleRow row);
// The game's pause after each step: 20 ms on the classic 7x7 and hard boards, else 10 ms.
int ShufflePause(ShuffleRow row);

// Raised when the table holds a count or a walk number that is not a decimal number.
class ShuffleDataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The longest text the table hands out; the rest of a longer text is dropped.
inline constexpr std::size_t kShuffleTextLimit = 250;

// The text of an id (counts 1..49, walks 101..149), cut to 250 characters; empty if absent.
std::string LoadShuffleText(const ResourceStore& store, int id);

// Takes the next cell number from the front of walk: two digits, or the single one left.
// Empty walk: nullopt. A pair that is not decimal throws ShuffleDataError.
std::optional<int> TakeCellNumber(std::string& walk);

// Draws a count id for the row (Randomize first, then one Random draw). Not for Hard.
int DrawShuffleId(RandomSource& random, ShuffleRow row);

// The pause before a replay's first step, so the solved board is seen first.
inline constexpr int kShuffleFirstPauseMs = 200;

// A drawn walk: the steps to replay and the cell numbers to take them from.
struct ShuffleWalk {
    int id = 0;
    int count = 0;  // 0 or less replays nothing
    std::string cells;
};

// Chooses the count id (fixedId if not 0, else a draw for the row) and reads its count and walk.
// A malformed count throws ShuffleDataError.
ShuffleWalk LoadShuffleWalk(const ResourceStore& store, RandomSource& random, ShuffleRow row,
                            int fixedId);

// Replays a whole walk on board at once: count steps, each sliding the tile on the cell it
// names when it can. A step that finds the walk used up, or names a tile that cannot slide,
// moves nothing. Returns the moves made.
int ReplayWalk(SlidingBoard& board, ShuffleWalk walk);
