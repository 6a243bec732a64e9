#pragma once
// Picture mode on the main window: the picture game shown on the window's own board image,
// its four-ball slider, the choice of pictures open only while it is on.
#include "app/WindowMode.h"

class PictureGame;
class TFPuzzle;

class PictureMode final : public WindowMode {
public:
    explicit PictureMode(TFPuzzle& window);

    void Enter() override;
    void Leave() override;
    void PickLevel(int ball) override;
    std::vector<QWidget*> BoardStops() const override;
    void DescribeBoard() override;
    void ShowTileNumbers(bool on) override;
    std::vector<ResultsRow> ResultsRows() const override;
    QWidget* CellsControl() const override;
    bool NumberedCells() const override;
    bool BoardHasKeyboard() const override;
    void ShowCursor(int cell, bool takeKeyboard) override;

private:
    TFPuzzle& window_;
    PictureGame& game_;
};
