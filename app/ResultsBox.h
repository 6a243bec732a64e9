#pragma once
// The best results box, in the game's look: one row a level, its games, its fewest moves and its
// shortest time, each with the day it was reached. F2 or a click on the counter opens it; Enter,
// Escape or "[X]" close it. It shows what it is given and reads no file.
#include <QCoreApplication>

#include <QString>

#include <array>
#include <vector>

#include "results/BestResults.h"
#include "toolkit/Forms.h"

// A row of the box: the level its results are kept under and the name the box shows.
struct ResultsRow {
    ResultLevel level;
    QString name;
};

class ResultsBox : public TForm {
    Q_DECLARE_TR_FUNCTIONS(ResultsBox)

public:
    // rows: the modes' levels, in the order the box lists them.
    ResultsBox(QWidget& host, std::vector<ResultsRow> rows);

    // Fills the rows and shows the box, or raises it when it is up.
    void ShowResults(const BestResults& results);
    // Fills the rows, shown or not.
    void Fill(const BestResults& results);

    static constexpr int kColumns = 4;
    TLabel* Title;
    TLabel* CloseMark;  // "[X]"
    std::array<TLabel*, kColumns> Headers{};
    // Level name, games, fewest moves, shortest time.
    std::vector<std::array<TLabel*, kColumns>> Rows;
    TLabel* Footer;

private:
    std::vector<ResultsRow> levels_;
};
