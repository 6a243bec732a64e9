#include "app/Unit1.h"

#include <string>
#include <vector>

#include "app/FormParts.h"

namespace {

std::string StepsText() {
    // The runs of spaces push each step onto a line of its own in the 201-pixel label.
    return TForm1::tr("1. Wybierz tryb pracy i odpowiadający Ci poziom").toStdString() +
           std::string(55, ' ') + TForm1::tr("2. Pomieszaj elementy").toStdString() +
           std::string(30, ' ') +
           TForm1::tr("3. Klikając w sąsiadów przesuwaj elementy na wolne pole. Aż do końca.")
               .toStdString();
}

}  // namespace

TForm1::TForm1(const ResourceStore& store, QWidget& host) : TForm(host) {
    SetName("Form1");
    SetColor(RGB(181, 198, 168));
    SetBounds(0, 0, 230, 263);
    // The first showing is centred on the screen over whatever FormShow chose; later ones stay
    // where it puts them.
    SetPositionScreenCenter(true);

    Image1 = new TImage(this);
    Image1->SetName("Image1");
    Image1->SetBounds(0, 0, 230, 263);
    // Decoded at the box's first showing, not at every start.
    Image1->AssignJpegOnDemand(store, "TloInfo");

    ClrBevel1 = new TClrBevel(this);
    ClrBevel1->SetName("ClrBevel1");
    ClrBevel1->SetBounds(0, 0, 230, 263);
    ClrBevel1->SetColor(RGB(0, 51, 0));

    Label3 = MakeLabel(this, 16, 8, 88, 13, true, "Klockownia 3.0", "Label3");
    Label3->SetAutoSize(true);
    Label5 = MakeLabel(this, 205, 8, 17, 13, true, "[X]", "Label5");
    Label5->SetAutoSize(true);
    Label5->SetHandCursor(true);
    Label5->OnClick = [this] { Label5Click(); };
    Label5->SetTabStop(true);
    SetTabOrder([this] { return std::vector<QWidget*>{Label5}; });
    OnKeyDown = [this](int key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Escape) Label5Click();
    };

    Label1 = MakeLabel(this, 16, 32, 204, 89, false,
                       tr("Zadaniem Twoim jest uporządkować klocki zgodnie z podanymi na nich "
                          "liczbami lub złożyć w całość obrazek /wersja obrazkowa/. Do wyboru "
                          "kilka poziomów trudności zadania, czyli dla każdego coś na jego miarę. "
                          "Do dyspozycji masz wiele obrazków.")
                           .toStdString(),
                       "Label1");
    Label1->SetWordWrap(true);
    Label2 = MakeLabel(this, 16, 136, 201, 89, false, StepsText(), "Label2");
    Label2->SetWordWrap(true);
    Label4 = MakeLabel(
        this, 16, 224, 193, 25, false,
        tr("Wolna gra na licencji MIT. Kontakt: klockownia@example.org").toStdString(), "Label4");
    Label4->SetWordWrap(true);
}

void TForm1::FormShow() {
    if (boardPanel_ != nullptr) {
        // The panel's place inside the background panel, used as a place in the main window.
        SetLeft(boardPanel_->Left() + 100);
        SetTop(boardPanel_->Top() + 45);
    }
}

void TForm1::Label5Click() {
    Close();
}
