#include "app/PictureMode.h"

#include <QCoreApplication>

#include "app/GameAccessibility.h"
#include "app/LabelColors.h"
#include "app/UPuzzle.h"

namespace {

WindowMode::Look PictureLook() {
    return {
        {"PPoziomGraf", "Image2", "PKulkaGraf", "Image3", "LGraf", "SuwakGraf"},
        kPictureLevelBalls,
        0,
        QT_TRANSLATE_NOOP("TFPuzzle", "Aktualne ustawienia: Klockownia obrazkowa, poziom: %1"),
        QT_TRANSLATE_NOOP("TFPuzzle", "Ustawia planszę obrazkową - układamy fragmenty obrazka")};
}

}  // namespace

PictureMode::PictureMode(TFPuzzle& window)
    : WindowMode(window.Game(), window.PTlo, window.Store(), window.LObrazkowa, PictureLook()),
      window_(window),
      game_(window.Game()) {}

void PictureMode::Enter() {
    window_.LWybor->SetFontColor(kLabelWhite);
    game_.RefreshBoardPicture();
}

void PictureMode::Leave() {
    window_.LWybor->SetFontColor(kLabelSilver);
    window_.HidePictureBoard();
}

void PictureMode::PickLevel(int ball) {
    game_.SetSide(Levels().Ball(ball).level);
    game_.RefreshBoardPicture();
}

std::vector<QWidget*> PictureMode::BoardStops() const {
    return {window_.ImObraz};
}

void PictureMode::DescribeBoard() {
    const PictureBoard& geometry = game_.Geometry();
    GameReaders::DescribeBoard(window_.ImObraz, game_,
                               {false, [&geometry](int cell) {
                                    const Rect r = geometry.CellRect(cell);
                                    return QRect(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top);
                                }});
}

void PictureMode::ShowTileNumbers(bool on) {
    window_.ShowBoardNumbers(on);
}

std::vector<ResultsRow> PictureMode::ResultsRows() const {
    std::vector<ResultsRow> rows;
    for (const LevelBall& ball : kPictureLevelBalls)
        rows.push_back(
            {{ResultLevel::Kind::Picture, ball.level},
             QCoreApplication::translate("ResultsBox", "Obrazkowa %1×%1").arg(ball.level)});
    return rows;
}

QWidget* PictureMode::CellsControl() const {
    return window_.ImObraz;
}

bool PictureMode::NumberedCells() const {
    return false;
}

bool PictureMode::BoardHasKeyboard() const {
    return window_.ImObraz->hasFocus();
}

void PictureMode::ShowCursor(int cell, bool takeKeyboard) {
    // The board image draws its focus round this cell, and Space or Enter click its middle.
    const Rect r = game_.Geometry().CellRect(cell);
    window_.ImObraz->SetFocusRect(QRect(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top));
    window_.ImObraz->update();
    if (takeKeyboard && window_.ImObraz->isVisible() && !window_.ImObraz->hasFocus())
        window_.ImObraz->setFocus(Qt::OtherFocusReason);
}
