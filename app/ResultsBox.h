#pragma once
// The best results box, in the game's look: one row a level, its games, its fewest moves and its
// shortest time, each with the day it was reached. F2 or a click on the counter opens it; Enter,
// Escape or "[X]" close it. It shows what it is given and reads no file.
#include <QCoreApplication>

#include <array>

#include "results/BestResults.h"
#include "toolkit/Forms.h"

class ResultsBox : public TForm {
    Q_DECLARE_TR_FUNCTIONS(ResultsBox)

public:
    explicit ResultsBox(QWidget& host);

    // Fills the rows and shows the box, or raises it when it is up.
    void ShowResults(const BestResults& results);
    // Fills the rows, shown or not.
    void Fill(const BestResults& results);

    // "Obrazkowa 4×4", "Klasyczna 3×3", or a hard level's own name.
    static QString LevelName(ResultLevel level);

    static constexpr int kColumns = 4;
    TLabel* Title;
    TLabel* CloseMark;  // "[X]"
    std::array<TLabel*, kColumns> Headers{};
    // Level name, games, fewest moves, shortest time.
    std::array<std::array<TLabel*, kColumns>, kResultLevelCount> Rows{};
    TLabel* Footer;
};
