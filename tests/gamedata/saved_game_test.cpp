#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gamedata/GameSaver.h"
#include "gamedata/SavedGame.h"
#include "support/FakePlatform.h"

namespace {

SavedGame PhotoGame() {
    SavedGame game;
    game.mode = SavedGame::Mode::Picture;
    game.level = 4;
    game.set = 5;
    game.picture = 2;
    // Spaces, a newline, '%' and bytes that are no UTF-8: every one kept.
    game.from = {PictureOrigin::Kind::Photo, "/home/ala/łąka 100%\n\xff.jpg", 123456,
                 1797000000123456789};
    game.numbers = true;
    SlidingBoard board(4);
    for (const int cell : {15, 14, 10, 9}) board.Slide(cell);
    game.board = BoardTiles(board);
    game.play = {.shuffle = {15, 14, 10},
                 .done = {9},
                 .undone = {5},
                 .elapsedMs = 4200,
                 .hintUsed = true,
                 .shortest = 3};
    return game;
}

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    if (at == std::string::npos) return "the case's text is not in the file: " + from;
    return text.replace(at, from.size(), to);
}

}  // namespace

TEST(SavedGame, ReadsBackAsItWasWritten) {
    SavedGame classic;
    classic.mode = SavedGame::Mode::Classic;
    classic.level = 9;
    classic.board = BoardTiles(SlidingBoard(7));
    classic.play.shuffle = {48};
    for (const SavedGame& game : {PhotoGame(), classic}) {
        const std::string text = FormatSavedGame(game);
        const ParsedSave parsed = ParseSavedGame(text);
        ASSERT_EQ(parsed.status, ParsedSave::Status::Ok) << text;
        EXPECT_EQ(parsed.game, game) << text;
    }
    // One line a field, the name with nothing that would end it.
    const std::string text = FormatSavedGame(PhotoGame());
    EXPECT_NE(text.find("from photo 123456 1797000000123456789 "
                        "/home/ala/%C5%82%C4%85ka%20100%25%0A%FF.jpg\n"),
              std::string::npos);
    EXPECT_NE(text.find("done 9\nundone 5\ntime 4200\nhint 1\nshortest 3\n"), std::string::npos);
}

// Anything but a whole file of this version, with every number in its range, is refused.
TEST(SavedGame, RefusesWhatIsNotAWholeSave) {
    const std::string good = FormatSavedGame(PhotoGame());
    struct Case {
        const char* name;
        std::string text;
        ParsedSave::Status status = ParsedSave::Status::Damaged;
    };
    const Case cases[] = {
        {"empty", ""},
        {"cut short", good.substr(0, good.size() - 4)},
        {"cut at a line's end", good.substr(0, good.find("time"))},
        {"another file", "klockownia-results 1\n"},
        {"a later version", Replaced(good, "klockownia-game 1", "klockownia-game 2"),
         ParsedSave::Status::OtherVersion},
        {"a line twice", good + "hint 1\n"},
        {"a line unknown", good + "colour red\n"},
        {"a level out of range", Replaced(good, "level 4", "level 8")},
        {"a set out of range", Replaced(good, "set 5", "set 0")},
        {"a picture out of range", Replaced(good, "picture 2", "picture 7")},
        {"a mode unknown", Replaced(good, "mode picture", "mode mosaic")},
        {"a cell off any board", Replaced(good, "done 9", "done 50")},
        {"a negative time", Replaced(good, "time 4200", "time -1")},
        {"an absurd time", Replaced(good, "time 4200", "time 99999999999999999")},
        {"a word for a number", Replaced(good, "done 9", "done nine")},
        {"a trailing space", Replaced(good, "done 9", "done 9 ")},
        {"a broken escape", Replaced(good, "%FF.jpg", "%F")},
        {"an origin unknown", Replaced(good, "from photo", "from cloud")},
        {"no origin's name", Replaced(good, "1797000000123456789 /home", "1797000000123456789")},
        {"binary", std::string("\x89PNG\r\n\x1a\n\0\0", 10)},
        {"absurd counts", Replaced(
                              good, "shuffle 15 14 10",
                              "shuffle" +
                                  [] {
                                      std::string many;
                                      for (int i = 0; i < 100001; ++i) many += " 1";
                                      return many;
                                  }())},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ParseSavedGame(c.text).status, c.status);
    }
}

