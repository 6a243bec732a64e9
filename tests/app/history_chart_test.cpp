// What a screen reader hears of the results box's chart, word for word in both languages.
#include <QWidget>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/HistoryChart.h"
#include "toolkit/Language.h"

namespace {

// Games of one level, their moves and shortest lengths (0: not known).
ChartGames Games(const std::vector<std::pair<int, int>>& games) {
    ChartGames chart;
    for (const auto& [moves, shortest] : games) {
        HistoryGame game;
        game.level = {ResultLevel::Kind::Picture, 4};
        game.moves = moves;
        // A zero leaves shortest unset, so the game still counts for the median and the best but
        // not for the average. In "two to four" the known lengths 31, 32 and 32 give 95 / 3, told
        // as 32; a zero counted in would give 24.
        if (shortest != 0) game.shortest = shortest;
        chart.games.push_back(game);
    }
    return chart;
}

// With identical games the median, the best and the average equal the inputs, so such a case turns
// on the count's wording alone. count must not be negative, as the cast would make it huge.
std::vector<std::pair<int, int>> Many(int count, int moves, int shortest) {
    return std::vector<std::pair<int, int>>(static_cast<std::size_t>(count), {moves, shortest});
}

}  // namespace

// The counts sit where the Polish noun changes: 1 gra, 4 gry, 5 gier, 12 gier, and 22 gry again.
TEST(HistoryChartSentence, SaysTheChartInEitherLanguage) {
    const struct {
        const char* name;
        std::vector<std::pair<int, int>> games;
        const char* polish;
        const char* english;
    } cases[] = {
        {"none", {}, "Nie ma jeszcze gier na tym poziomie", "No games on this level yet"},
        {"one",
         {{40, 30}},
         "ostatnia 1 gra: liczba ruchów 40, najkrócej się da 30; najlepiej 40",
         "last 1 game: 40 moves, the shortest possible 30; best 40"},
        // The median of an even count is the upper middle; the average is rounded.
        {"two to four",
         {{50, 31}, {38, 32}, {44, 0}, {60, 32}},
         "ostatnie 4 gry: mediana ruchów 50, najkrócej się da średnio 32; najlepiej 38",
         "last 4 games: median 50 moves, the shortest possible 32 on average; best 38"},
        {"five and up",
         {{48, 0}, {52, 0}, {38, 0}, {70, 0}, {49, 0}},
         "ostatnich 5 gier: mediana ruchów 49; najlepiej 38",
         "last 5 games: median 49 moves; best 38"},
        {"twelve to fourteen", Many(12, 48, 32),
         "ostatnich 12 gier: mediana ruchów 48, najkrócej się da średnio 32; najlepiej 48",
         "last 12 games: median 48 moves, the shortest possible 32 on average; best 48"},
        {"twenty-two", Many(22, 48, 0), "ostatnie 22 gry: mediana ruchów 48; najlepiej 48",
         "last 22 games: median 48 moves; best 48"},
    };
    for (const Language language : {Language::Polish, Language::English}) {
        // The chart is never handed the language; this object, alive for the whole pass, sets it.
        const GameLanguage catalogue(language);
        QWidget box;
        // One chart serves all the cases, so Show must replace the earlier games: added up, "two
        // to four" would tell of 5.
        HistoryChart chart(&box);
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            chart.Show(Games(c.games));
            EXPECT_EQ(chart.Summary().toStdString(),
                      language == Language::Polish ? c.polish : c.english);
        }
    }
}
