/*
 * Turns a level's latest games into bars and into one spoken sentence. ChartOf picks the games,
 * Show keeps them and asks for a repaint, and paintEvent has LayOutChart work out the bars afresh
 * at each painting. LayOutChart itself paints nothing, so positions can be had without a window.
 * Summary reads the same kept games, so the sentence follows the picture.
 */
#include "app/HistoryChart.h"

#include <QPainter>

#include <algorithm>

#include "app/LabelColors.h"
#include "toolkit/Accessibility.h"

namespace {

// The moves take the upper part, the time the lower, a gap between.
constexpr int kTimeShare = 3;  // of every 10 rows
constexpr int kGap = 6;
constexpr Color kChartShortest = RGB(255, 204, 0);

}  // namespace

// Walks history from its end, so it must come with the newest game last; the walk stops once
// kChartGames games of the level are found.
ChartGames ChartOf(const std::vector<HistoryGame>& history, ResultLevel level) {
    ChartGames chart;
    for (auto game = history.rbegin(); game != history.rend() && chart.games.size() < kChartGames;
         ++game)
        if (game->level == level) chart.games.push_back(*game);
    // Collected newest first, while the chart runs from the oldest on the left.
    std::reverse(chart.games.begin(), chart.games.end());
    return chart;
}

ChartLayout LayOutChart(const ChartGames& chart, int width, int height) {
    ChartLayout layout;
    // At the height of 110 the time gets 33 rows and the moves rows 0 to 70, with movesBase at 71.
    const int timeRows = height * kTimeShare / 10;
    layout.movesBase = height - timeRows - kGap;
    layout.timeBase = height;
    if (chart.games.empty()) return layout;
    // Starting both at 1 keeps the division in top from dividing by zero when every value is 0.
    std::int64_t mostMoves = 1;
    std::int64_t mostMs = 1;
    for (const HistoryGame& game : chart.games) {
        mostMoves = std::max(mostMoves, game.moves);
        mostMs = std::max(mostMs, game.ms);
    }
    // Each game the same whole number of pixels, a pixel apart.
    const int pitch = std::max(2, width / static_cast<int>(kChartGames));
    // Rounds up, so a value above zero gets at least one row: of 71 rows with a most of 100, a
    // value of 1 starts at row 70 and 100 at row 0.
    const auto top = [](std::int64_t value, std::int64_t most, int base, int rows) {
        return base - static_cast<int>((value * rows + most - 1) / most);
    };
    for (std::size_t g = 0; g < chart.games.size(); ++g) {
        const HistoryGame& game = chart.games[g];
        ChartBar bar;
        bar.left = static_cast<int>(g) * pitch;
        // The spare pixel parts the bars: a width of 528 gives a pitch of 10 and bars of 9. The
        // least pitch of 2 still leaves a bar one pixel wide.
        bar.width = pitch - 1;
        bar.movesTop = top(game.moves, mostMoves, layout.movesBase, layout.movesBase);
        // The mark is capped at the game's own moves, so it can't rise above its bar; a game
        // without a known shortest keeps -1 and gets no mark.
        if (game.shortest)
            bar.shortestTop = top(std::min<std::int64_t>(*game.shortest, game.moves), mostMoves,
                                  layout.movesBase, layout.movesBase);
        bar.timeTop = top(game.ms, mostMs, layout.timeBase, timeRows);
        layout.bars.push_back(bar);
    }
    return layout;
}

HistoryChart::HistoryChart(QWidget* parent) : QWidget(parent), TControlMixin(this) {
    SetBounds(0, 0, kWidth, kHeight);
    ReaderTraits traits;
    traits.role = QAccessible::StaticText;
    // Given as a function, not a finished text, because the games change with each Show.
    traits.name = [this] { return Summary(); };
    DescribeForReaders(this, std::move(traits));
}

void HistoryChart::Show(ChartGames chart) {
    chart_ = std::move(chart);
    update();
}

QString HistoryChart::Summary() const {
    const std::vector<HistoryGame>& games = chart_.games;
    if (games.empty()) return tr("Nie ma jeszcze gier na tym poziomie");
    std::vector<std::int64_t> moves;
    std::int64_t shortestSum = 0;
    int shortestCount = 0;
    for (const HistoryGame& game : games) {
        moves.push_back(game.moves);
        if (game.shortest) {
            shortestSum += *game.shortest;
            ++shortestCount;
        }
    }
    std::sort(moves.begin(), moves.end());
    // With an even count this is the upper of the two middle values: 30, 40, 50, 60 gives 50. The
    // sort also puts the best game in front for the texts below.
    const std::int64_t median = moves[moves.size() / 2];
    const int count = static_cast<int>(games.size());
    if (shortestCount == 0)
        return tr("ostatnich %n gier: mediana ruchów %1; najlepiej %2", nullptr, count)
            .arg(median)
            .arg(moves.front());
    // The average covers just the games whose shortest is known, rounded to the nearest whole: 65
    // over 2 games gives 33.
    return tr("ostatnich %n gier: mediana ruchów %1, najkrócej się da średnio %2; najlepiej %3",
              nullptr, count)
        .arg(median)
        .arg((shortestSum + shortestCount / 2) / shortestCount)
        .arg(moves.front());
}

void HistoryChart::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), ToQColor(RGB(0, 51, 0)));
    controls::PaintAtZoom(painter, this);
    const ChartLayout layout = LayOutChart(chart_, Width(), Height());
    painter.fillRect(0, layout.movesBase, Width(), 1, ToQColor(kLabelSilver));
    for (const ChartBar& bar : layout.bars) {
        painter.fillRect(bar.left, bar.movesTop, bar.width, layout.movesBase - bar.movesTop,
                         ToQColor(kLabelWhite));
        // Painted after the moves bar, or the bar would cover it.
        if (bar.shortestTop >= 0)
            painter.fillRect(bar.left, bar.shortestTop, bar.width, 2, ToQColor(kChartShortest));
        painter.fillRect(bar.left, bar.timeTop, bar.width, layout.timeBase - bar.timeTop,
                         ToQColor(kLabelSilver));
    }
}
