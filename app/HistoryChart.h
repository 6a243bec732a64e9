#pragma once
// The chart of a level's last games in the results box: for each game, oldest on the left, a
// bar of its moves with the shortest possible marked across it, and under them a bar of its
// time; in the game's colours, on whole logical pixels, so it is as crisp at 2x as at 1x. A
// screen reader hears the same as one sentence (Summary).
#include <QCoreApplication>
#include <QWidget>

#include <cstdint>
#include <optional>
#include <vector>

#include "results/GameHistory.h"
#include "toolkit/ControlBase.h"

// What the chart shows of one level.
struct ChartGames {
    std::vector<HistoryGame> games;  // the oldest first, at most kChartGames
};

inline constexpr std::size_t kChartGames = 50;

// The last kChartGames games of level in history.
ChartGames ChartOf(const std::vector<HistoryGame>& history, ResultLevel level);

// Where the chart puts each game's bars, in its own logical pixels: what it paints, and what
// a test reads off the screen.
struct ChartBar {
    int left = 0;
    int width = 0;
    int movesTop = 0;      // the moves bar from here down to the moves baseline
    int shortestTop = -1;  // the shortest possible's mark, -1 when not known
    int timeTop = 0;       // the time bar from here down to the time baseline
};
struct ChartLayout {
    int movesBase = 0;  // the moves bars stand on this row (exclusive)
    int timeBase = 0;
    std::vector<ChartBar> bars;
};
ChartLayout LayOutChart(const ChartGames& chart, int width, int height);

class HistoryChart : public QWidget, public TControlMixin {
    Q_DECLARE_TR_FUNCTIONS(HistoryChart)

public:
    explicit HistoryChart(QWidget* parent);

    void Show(ChartGames chart);
    const ChartGames& Shown() const { return chart_; }
    // "last 12 games: median 48 moves, the shortest possible 32 on average; best 38".
    QString Summary() const;

    static constexpr int kWidth = 528;
    static constexpr int kHeight = 110;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ChartGames chart_;
};
