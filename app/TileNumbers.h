#pragma once
// An aid for seeing the picture board: each tile's number on a small dark plate in its top-left
// corner, over the picture, so that a tile can be found without telling pictures apart. It lies
// over the board image, takes no mouse, and draws the board it is handed as it stands, a
// dragged tile's number where the tile is drawn.
#include <QWidget>

#include <functional>

#include "board/SlidingBoard.h"
#include "gamedata/TileDrag.h"
#include "toolkit/ControlBase.h"

class TileNumbers : public QWidget, public TControlMixin {
public:
    TileNumbers(QWidget* board, std::function<const SlidingBoard&()> shown,
                std::function<const TileDrag*()> dragged);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    std::function<const SlidingBoard&()> shown_;
    std::function<const TileDrag*()> dragged_;
};
