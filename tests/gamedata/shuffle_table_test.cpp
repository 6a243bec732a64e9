/*
 * Holds the built-in shuffle table to known values: step counts, recorded walks and the positions
 * they lead to. An id from 1 to 49 finds its count as text, and id + 100 its walk, two digits a
 * step. Every walk is replayed on the bare Grid here, so its steps are judged apart from
 * SlidingBoard; four ids also go through LoadShuffleWalk and ReplayWalk on the real board. Draws
 * of an id run on a scripted random source, and small tables of the tests' own bring in cut,
 * absent and unreadable text.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "board/SharedConstants.h"
#include "gamedata/ShuffleTable.h"
#include "support/FakePlatform.h"
#include "support/OwnTable.h"

namespace {

// A bare board of side n: only which tile is where, moved by the replay's rules.
struct Grid {
    // One slot more than there are cells, so cells index from 1. The last cell keeps its initial 0
    // and is the empty one: on side 3, tiles 1 to 8 lie at home and cell 9 holds 0.
    explicit Grid(int side) : n(side), tiles(static_cast<std::size_t>(side * side) + 1) {
        for (int k = 1; k < n * n; ++k) tiles[static_cast<std::size_t>(k)] = k;
        empty = n * n;
    }
    bool Neighbours(int a, int b) const {
        // Rows and columns, as numbers in sequence need not touch: on side 3, cells 3 and 4 are
        // (0,2) and (1,0), three apart. A cell is no neighbour of itself, so the empty cell cannot
        // be moved.
        int ra = (a - 1) / n, ca = (a - 1) % n, rb = (b - 1) / n, cb = (b - 1) % n;
        return std::abs(ra - rb) + std::abs(ca - cb) == 1;
    }
    // The tile on cell k slides into the empty cell if they touch.
    bool Move(int k) {
        // The range comes first, since k indexes tiles below; a refused step leaves the grid as it
        // was.
        if (k < 1 || k > n * n || !Neighbours(k, empty)) return false;
        std::swap(tiles[static_cast<std::size_t>(k)], tiles[static_cast<std::size_t>(empty)]);
        empty = k;
        return true;
    }
    int TilesOff() const {
        int off = 0;
        // The corner is left out; the empty cell counts as off anywhere else. One step from solved
        // on side 3, cell 6 holds 0 and the result is 1.
        for (int k = 1; k < n * n; ++k) off += tiles[static_cast<std::size_t>(k)] != k;
        return off;
    }
    // Row by row, 0 for the empty cell.
    std::vector<int> Rows() const { return {tiles.begin() + 1, tiles.end()}; }

    int n;
    std::vector<int> tiles;
    int empty;
};

const ResourceStore& Table() {
    return ResourceStore::Builtin();
}

}  // namespace

TEST(ShuffleTable, CountsAndRecordedWalksAreTheGamesOwn) {
    const int counts[50] = {0,  86, 102, 96, 112, 104, 108, 104, 104, 104, 62, 53, 82,
                            68, 90, 88,  64, 68,  60,  82,  60,  48,  44,  64, 56, 76,
                            84, 56, 44,  72, 42,  42,  40,  40,  34,  60,  42, 34, 46,
                            28, 16, 22,  22, 22,  24,  114, 118, 102, 104, 110};
    for (int id = 1; id <= 49; ++id)
        EXPECT_EQ(LoadShuffleText(Table(), id), std::to_string(counts[id])) << "id " << id;

    // Keys are walk ids, the count's id plus 100: 140 has 32 digits, the 16 steps counted under
    // 40.
    const std::map<int, std::string> recorded = {
        {111,
         "353428272120141307080203091016172324302935363024181206051110161521202625313226273334"
         "2216100405111218243036"},
        {130,
         "151112080706050102061014130910141516120804030711151410060201050607081211100913141516"},
        {140, "06030205080704010205080704050609"},
        {141, "08070405060302010405080906050807040102050609"},
        {142, "08050401020506030205080906050807040502030609"},
        {143, "0807040506090805020104070805060302050809"},
        {144, "080704010203060908050201040506090807040102050609"},
    };
    for (const auto& [id, walk] : recorded) EXPECT_EQ(LoadShuffleText(Table(), id), walk) << id;
}

// Every walk replayed from the solved board of its side: length, legal steps, back in the
// corner, really shuffled, and the hard levels' fixed tiles never named.
TEST(ShuffleTable, EveryWalkIsAFairShuffle) {
    for (int id = 1; id <= 49; ++id) {
        SCOPED_TRACE("id " + std::to_string(id));
        const int n = ShuffleIdSide(id);
        const int count = std::stoi(LoadShuffleText(Table(), id));
        // A copy, as TakeCellNumber eats it from the front; its length has to be checked before
        // that.
        std::string walk = LoadShuffleText(Table(), id + 100);
        ASSERT_EQ(walk.size() % 2, 0u);
        ASSERT_LE(walk.size(), 250u);
        if (id == 43) {
            EXPECT_EQ(walk.size(), 40u);  // two numbers short of its count
        } else {
            EXPECT_EQ(static_cast<int>(walk.size()) / 2, count);
        }

        Grid grid(n);
        const auto fixed = HardLevelFixedCells(id);
        int refused = 0;
        // Tests whether there is a number, not its value: a cell 0 would go on to Move and be
        // refused.
        while (auto k = TakeCellNumber(walk)) {
            EXPECT_TRUE(std::find(fixed.begin(), fixed.end(), *k) == fixed.end()) << *k;
            if (!grid.Move(*k)) ++refused;
        }
        if (id == 11) {
            EXPECT_EQ(refused, 11);  // step 43 and the ten after it
            EXPECT_EQ(grid.empty, 34);
        } else {
            EXPECT_EQ(refused, 0);
            EXPECT_EQ(grid.empty, n * n);
        }
        // Id 40 sits right on the bound: it ends as 5 8 2 7 3 6 1 4, with only tile 6 at home.
        EXPECT_GE(grid.TilesOff(), 7);
    }
}

TEST(ShuffleTable, HardLevelsFixTheirTiles) {
    // Both calls must give views of the same storage, or the two iterators would not belong
    // together. On side 7, cell 25 is the middle and the others its four neighbours.
    EXPECT_EQ(std::vector<int>(HardLevelFixedCells(46).begin(), HardLevelFixedCells(46).end()),
              (std::vector<int>{18, 24, 25, 26, 32}));
    EXPECT_EQ(HardLevelFixedCells(48).size(), 6u);
    EXPECT_TRUE(HardLevelFixedCells(44).empty());
    EXPECT_TRUE(HardLevelFixedCells(0).empty());
}

// A walk replayed on the game's board, against the positions the game is known for.
TEST(ReplayWalk, ReachesTheKnownPositions) {
    struct Case {
        int id;
        int side;
        std::vector<int> rows;  // 0 is the empty cell
        // Steps really made, not the table's count: id 43 is counted 22 and makes 20, id 11 is
        // counted 53 and makes 42.
        int moves;
    };
    const Case cases[] = {
        {40, 3, {5, 8, 2, 7, 3, 6, 1, 4, 0}, 16},
        {43, 3, {5, 8, 1, 4, 2, 3, 6, 7, 0}, 20},
        {30, 4, {1, 2, 6, 3, 5, 12, 4, 7, 9, 14, 10, 15, 13, 11, 8, 0}, 42},
        {11,
         6,
         {1,  3,  9,  4,  11, 5,  8,  2,  10, 17, 16, 6,  7,  13, 20, 15, 23, 12,
          19, 26, 14, 22, 24, 18, 31, 21, 33, 27, 34, 30, 32, 25, 28, 0,  35, 29},
         42},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("id " + std::to_string(c.id));
        FakePlatform fake;
        // Hard needs its id given, as DrawShuffleId throws for that row.
        const ShuffleWalk walk = LoadShuffleWalk(Table(), fake.random, ShuffleRow::Hard, c.id);
        EXPECT_TRUE(fake.log.Only("random").empty());  // a fixed id draws nothing
        SlidingBoard board(c.side);
        EXPECT_EQ(ReplayWalk(board, walk), c.moves);
        std::vector<int> rows;
        for (int k = 1; k <= c.side * c.side; ++k) rows.push_back(board.TileAt(k));
        EXPECT_EQ(rows, c.rows);
    }
}

TEST(ShuffleBoard, DrawsFromTheRowsIds) {
    struct Case {
        ShuffleRow row;
        int spread;
        int first;
        int last;
    };
    const Case cases[] = {
        {ShuffleRow::Classic3, 4, 40, 43}, {ShuffleRow::Classic4, 9, 30, 38},
        {ShuffleRow::Classic5, 9, 20, 28}, {ShuffleRow::Classic6, 9, 10, 18},
        {ShuffleRow::Classic7, 8, 1, 8},   {ShuffleRow::Picture4, 9, 30, 38},
        {ShuffleRow::Picture5, 9, 20, 28}, {ShuffleRow::Picture6, 9, 10, 18},
        {ShuffleRow::Picture7, 8, 1, 8},
    };
    for (const auto& c : cases) {
        FakePlatform fake;
        // Lowest and highest draw: for Classic6, 10 + 0 and 10 + 8 give ids 10 and 18.
        fake.random.script = {0, c.spread - 1};
        EXPECT_EQ(DrawShuffleId(fake.random, c.row), c.first);
        EXPECT_EQ(DrawShuffleId(fake.random, c.row), c.last);
        EXPECT_EQ(fake.log.events[1], "random:" + std::to_string(c.spread));
    }
    FakePlatform fake;
    EXPECT_THROW(DrawShuffleId(fake.random, ShuffleRow::Hard), std::invalid_argument);
}

// The picture 6x6 board never draws 11 (its walk ends off the corner); 12 takes its chance.
TEST(ShuffleBoard, Picture6x6NeverDraws11) {
    std::map<int, int> picture, classic;
    FakePlatform fake;
    for (int r = 0; r < 9; ++r) {
        // Each of the nine draws once, the same for both rows, so the tallies are the exact odds.
        // next goes back to 0 so that both calls read this round's script.
        fake.random.script = {r, r};
        fake.random.next = 0;
        ++picture[DrawShuffleId(fake.random, ShuffleRow::Picture6)];
        ++classic[DrawShuffleId(fake.random, ShuffleRow::Classic6)];
    }
    EXPECT_EQ(picture,
              (std::map<int, int>{
                  {10, 1}, {12, 2}, {13, 1}, {14, 1}, {15, 1}, {16, 1}, {17, 1}, {18, 1}}));
    EXPECT_EQ(classic.count(11), 1u);
}

TEST(ShuffleBoard, RowsPausesAndSides) {
    EXPECT_EQ(ClassicShuffleRow(3), ShuffleRow::Classic3);
    EXPECT_EQ(ClassicShuffleRow(7), ShuffleRow::Classic7);
    EXPECT_EQ(ClassicShuffleRow(8), ShuffleRow::Hard);
    EXPECT_EQ(ClassicShuffleRow(12), ShuffleRow::Hard);
    EXPECT_FALSE(ClassicShuffleRow(13));
    EXPECT_EQ(PictureShuffleRow(6), ShuffleRow::Picture6);
    EXPECT_FALSE(PictureShuffleRow(3));
    // The pause goes by row: Classic7 and Picture7 draw the same ids 1 to 8, yet pause 20 and 10.
    EXPECT_EQ(ShufflePause(ShuffleRow::Classic7), 20);
    EXPECT_EQ(ShufflePause(ShuffleRow::Hard), 20);
    EXPECT_EQ(ShufflePause(ShuffleRow::Picture7), 10);
    EXPECT_EQ(ShufflePause(ShuffleRow::Classic6), 10);
    EXPECT_EQ(ShuffleSide(ShuffleRow::Hard), 7);
    EXPECT_EQ(ShuffleSide(ShuffleRow::Classic3), 3);
}

TEST(TakeCellNumber, TakesPairsThenTheLoneDigit) {
    // The argument shrinks by what is taken: 0807 gives 8 and leaves 07, then gives 7 and leaves
    // nothing.
    std::string walk = "0807";
    EXPECT_EQ(TakeCellNumber(walk), 8);  // never octal
    EXPECT_EQ(TakeCellNumber(walk), 7);
    EXPECT_EQ(TakeCellNumber(walk), std::nullopt);

    std::string odd = "3407";
    odd += "5";
    EXPECT_EQ(TakeCellNumber(odd), 34);
    EXPECT_EQ(TakeCellNumber(odd), 7);
    EXPECT_EQ(TakeCellNumber(odd), 5);
    EXPECT_EQ(odd, "");

    std::string bad = "1x";
    // The pair is refused whole; its 1 is not taken as a lone digit.
    EXPECT_THROW(TakeCellNumber(bad), ShuffleDataError);
}

TEST(ShuffleTableText, LongTextsAreCutTo250) {
    std::string walk;
    for (int i = 0; i < 130; ++i) walk += "01";
    // 130 pairs are 260 characters, ten over the limit. The comment, the blank line and the
    // carriage return must not reach the texts.
    OwnTable own("# a comment line\n\n1 130\r\n101 " + walk + "\n");
    const ResourceStore store = own.Store();
    EXPECT_EQ(LoadShuffleText(store, 101).size(), 250u);
    EXPECT_EQ(LoadShuffleText(store, 1), "130");
    EXPECT_EQ(LoadShuffleText(store, 2), "");

    FakePlatform fake;
    const ShuffleWalk drawn = LoadShuffleWalk(store, fake.random, ShuffleRow::Classic7, 1);
    EXPECT_EQ(drawn.count, 130);
    EXPECT_EQ(drawn.cells.size(), 250u);  // 125 numbers for 130 steps
}

TEST(ShuffleTableText, CountsAndPairsThatAreNotNumbers) {
    struct Case {
        std::string table;
        bool throws;
        int moves;
    };
    // Replayed on the 3x3 board, where cell 6 is next to the empty corner.
    const Case cases[] = {
        {"1 8x\n101 0609\n", true, 0}, {"101 0609\n", true, 0},  // no count at all
        {"1 0\n101 0609\n", false, 0}, {"1 -3\n101 0609\n", false, 0},
        {"1 2\n101 06a9\n", true, 1},  // the bad pair stops the replay where it stands
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        OwnTable own(c.table);
        const ResourceStore store = own.Store();
        FakePlatform fake;
        SlidingBoard board(3);
        try {
            ReplayWalk(board, LoadShuffleWalk(store, fake.random, ShuffleRow::Classic7, 1));
            EXPECT_FALSE(c.throws) << "no error";
        } catch (const ShuffleDataError& e) {
            EXPECT_TRUE(c.throws);
            EXPECT_NE(std::string(e.what()).find("not a number"), std::string::npos);
        }
        // For 06a9 the gap goes from 9 to 6, then a9 throws and it stays there; a count of 0 or
        // below makes no step and leaves it on 9.
        EXPECT_EQ(board.Gap(), c.moves == 1 ? 6 : 9);
    }
}
