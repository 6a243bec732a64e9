/*
 * Checks the bests kept for each level and the text they are stored as. Add takes a finished game
 * and reports the bests it set, and Of then shows the level's count and bests. FormatResults and
 * ParseResults carry the same data to text and back, with Ok, Damaged or Newer as the outcome of
 * parsing. The last test hands ParseResults its own table of versions, so a made-up later format
 * is read beside the real one.
 */
#include <gtest/gtest.h>

#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "results/BestResults.h"

namespace {

using Kind = ResultLevel::Kind;

constexpr ResultLevel kPicture4{Kind::Picture, 4};
constexpr ResultLevel kClassic3{Kind::Classic, 3};
constexpr ResultLevel kHard49{Kind::Hard, 49};

// The day is one of December 2026, so it must be 1 to 31.
FinishedGame Game(ResultLevel level, int moves, int ms, bool hint, int day) {
    return {level, moves, ms, hint, {2026, 12, day}};
}

}  // namespace

// Each game in turn: what it sets, and where the level's bests stand after it.
TEST(BestResults, OnlyGamesWithoutAHintBecomeBests) {
    struct Step {
        const char* name;
        FinishedGame game;
        NewBests set;
        std::int64_t games;
        std::optional<BestValue> moves, ms;
    };
    const BestValue m58{58, {2026, 12, 2}}, t90{90000, {2026, 12, 2}};
    const BestValue m40{40, {2026, 12, 4}}, t80{80000, {2026, 12, 5}};
    // The steps build on each other. After the fourth the bests are 40 moves and 90000 ms; the
    // fifth, 41 moves in 80000 ms, beats only the time, so the two bests end with different dates.
    const Step steps[] = {
        {"a hint game is counted, no best", Game(kPicture4, 20, 5000, true, 1), {}, 1, {}, {}},
        {"the first game without one sets both",
         Game(kPicture4, 58, 90000, false, 2),
         {true, true},
         2,
         m58,
         t90},
        {"a tie keeps the older date", Game(kPicture4, 58, 90000, false, 3), {}, 3, m58, t90},
        {"fewer moves but slower",
         Game(kPicture4, 40, 95000, false, 4),
         {true, false},
         4,
         m40,
         t90},
        {"faster but more moves", Game(kPicture4, 41, 80000, false, 5), {false, true}, 5, m40, t80},
        {"a hint game far better still", Game(kPicture4, 1, 1, true, 6), {}, 6, m40, t80},
    };
    BestResults results;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        EXPECT_EQ(results.Add(s.game), s.set);
        const LevelResults& r = results.Of(kPicture4);
        EXPECT_EQ(r.games, s.games);
        EXPECT_EQ(r.fewestMoves, s.moves);
        EXPECT_EQ(r.shortestMs, s.ms);
    }
    // The other levels are untouched, and a level with no results changes nothing.
    EXPECT_EQ(results.Of(kClassic3), LevelResults{});
    const BestResults before = results;
    EXPECT_EQ(results.Add(Game({Kind::Classic, 8}, 5, 5, false, 7)), NewBests{});
    EXPECT_EQ(results, before);
}

TEST(BestResults, TextFormat) {
    BestResults results;
    results.Add(Game(kClassic3, 2, 900, true, 9));
    // The next game has more moves but less time, so the line takes 58 from the 14th and 150000
    // from the 15th.
    results.Add(Game(kPicture4, 58, 151200, false, 14));
    results.Add(Game(kPicture4, 60, 150000, false, 15));
    results.Add(Game(kHard49, 301, 1234567, false, 31));
    const std::string text = FormatResults(results);
    // Lines do not follow the order of the games: classic-3 was added first but comes second. Its
    // one game used a hint, so it has a count and dashes.
    EXPECT_EQ(text,
              "klockownia-results 1\n"
              "picture-4 2 58 2026-12-14 150000 2026-12-15\n"
              "classic-3 1 - - - -\n"
              "hard-49 1 301 2026-12-31 1234567 2026-12-31\n");
    const ParsedResults parsed = ParseResults(text);
    EXPECT_EQ(parsed.status, ParsedResults::Status::Ok);
    EXPECT_EQ(parsed.results, results);

    // Every level has its own line and comes back.
    BestResults all;
    // Gives each level its own moves, time and day, so values read into the wrong level would
    // show. As a day of December it also limits this loop to 31 levels.
    int n = 0;
    for (const ResultLevel& level : ResultLevels()) {
        ++n;
        all.Add(Game(level, n, n * 1000, false, n));
    }
    EXPECT_EQ(ParseResults(FormatResults(all)).results, all);
    EXPECT_EQ(ParseResults("klockownia-results 1\n").results, BestResults{});
}

