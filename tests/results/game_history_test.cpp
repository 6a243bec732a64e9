/*
 * Checks the history, a text file of finished games kept beside the results. Append stores a game
 * as one line in the form FormatHistoryLine gives; Load turns lines back into games, oldest first,
 * and counts those it cannot read. The file tests share a fixture that gives GameHistory the
 * results' path, since the history takes the results' lock.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "keep/KeptFile.h"
#include "results/GameHistory.h"
#include "tests/images/PakSamples.h"
#include "tests/support/FolderFiles.h"

namespace fs = std::filesystem;

namespace {

constexpr ResultLevel kPicture4{ResultLevel::Kind::Picture, 4};
constexpr ResultLevel kHard45{ResultLevel::Kind::Hard, 45};

// Time and duration follow from the moves, so the moves are enough to tell games apart: Game(58)
// took 58000 ms.
HistoryGame Game(int moves, std::optional<int> shortest = std::nullopt, bool hint = false,
                 ResultLevel level = kPicture4) {
    return {1797000000 + moves, level, moves, 1000LL * moves, shortest, hint};
}

using files::Names;
using files::Text;

struct GameHistoryTest : files::KeptFileTest {
    GameHistoryTest() : KeptFileTest("share", "history") {}
    // Members are built in this order: history needs results, which needs the base's folder.
    fs::path results = folder / "results";
    GameHistory history{results};
};

}  // namespace

TEST(HistoryLine, ReadsBackAsWritten) {
    // No shortest and a shortest of 0 are different and must stay so.
    for (const HistoryGame& game :
         {Game(58, 44), Game(3, std::nullopt, true, kHard45), Game(1, 0, false)}) {
        const std::string line = FormatHistoryLine(game);
        EXPECT_EQ(ParseHistoryLine(line), game) << line;
    }
    // Skips the date and time, 10 + 1 + 8 characters.
    EXPECT_EQ(FormatHistoryLine(Game(58, 44)).substr(19), " picture-4 58 58000 44 0");
    // Among the reasons for refusal are month 13, missing seconds, fewer than one move, a hint
    // flag of 2 and a leading zero.
    for (const char* junk :
         {"", "2026-12-14 18:03:11 picture-4 58 90000 44", "2026-12-14 18:03:11 picture-9 58 9 4 0",
          "2026-13-14 18:03:11 picture-4 58 90000 44 0", "2026-12-14 18:03 picture-4 58 9 4 0",
          "2026-12-14 18:03:11 picture-4 0 90000 44 0", "2026-12-14 18:03:11 picture-4 -5 9 44 0",
          "2026-12-14 18:03:11 picture-4 58 90000 44 2",
          "2026-12-14 18:03:11 picture-4 58 90000 44 0 extra",
          "2026-12-14 18:03:11 picture-4 058 90000 44 0"}) {
        SCOPED_TRACE(junk);
        EXPECT_EQ(ParseHistoryLine(junk), std::nullopt);
    }
}

TEST_F(GameHistoryTest, EveryGameIsAddedBesideTheResultsUnderTheirLock) {
    EXPECT_TRUE(history.Load().games.empty());
    EXPECT_FALSE(fs::exists(folder));
    // Append returns an error, which is false when the game was written.
    ASSERT_FALSE(history.Append(Game(58, 44)));
    ASSERT_FALSE(history.Append(Game(40, std::nullopt, true)));
    // A new object has nothing in memory, so these games come from the file.
    const HistoryRead read = GameHistory(results).Load();
    EXPECT_EQ(read.games, (std::vector<HistoryGame>{Game(58, 44), Game(40, std::nullopt, true)}));
    EXPECT_EQ(read.junkLines, 0u);
    EXPECT_EQ(Text(file).substr(0, 21), "klockownia-history 1\n");
    EXPECT_EQ(Names(folder), (std::set<std::string>{"history", "results.lock"}));

    // Another game holds the results' lock: the history waits for it, no longer than its
    // patience.
    FileLock held;
    ASSERT_FALSE(held.Take(results, {}, std::chrono::milliseconds(0)));
    const GameHistory hurried(results, std::chrono::milliseconds(30));
    EXPECT_EQ(hurried.Append(Game(7)), std::errc::resource_unavailable_try_again);
    // Reading does not need the lock, and the refused game left no line.
    EXPECT_EQ(hurried.Load().games.size(), 2u);
}

TEST_F(GameHistoryTest, KeepsTheLastTenThousandGames) {
    fs::create_directories(folder);
    {
        // The inner scope closes the stream, so its last lines are written out before Append reads
        // the file.
        std::ofstream out(file);
        out << "klockownia-history 1\n";
        for (int g = 1; g <= static_cast<int>(kHistoryGames); ++g)
            out << FormatHistoryLine(Game(g)) << '\n';
    }
    ASSERT_FALSE(history.Append(Game(20000)));
    const HistoryRead read = history.Load();
    ASSERT_EQ(read.games.size(), kHistoryGames);
    // Game(1) made room for the new one.
    EXPECT_EQ(read.games.front(), Game(2));
    EXPECT_EQ(read.games.back(), Game(20000));
}

// Junk among the games, a line cut short, or a file far larger than any history: the games
// at its end are read, no more than their worth, and the junk counted; the next game sets the
// file aside whole and writes the games on.
TEST_F(GameHistoryTest, AHugeOrJunkFilledFileIsReadFromItsTail) {
    fs::create_directories(folder);
    {
        std::ofstream out(file, std::ios::binary);
        const std::string junk(4096, '\x01');
        for (int block = 0; block < 64 * 256; ++block) out << junk << '\n';  // 64 MiB
        out << FormatHistoryLine(Game(5)) << "\nnot a game\n"
            << FormatHistoryLine(Game(6)) << "\n2026-12-14 18:0";
    }
    const auto start = std::chrono::steady_clock::now();
    const HistoryRead read = history.Load();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    EXPECT_EQ(read.games, (std::vector<HistoryGame>{Game(5), Game(6)}));
    // The bad line and the cut one make two, so some of the block junk in the tail was counted as
    // well.
    EXPECT_GT(read.junkLines, 2u);

    ASSERT_FALSE(history.Append(Game(7)));
    EXPECT_EQ(history.Load().games, (std::vector<HistoryGame>{Game(5), Game(6), Game(7)}));
    EXPECT_EQ(history.Load().junkLines, 0u);
    EXPECT_EQ(Names(folder).size(), 3u);  // the history, the one set aside, the lock
}

TEST(GameHistoryNoHome, WritesNothing) {
    // With an empty path, Append keeps nothing and reports no error.
    const GameHistory nowhere({});
    EXPECT_FALSE(nowhere.Append(Game(5)));
    EXPECT_TRUE(nowhere.Load().games.empty());
}
