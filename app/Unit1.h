#pragma once
// The about box: what the game is and its three steps of play, shown modally by "?".
#include "images/ResourceStore.h"
#include "toolkit/Forms.h"

class TForm1 : public TForm {
public:
    explicit TForm1(const ResourceStore& store, QWidget* parent = nullptr);

    // The main window's board panel: later showings sit at its position plus (100, 45), taken
    // as screen coordinates.
    void SetBoardPanel(const TPanel* pglowny) { boardPanel_ = pglowny; }

    void Label5Click();

    TImage* Image1;
    TClrBevel* ClrBevel1;
    TLabel* Label3;
    TLabel* Label5;
    TLabel* Label1;
    TLabel* Label2;
    TLabel* Label4;

protected:
    void FormShow() override;

private:
    const TPanel* boardPanel_ = nullptr;
};