TEST(BestResults, TextThatIsNotTheFormat) {
    const std::string head = "klockownia-results 1\n";
    const std::string line = "picture-4 2 58 2026-12-14 150000 2026-12-15\n";
    // The reader is strict: 02 would still mean 2, yet it is refused, as is a doubled space.
    // Twenty nines exceed the 64-bit maximum of 9223372036854775807. A best and its date must both
    // be there or both be dashes.
    const struct {
        const char* name;
        std::string text;
    } damaged[] = {
        {"empty", ""},
        {"another file", "[Settings]\nLevel=4\n"},
        {"no version", "klockownia-results\n"},
        {"version 0", "klockownia-results 0\n"},
        {"no final newline", head + line.substr(0, line.size() - 1)},
        {"a line cut short", head + "picture-4 2 58 2026-12-14\n"},
        {"an extra field", head + "picture-4 2 58 2026-12-14 150000 2026-12-15 x\n"},
        {"two spaces", head + "picture-4  2 58 2026-12-14 150000 2026-12-15\n"},
        {"an empty line", head + "\n" + line},
        {"carriage returns", "klockownia-results 1\r\n"},
        {"an unknown level", head + "picture-3 2 58 2026-12-14 150000 2026-12-15\n"},
        {"a level twice", head + line + line},
        {"no games", head + "picture-4 0 - - - -\n"},
        {"a negative count", head + "picture-4 2 -58 2026-12-14 150000 2026-12-15\n"},
        {"a number too large", head + "picture-4 99999999999999999999 - - - -\n"},
        {"a leading zero", head + "picture-4 02 58 2026-12-14 150000 2026-12-15\n"},
        {"no such day", head + "picture-4 2 58 2026-02-30 150000 2026-12-15\n"},
        {"a best without a date", head + "picture-4 2 58 - 150000 2026-12-15\n"},
        {"a date without a best", head + "picture-4 2 - 2026-12-14 150000 2026-12-15\n"},
    };
    for (const auto& d : damaged) {
        SCOPED_TRACE(d.name);
        EXPECT_EQ(ParseResults(d.text).status, ParsedResults::Status::Damaged);
    }
    // A later version is not damage: it is left for the game that wrote it, however large its
    // number.
    for (const char* version : {"2", "9223372036854775808", "99999999999999999999999999"}) {
        // The second number is one more than a signed 64-bit value can hold, so overflow must
        // still count as later. The next line fits no format: the first line alone decides.
        EXPECT_EQ(
            ParseResults(std::string("klockownia-results ") + version + "\nwhatever it holds\n")
                .status,
            ParsedResults::Status::Newer)
            << version;
    }
    // A later version must still be a plain number, with no leading zero, sign or letter.
    for (const char* version : {"02", "-3", "2a", ""}) {
        EXPECT_EQ(ParseResults(std::string("klockownia-results ") + version + "\n").status,
                  ParsedResults::Status::Damaged)
            << version;
    }
}

// The largest count the file holds stays the largest: one more game would wrap it negative, and
// the next game would find the file damaged.
TEST(BestResults, CountsStopAtTheLargestTheFileHolds) {
    constexpr std::int64_t kMost = std::numeric_limits<std::int64_t>::max();
    // One below the limit, so the first game added reaches it and the next two must leave it
    // there.
    const std::string text = "klockownia-results 1\npicture-4 " + std::to_string(kMost - 1) +
                             " 58 2026-12-14 150000 2026-12-15\n";
    ParsedResults parsed = ParseResults(text);
    ASSERT_EQ(parsed.status, ParsedResults::Status::Ok);
    for (std::int64_t expected : {kMost, kMost, kMost}) {
        // With 60 moves and 160000 ms it beats neither best, so just the count could change.
        parsed.results.Add(Game(kPicture4, 60, 160000, false, 20));
        EXPECT_EQ(parsed.results.Of(kPicture4).games, expected);
    }
    const ParsedResults again = ParseResults(FormatResults(parsed.results));
    EXPECT_EQ(again.status, ParsedResults::Status::Ok);
    EXPECT_EQ(again.results.Of(kPicture4).games, kMost);
}

// A file stays readable when the format moves on: here a pretend version 2 with a field more on
// each line, written from then on, beside the version 1 that players' files hold today.
TEST(BestResults, OlderVersionsAreReadAfterTheFormatMovesOn) {
    const ResultsVersion v1 = ResultsVersions()[0];
    ASSERT_EQ(v1.number, 1);
    const auto readV2 = [](std::span<const std::string_view> fields, ResultLevel& level,
                           LevelResults& results) {
        // The length is checked first because fields[6] and first(6) need that many fields.
        // Without its last field the line is one that version 1 can read.
        return fields.size() == 7 && fields[6] == "x" &&
               ResultsVersions()[0].readLine(fields.first(6), level, results);
    };
    const ResultsVersion versions[] = {v1, {2, readV2}};

    BestResults results;
    results.Add(Game(kPicture4, 58, 151200, false, 14));
    results.Add(Game(kClassic3, 2, 900, true, 9));
    const std::string v1Text = FormatResults(results);
    // Stops here once FormatResults writes another version, as v1Text would then no longer stand
    // for an older file.
    ASSERT_EQ(v1Text.rfind("klockownia-results 1\n", 0), 0u);
    // No newline, so a case can add its extra field before ending the line.
    const std::string line = "picture-4 1 58 2026-12-14 151200 2026-12-14";
    // The header picks the reader: a seventh field is right under version 2 and damage under
    // version 1. Version 3 is past this table's last entry, so it is Newer.
    const struct {
        const char* name;
        std::string text;
        ParsedResults::Status status;
    } cases[] = {
        {"version 1", v1Text, ParsedResults::Status::Ok},
        {"version 2", "klockownia-results 2\n" + line + " x\n", ParsedResults::Status::Ok},
        {"version 1 read as 2", "klockownia-results 1\n" + line + " x\n",
         ParsedResults::Status::Damaged},
        {"version 0", "klockownia-results 0\n", ParsedResults::Status::Damaged},
        {"version 3", "klockownia-results 3\n" + line + " x y\n", ParsedResults::Status::Newer},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ParsedResults parsed = ParseResults(c.text, versions);
        EXPECT_EQ(parsed.status, c.status);
        if (c.status == ParsedResults::Status::Ok) {
            EXPECT_EQ(parsed.results.Of(kPicture4).fewestMoves->value, 58);
        }
    }
    EXPECT_EQ(ParseResults(v1Text, versions).results, results);
}
