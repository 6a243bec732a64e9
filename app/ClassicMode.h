#pragma once
// Classic mode on the main window: the numbered tiles on their form over the board frame, the
// ten-ball slider with the hard levels, each visit starting at the 7×7 board.
#include <memory>

#include "app/WindowMode.h"

class QWidget;
class TFGlowne;
class TFPuzzle;

class ClassicMode final : public WindowMode {
public:
    explicit ClassicMode(TFPuzzle& window);
    ~ClassicMode() override;

    TFGlowne& Board() const { return *board_; }
    void Enter() override;
    void Leave() override;
    void PickLevel(int ball) override;
    std::vector<QWidget*> BoardStops() const override;
    TForm* BoardForm() const override;
    void DescribeBoard() override;
    void ShowTileNumbers(bool on) override;
    std::vector<ResultsRow> ResultsRows() const override;
    QWidget* CellsControl() const override;
    bool NumberedCells() const override;
    bool BoardHasKeyboard() const override;
    int KeyboardCell() const override;
    void ShowCursor(int cell, bool takeKeyboard) override;

private:
    ClassicMode(TFPuzzle& window, std::unique_ptr<TFGlowne> board);

    TFPuzzle& window_;
    std::unique_ptr<TFGlowne> board_;
    QWidget* frame_ = nullptr;  // the cursor's frame on the board, once needed; the board owns it
};
