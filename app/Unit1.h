#pragma once
// TForm1 is the about box, shown modally over the main window by "?": Image1 its picture framed by
// ClrBevel1, Label3 the title, Label5 the close mark "[X]", Label1 what the game is, Label2 its
// three steps of play, Label4 the licence.
#include <QCoreApplication>

#include "images/ResourceStore.h"
#include "toolkit/Forms.h"

class TForm1 : public TForm {
    Q_DECLARE_TR_FUNCTIONS(TForm1)

public:
    TForm1(const ResourceStore& store, QWidget& host);

    // The main window's board panel: later showings sit at its position plus (100, 45), taken
    // as a place in the main window.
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
