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
    std::string_view KeptName() const override { return "classic"; }
    void KeepChoices(KeptChoices& choices) override;
    bool UseChoices(const KeptChoices& choices, bool on, KeptLater later) override;
    bool KeepGame(SavedGame& game) override;
    SaveFit FitSave(SavedGame& save, SlidingBoard& solved) override;
    void Resume(const SavedGame& save, KeptLater later) override;

private:
    ClassicMode(TFPuzzle& window, std::unique_ptr<TFGlowne> board);

    TFPuzzle& window_;
    std::unique_ptr<TFGlowne> board_;
    QWidget* frame_ = nullptr;  // the cursor's frame on the board, once needed; the board owns it
    // The first visit's level when the start puts the mode on, 0 for the 7×7 every visit starts at.
    int startLevel_ = 0;
};
