#pragma once
// The best results box, in the game's look: one row a level, its games, its fewest moves and its
// shortest time, each with the day it was reached. F2 or a click on the counter opens it; Enter,
// Escape or "[X]" close it. Under the table, the chart of the last games of the level picked in
// it (a click on its row, or the arrows; the keyboard is on the picked row). It shows what it
// is given and reads no file.
#include <QCoreApplication>

#include <QString>

#include <array>
#include <vector>

#include "results/BestResults.h"
#include "results/GameHistory.h"
#include "toolkit/Forms.h"

// A row of the box: the level its results are kept under and the name the box shows.
struct ResultsRow {
    ResultLevel level;
    QString name;
};

class HistoryChart;

class ResultsBox : public TForm {
    Q_DECLARE_TR_FUNCTIONS(ResultsBox)

public:
    // rows: the modes' levels, in the order the box lists them.
    ResultsBox(QWidget& host, std::vector<ResultsRow> rows);

    // Fills the rows and shows the box, or raises it when it is up.
    void ShowResults(const BestResults& results);
    // Fills the rows, shown or not.
    void Fill(const BestResults& results);
    // The games the chart draws from, the oldest first; the level of the last one is picked.
    void FillHistory(std::vector<HistoryGame> history);
    // Row r (0..) picked: its level's chart.
    void Pick(std::size_t row);
    std::size_t Picked() const { return picked_; }
    // Row r as a reader speaks it: the level, then each column's header and value.
    QString RowWords(std::size_t row) const;

    static constexpr int kColumns = 4;
    TLabel* Title;
    TLabel* CloseMark;  // "[X]"
    std::array<TLabel*, kColumns> Headers{};
    // Level name, games, fewest moves, shortest time.
    std::vector<std::array<TLabel*, kColumns>> Rows;
    TLabel* PickMark;  // ">" before the picked level
    HistoryChart* Chart;
    TLabel* Footer;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::vector<ResultsRow> levels_;
    std::vector<HistoryGame> history_;
    std::size_t picked_ = 0;
};