namespace {

struct Saver {
    FakePlatform fake;
    std::vector<std::string> written;
    GameSaver saver{fake.platform, [this](const std::string& text) {
                        written.push_back(text);
                        return std::error_code{};
                    }};
};

}  // namespace

// A move is on the disk within a second; a burst of moves is one write; nothing on the game's
// thread but at close.
TEST(GameSaver, WritesAtMostOnceASecondOnTheWorker) {
    Saver s;
    s.saver.Changed("a");
    s.fake.scheduler.Advance(0);
    EXPECT_EQ(s.written, std::vector<std::string>{"a"});
    EXPECT_EQ(s.fake.log.Only("work").size(), 1u);
    s.fake.scheduler.Advance(100);
    s.saver.Changed("b");
    s.saver.Changed("c");
    s.fake.scheduler.Advance(800);
    EXPECT_EQ(s.written, std::vector<std::string>{"a"});
    s.fake.scheduler.Advance(100);
    EXPECT_EQ(s.written, (std::vector<std::string>{"a", "c"}));
    s.saver.Changed("c");  // nothing new
    s.fake.scheduler.Advance(5000);
    EXPECT_EQ(s.written.size(), 2u);
    s.saver.Changed("");  // the game is over: the file goes
    s.fake.scheduler.Advance(0);
    EXPECT_EQ(s.written.back(), "");
}

// What the file held at start is not written again: a start with no save, or one put back as
// it was, costs no write.
TEST(GameSaver, WritesNothingTheFileHoldsAlready) {
    for (const std::string held : {"", "a"}) {
        SCOPED_TRACE(held);
        Saver s;
        s.saver.Holds(held);
        s.saver.Changed(held);
        s.fake.scheduler.Advance(5000);
        EXPECT_TRUE(s.written.empty());
        EXPECT_TRUE(s.fake.log.Only("work").empty());
        EXPECT_FALSE(s.saver.Flush());
        EXPECT_TRUE(s.written.empty());
    }
    Saver s;
    s.saver.Holds("a");
    s.saver.Changed("b");
    s.fake.scheduler.Advance(0);
    EXPECT_EQ(s.written, std::vector<std::string>{"b"});
}

// A write held up on a slow disk is never overtaken by an older one, and the close writes the
// newest at once; nothing after it.
TEST(GameSaver, TheNewestWinsAndTheCloseWritesItAtOnce) {
    Saver s;
    s.fake.worker.hold = true;
    s.saver.Changed("a");
    s.fake.scheduler.Advance(1000);
    s.saver.Changed("b");
    s.fake.scheduler.Advance(1000);
    ASSERT_EQ(s.fake.worker.Held(), 1u);  // "a"'s job dropped for "b"'s: it writes still
    s.fake.worker.Finish(0);
    s.fake.scheduler.Advance(0);
    EXPECT_EQ(s.written, std::vector<std::string>{"b"});
    s.saver.Changed("c");
    EXPECT_FALSE(s.saver.Flush());
    EXPECT_EQ(s.written, (std::vector<std::string>{"b", "c"}));
    s.saver.Changed("d");
    s.fake.scheduler.Advance(5000);
    EXPECT_EQ(s.written.size(), 2u);
}

TEST(GameSaver, AFailedWriteIsTold) {
    FakePlatform fake;
    GameSaver saver(fake.platform, [](const std::string&) {
        return std::make_error_code(std::errc::no_space_on_device);
    });
    std::vector<std::error_code> told;
    saver.OnFailed = [&told](std::error_code e) { told.push_back(e); };
    saver.Changed("a");
    fake.scheduler.Advance(0);
    EXPECT_EQ(told,
              std::vector<std::error_code>{std::make_error_code(std::errc::no_space_on_device)});
    EXPECT_EQ(saver.Flush(), std::error_code{});  // "a" was tried already
}
