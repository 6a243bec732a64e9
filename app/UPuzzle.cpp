#include "app/UPuzzle.h"

#include <array>
#include <cmath>
#include <filesystem>
#include <utility>

#include "app/Unit1.h"
#include "classic/UGlowne.h"
#include "images/Jpeg.h"

namespace {

const Color kPanelGreen = RGB(87, 139, 85);
const Color kBlack = RGB(0, 0, 0);

struct PictureLevel {
    int left, top, width, height;
    const char* hint;
    int pictureSize;
    int markerTop;
};

// The balls of the picture-level slider, easiest at the bottom.
constexpr std::array<PictureLevel, 4> kPictureLevels{{
    {7, 248, 17, 13, "Łatwy - 16 pól", 4, 240},
    {7, 208, 17, 17, "Trudniejszy - 25 pól", 5, 202},
    {7, 168, 17, 17, "Trudny - 36 pól", 6, 164},
    {7, 128, 17, 21, "Dla wytrwałych - 49 pól", 7, 126},
}};

struct ClassicLevel {
    int left, top, width, height;
    const char* hint;
    int classicLevel;
    int hardLevelId;  // 0: the level leaves HardLevelId alone
    int markerTop;
};

constexpr std::array<ClassicLevel, 10> kClassicLevels{{
    {7, 248, 17, 17, "Łatwy - 9 pól", 3, 0, 240},
    {7, 222, 17, 17, "Klasyczny - 16 pól", 4, 0, 218},
    {7, 197, 17, 17, "Klasyczny - 25 pól", 5, 0, 190},
    {7, 168, 17, 21, "Klasyczny - 36 pól", 6, 0, 166},
    {7, 144, 17, 21, "Klasyczny - 49 pól", 7, 0, 140},
    {7, 120, 17, 21, "Trudny", 8, 45, 115},
    {7, 94, 17, 21, "Trudniejszy", 9, 46, 90},
    {7, 69, 17, 21, "Bardzo trudny", 10, 47, 65},
    {7, 44, 17, 21, "Maksymalnie trudny", 11, 48, 40},
    {7, 18, 17, 21, "Przerażająco trudny", 12, 49, 15},
}};

constexpr std::array<const char*, 3> kChoicePictures{"tloAnimals", "TloSwiat", "tloLord"};

const char* const kCurrentSettings = "Aktualne ustawienia: Klockownia ";
const char* const kThisMode = "Pracujesz właśnie w tym trybie";

template <typename T>
T* Make(QWidget* parent, const char* name, int left, int top, int width, int height) {
    auto* control = new T(parent);  // owned by parent
    control->SetName(name);
    control->SetBounds(left, top, width, height);
    return control;
}

TLabel* MakeLabel(QWidget* parent, const char* name, int left, int top, int width, int height,
                  const std::string& text = {}) {
    auto* label = Make<TLabel>(parent, name, left, top, width, height);
    label->SetFont(11, true);
    label->SetFontColor(kLabelWhite);
    label->SetCaption(text);
    return label;
}

TLabel* MakeClickLabel(QWidget* parent, const char* name, int left, int top, int width, int height,
                       const std::string& text = {}) {
    auto* label = MakeLabel(parent, name, left, top, width, height, text);
    label->SetHandCursor(true);
    return label;
}

TImage* MakeImage(QWidget* parent, const char* name, int width, int height) {
    return Make<TImage>(parent, name, 0, 0, width, height);
}

// New game label silver and deaf for the whole set-up, white again however the set-up ends.
class NewGameLabelLock {
public:
    explicit NewGameLabelLock(TLabel* label) : label_(label) {
        label_->SetFontColor(kLabelSilver);
        label_->SetEnabled(false);
    }
    ~NewGameLabelLock() {
        label_->SetFontColor(kLabelWhite);
        label_->SetEnabled(true);
    }
    NewGameLabelLock(const NewGameLabelLock&) = delete;
    NewGameLabelLock& operator=(const NewGameLabelLock&) = delete;

private:
    TLabel* label_;
};

}  // namespace

TFPuzzle::TFPuzzle(GameSettings& settings, Platform& platform, const ResourceStore& store,
                   QWidget* parent)
    : TForm(parent),
      settings_(settings),
      platform_(platform),
      store_(store),
      game_(std::make_unique<PictureGame>(settings, platform, store, *this)) {
    SetName("FPuzzle");
    SetTitle("Klockownia");
    SetColor(RGB(0, 64, 0));
    SetBounds(0, 0, 802, 583);
    CreateControls();
    WireEvents();
}

TFPuzzle::~TFPuzzle() = default;

void TFPuzzle::CreateControls() {
    PTlo = Make<TPanel>(this, "PTlo", 0, 0, 800, 572);
    PMaly = Make<TPanel>(PTlo, "PMaly", 637, 64, 105, 105);
    PMaly->SetColor(kPanelGreen);
    PMaly->SetVisible(false);
    ImMaly = MakeImage(PMaly, "ImMaly", 105, 105);
    ImMaly->SetStretch(true);
    LKomentarz = MakeLabel(PTlo, "LKomentarz", 10, 543, 471, 17,
                           "Aktualne ustawienia: Klockownia graficzna, obrazek nr 1, poziom łatwy");
    ImTlo = MakeImage(PTlo, "ImTlo", 800, 572);
    ImTlo->AssignJpegOnDemand(store_, "Tlo");
    PGlowny = Make<TPanel>(PTlo, "PGlowny", 84, 79, 420, 420);
    PGlowny->SetColor(kPanelGreen);
    PGlowny->SetVisible(false);
    ImObraz = MakeImage(PGlowny, "ImObraz", 420, 420);
    PWybor = Make<TPanel>(PTlo, "PWybor", 524, 190, 186, 279);
    PWybor->SetColor(kPanelGreen);
    PWybor->SetVisible(false);
    ImWybor = MakeImage(PWybor, "ImWybor", 186, 279);
    ImWybor->SetHandCursor(true);
    LNowaPlansza =
        MakeClickLabel(PTlo, "LNowaPlansza", 568, 552, 209, 13, "Pomieszaj elementy na obrazku");
    LNowaPlansza->SetAlignment(TAlignment::taCenter);
    LNowaPlansza->SetHint("Rozpoczyna grę przy aktualnych ustawieniach");
    LClose = MakeClickLabel(PTlo, "LClose", 752, 8, 33, 33);
    LClose->SetHint("Zamknij");

    PPoziomGraf = Make<TPanel>(PTlo, "PPoziomGraf", 730, 188, 35, 276);
    PPoziomGraf->SetVisible(false);
    Image2 = MakeImage(PPoziomGraf, "Image2", 35, 276);
    // The sliders and their balls lie on panels closed at start: decoded when first opened.
    Image2->AssignJpegOnDemand(store_, "SuwakGraf");
    PKulkaGraf = Make<TPanel>(PPoziomGraf, "PKulkaGraf", 3, 240, 25, 27);
    Image3 = MakeImage(PKulkaGraf, "Image3", 25, 27);
    Image3->AssignJpegOnDemand(store_, "Kulka");
    Image3->SetHint(kPictureLevels[0].hint);
    const char* const grafNames[] = {"LGraf1", "LGraf2", "LGraf3", "LGraf4"};
    TLabel** grafs[] = {&LGraf1, &LGraf2, &LGraf3, &LGraf4};
    for (std::size_t i = 0; i < kPictureLevels.size(); ++i) {
        const auto& l = kPictureLevels[i];
        *grafs[i] = MakeLabel(PPoziomGraf, grafNames[i], l.left, l.top, l.width, l.height);
        (*grafs[i])->SetHint(l.hint);
    }

    LPoziom = MakeClickLabel(PTlo, "LPoziom", 720, 480, 49, 17, " Poziom");
    LPoziom->SetWordWrap(true);
    LWybor = MakeClickLabel(PTlo, "LWybor", 553, 474, 137, 13, "      Wybór obrazka");
    LKlasyczna =
        MakeClickLabel(PTlo, "LKlasyczna", 570, 513, 89, 33, "    Klockownia       klasyczna");
    LKlasyczna->SetWordWrap(true);
    LObrazkowa =
        MakeClickLabel(PTlo, "LObrazkowa", 682, 513, 89, 33, "    Klockownia       obrazkowa");
    LObrazkowa->SetWordWrap(true);
    LObrazkowa->SetFontColor(kLabelSilver);

    PPoziomKlas = Make<TPanel>(PTlo, "PPoziomKlas", 730, 188, 35, 276);
    PPoziomKlas->SetVisible(false);
    Image1 = MakeImage(PPoziomKlas, "Image1", 35, 276);
    Image1->AssignJpegOnDemand(store_, "SuwakKlas");
    const char* const pozNames[] = {"LPoz1", "LPoz2", "LPoz3", "LPoz4", "LPoz5",
                                    "LPoz6", "LPoz7", "LPoz8", "LPoz9", "LPoz10"};
    TLabel** pozs[] = {&LPoz1, &LPoz2, &LPoz3, &LPoz4, &LPoz5,
                       &LPoz6, &LPoz7, &LPoz8, &LPoz9, &LPoz10};
    for (std::size_t i = 0; i < kClassicLevels.size(); ++i) {
        if (i == 4) {
            // The marker was laid in between the fourth and the fifth label.
            PKulkaKlas = Make<TPanel>(PPoziomKlas, "PKulkaKlas", 3, 240, 25, 27);
            Image4 = MakeImage(PKulkaKlas, "Image4", 25, 27);
            Image4->AssignJpegOnDemand(store_, "Kulka");
            Image4->SetHint(kPictureLevels[0].hint);
        }
        const auto& l = kClassicLevels[i];
        *pozs[i] = MakeLabel(PPoziomKlas, pozNames[i], l.left, l.top, l.width, l.height);
        (*pozs[i])->SetHint(l.hint);
    }

    LMinimize = MakeClickLabel(PTlo, "LMinimize", 712, 16, 33, 33);
    LMinimize->SetHint("Minimalizuj");
    LHelp = MakeClickLabel(PTlo, "LHelp", 508, 536, 25, 25, " ?");
    LHelp->SetFont(16, true);

    InnaPlanszaBut = Make<TColor95Button>(PWybor, "InnaPlanszaBut", 154, 247, 25, 25);
    InnaPlanszaBut->SetCaption("<->");
    InnaPlanszaBut->SetFont(11, true, kLabelWhite);
    InnaPlanszaBut->SetColor(RGB(0, 64, 0));
    InnaPlanszaBut->SetStyle(TButtonStyle::bsGradient);
    InnaPlanszaBut->SetOptions(boShowMouseFocus | boDitherPattern | boAutoBlackWhiteText);
    InnaPlanszaBut->SetHint("Inne obrazki");
    InnaPlanszaBut->SetHandCursor(true);

    // Panels lie over the labels by themselves; the background goes under the labels too.
    ImTlo->SendToBack();
}

void TFPuzzle::WireEvents() {
    ImTlo->OnClick = [this] { ImTloClick(); };
    ImTlo->OnMouseMove = [this](int, int) { ImTloMouseMove(); };
    ImObraz->OnMouseDown = [this](TMouseButton, int x, int y) { ImObrazMouseDown(x, y); };
    ImWybor->OnMouseDown = [this](TMouseButton, int x, int y) { ImWyborMouseDown(x, y); };
    ImWybor->OnMouseMove = [this](int, int) { ImWyborMouseMove(); };
    InnaPlanszaBut->OnClick = [this] { InnaPlanszaButClick(); };
    InnaPlanszaBut->OnMouseMove = [this](int, int) { InnaPlanszaButMouseMove(); };
    LNowaPlansza->OnClick = [this] { LNowaPlanszaClick(); };
    LNowaPlansza->OnMouseMove = [this](int, int) { LNowaPlanszaMouseMove(); };
    LClose->OnClick = [this] { LCloseClick(); };
    LMinimize->OnClick = [this] { LMinimizeClick(); };
    LHelp->OnClick = [this] { LHelpClick(); };
    LHelp->OnMouseMove = [this](int, int) { LHelpMouseMove(); };
    LPoziom->OnClick = [this] { LPoziomClick(); };
    LPoziom->OnMouseMove = [this](int, int) { LPoziomMouseMove(); };
    LWybor->OnClick = [this] { LWyborClick(); };
    LWybor->OnMouseMove = [this](int, int) { LWyborMouseMove(); };
    LKlasyczna->OnClick = [this] { LKlasycznaClick(); };
    LKlasyczna->OnMouseMove = [this](int, int) { LKlasycznaMouseMove(); };
    LObrazkowa->OnClick = [this] { LObrazkowaClick(); };
    LObrazkowa->OnMouseMove = [this](int, int) { LObrazkowaMouseMove(); };
    Image2->OnMouseMove = [this](int, int) { Image2MouseMove(); };
    Image1->OnMouseMove = [this](int, int) { Image2MouseMove(); };
    for (int level = 1; level <= 4; ++level)
        LGraf(level)->OnClick = [this, level] { LGrafClick(level); };
    for (int level = 1; level <= 10; ++level)
        LPoz(level)->OnClick = [this, level] { LPozClick(level); };
}

void TFPuzzle::Attach(TForm1* about, TFGlowne* classic) {
    about_ = about;
    classic_ = classic;
    if (about_ != nullptr) about_->SetBoardPanel(PGlowny);
}

TLabel* TFPuzzle::LGraf(int level) const {
    const std::array<TLabel*, 4> labels{LGraf1, LGraf2, LGraf3, LGraf4};
    return labels.at(static_cast<std::size_t>(level - 1));
}

TLabel* TFPuzzle::LPoz(int level) const {
    const std::array<TLabel*, 10> labels{LPoz1, LPoz2, LPoz3, LPoz4, LPoz5,
                                         LPoz6, LPoz7, LPoz8, LPoz9, LPoz10};
    return labels.at(static_cast<std::size_t>(level - 1));
}

// --- start-up and close ---

void TFPuzzle::FitToWorkArea(Rect workArea) {
    const int width = workArea.Right - workArea.Left;
    const int height = workArea.Bottom - workArea.Top;
    SetBounds(workArea.Left, workArea.Top, width, height);
    // Half-way values go to the even neighbour, as the default rounding mode does.
    PTlo->SetLeft(static_cast<int>(std::nearbyint((width - 800) / 2.0)));
    PTlo->SetTop(static_cast<int>(std::nearbyint((height - 572) / 2.0)));
}

void TFPuzzle::FormShow() {
    FitToWorkArea(Application::WorkArea());
    settings_.PictureSet = 1;
    settings_.PictureNumber = 1;
    PreparePictureDefaults();
    game_->PrepareEmptyTiles();
    settings_.Playing = false;
    settings_.PictureMode = true;
    game_->RefreshBoardPicture(PictureGame::LoadPause::Skip);
    DiscoverPacks();
}

void TFPuzzle::PreparePictureDefaults() {
    try {
        LoadJpegResource(store_, "tloAnimals", game_->WorkBitmap());
        ImWybor->Assign(game_->WorkBitmap());
    } catch (const std::exception&) {
        ReportMissingGraphics();
    }
    settings_.ChoiceFrame = Rect{1, 1, 89, 89};
    DrawChoiceFrame(kLabelWhite);
    settings_.PictureSize = 4;
    settings_.TileSize = 105;
    settings_.StartDir = std::filesystem::current_path().string();
}

void TFPuzzle::ReportMissingGraphics() {
    platform_.messageBox.Show("Brak jednego z plików graficznych. Nastąpi zamknięcie programu",
                              "Błąd");
    Application::Terminate();
}

void TFPuzzle::DiscoverPacks() {
    packs_.DiscoverPacks(settings_);
}

void TFPuzzle::ReleasePacks() {
    packs_.ReleasePacks();
}

void TFPuzzle::FormClose() {
    // The empty tiles live as long as the board that draws them: a shuffle still replaying
    // when the close request came keeps painting into valid bitmaps.
    game_->WorkBitmap() = Bitmap{};
    ReleasePacks();
}

void TFPuzzle::LCloseClick() {
    Application::Terminate();
}

void TFPuzzle::LMinimizeClick() {
    Application::Minimize();
}

void TFPuzzle::LHelpClick() {
    if (about_ != nullptr) about_->ShowModal();
}

// --- shared steps ---

void TFPuzzle::Status(const std::string& text) {
    platform_.status.SetText(text);
}

bool TFPuzzle::BoardBusy() const {
    return game_->Shuffling() || (classic_ != nullptr && classic_->Busy());
}

void TFPuzzle::ClosePanels() {
    if (PPoziomGraf->Visible()) {
        LPoziom->SetFontColor(kLabelWhite);
        PPoziomGraf->SetVisible(false);
    }
    if (PWybor->Visible()) {
        LWybor->SetFontColor(kLabelWhite);
        PWybor->SetVisible(false);
    }
    if (PPoziomKlas->Visible()) {
        LPoziom->SetFontColor(kLabelWhite);
        PPoziomKlas->SetVisible(false);
    }
}

void TFPuzzle::ClosePictureLevelPanel() {
    LPoziom->SetFontColor(kLabelWhite);
    PPoziomGraf->SetVisible(false);
    platform_.pump.ProcessMessages();
    settings_.Playing = false;
}

void TFPuzzle::ApplyClassicLevel() {
    LPoziom->SetFontColor(kLabelWhite);
    PPoziomKlas->SetVisible(false);
    if (classic_ != nullptr) classic_->ChangeClassicLevel();
    settings_.ClassicPlaying = false;
}

void TFPuzzle::HidePictureBoard() {
    PGlowny->SetVisible(false);
    PMaly->SetVisible(false);
}

// --- mode, level and new game ---

void TFPuzzle::LKlasycznaClick() {
    PPoziomGraf->SetVisible(false);
    PPoziomKlas->SetVisible(false);
    if (!settings_.PictureMode) {
        platform_.beeper.Beep();
        Status(kThisMode);
        return;
    }
    if (BoardBusy()) return;
    settings_.ClassicPlaying = false;
    ClosePanels();
    LWybor->SetFontColor(kLabelSilver);
    LKlasyczna->SetFontColor(kLabelSilver);
    settings_.PictureMode = false;
    LObrazkowa->SetFontColor(kLabelWhite);
    HidePictureBoard();
    // Every visit to classic mode starts at the 7x7 board.
    settings_.ClassicLevel = 7;
    PKulkaKlas->SetTop(kClassicLevels[4].markerTop);
    Image4->SetHint(LPoz5->Hint());
    if (classic_ != nullptr) {
        classic_->OpenClassicBoard(PTlo->Left(), PTlo->Top());
        classic_->Show();
    }
}

void TFPuzzle::LObrazkowaClick() {
    PPoziomGraf->SetVisible(false);
    PPoziomKlas->SetVisible(false);
    if (settings_.PictureMode) {
        platform_.beeper.Beep();
        Status(kThisMode);
        return;
    }
    if (BoardBusy()) return;
    if (classic_ != nullptr) classic_->Close();
    settings_.PictureMode = true;
    LWybor->SetFontColor(kLabelWhite);
    LKlasyczna->SetFontColor(kLabelWhite);
    LObrazkowa->SetFontColor(kLabelSilver);
    ClosePanels();
    platform_.pump.ProcessMessages();
    game_->RefreshBoardPicture();
    settings_.Playing = false;
}

void TFPuzzle::LPoziomClick() {
    if (PWybor->Visible()) PWybor->SetVisible(false);
    TPanel* panel = settings_.PictureMode ? PPoziomGraf : PPoziomKlas;
    if (panel->Visible()) {
        LPoziom->SetFontColor(kLabelWhite);
        panel->SetVisible(false);
    } else {
        LPoziom->SetFontColor(kLabelSilver);
        panel->SetVisible(true);
    }
}

void TFPuzzle::LGrafClick(int level) {
    if (BoardBusy()) return;
    const auto& row = kPictureLevels.at(static_cast<std::size_t>(level - 1));
    settings_.PictureSize = row.pictureSize;
    PKulkaGraf->SetTop(row.markerTop);
    Image3->SetHint(LGraf(level)->Hint());
    ClosePictureLevelPanel();
    game_->RefreshBoardPicture();
}

void TFPuzzle::LPozClick(int level) {
    if (BoardBusy()) return;
    const auto& row = kClassicLevels.at(static_cast<std::size_t>(level - 1));
    settings_.ClassicLevel = row.classicLevel;
    if (row.hardLevelId != 0) settings_.HardLevelId = row.hardLevelId;
    PKulkaKlas->SetTop(row.markerTop);
    Image4->SetHint(LPoz(level)->Hint());
    ApplyClassicLevel();
}

void TFPuzzle::LWyborClick() {
    PPoziomGraf->SetVisible(false);
    PPoziomKlas->SetVisible(false);
    if (settings_.PictureMode) {
        if (PWybor->Visible()) {
            LWybor->SetFontColor(kLabelWhite);
            PWybor->SetVisible(false);
        } else {
            LWybor->SetFontColor(kLabelGray);
            PWybor->SetVisible(true);
        }
    } else {
        platform_.beeper.Beep();
        Status("W trybie klasycznym ta opcja jest nieaktywna");
    }
}

void TFPuzzle::LNowaPlanszaClick() {
    if (BoardBusy()) return;
    PPoziomGraf->SetVisible(false);
    PPoziomKlas->SetVisible(false);
    settings_.Playing = false;
    settings_.ClassicPlaying = false;
    NewGameLabelLock lock(LNowaPlansza);
    ClosePanels();
    if (settings_.PictureMode) {
        game_->RefreshBoardPicture();
        game_->ShufflePicture();
        settings_.Playing = true;
    } else if (classic_ != nullptr) {
        classic_->NewClassicGame();
    }
}

void TFPuzzle::ImTloClick() {
    ClosePanels();
}

void TFPuzzle::ImObrazMouseDown(int x, int y) {
    game_->ImObrazMouseDown(x, y);
}

// --- status texts of the mouse moves ---

void TFPuzzle::ImTloMouseMove() {
    if (settings_.PictureMode)
        Status(std::string(kCurrentSettings) + "obrazkowa, poziom: " + Image3->Hint());
    else
        Status(std::string(kCurrentSettings) + "klasyczna,  poziom: " + Image4->Hint());
}

void TFPuzzle::LPoziomMouseMove() {
    Status("Otwiera i zamyka okno, w którym możesz zmienić poziom gry");
}

void TFPuzzle::Image2MouseMove() {
    Status("Klikając na zielone kulki wybierasz poziom gry. Czytaj dymki podpowiedzi.");
}

void TFPuzzle::LWyborMouseMove() {
    Status("Wybór obrazka, gdy gramy w trybie obrazkowym");
}

void TFPuzzle::LNowaPlanszaMouseMove() {
    Status("Rozpoczyna nową grę przy aktualnych ustawieniach");
}

void TFPuzzle::LKlasycznaMouseMove() {
    Status(settings_.PictureMode ? "Ustawia planszę klasyczną - liczbową" : kThisMode);
}

void TFPuzzle::LObrazkowaMouseMove() {
    Status(settings_.PictureMode ? kThisMode
                                 : "Ustawia planszę obrazkową - układamy fragmenty obrazka");
}

void TFPuzzle::LHelpMouseMove() {
    Status("Krótka informacja o programie");
}

void TFPuzzle::InnaPlanszaButMouseMove() {
    Status("Zmień zestaw obrazków");
}

void TFPuzzle::ImWyborMouseMove() {
    Status("Wybierz interesujący Cię obrazek");
}

// --- picture choice panel ---

int TFPuzzle::PictureAtPoint(int x, int y) {
    // The gaps between the thumbnails belong to the right column and the lower rows.
    const int column = x < 90 ? 0 : 1;
    const int row = y < 90 ? 0 : (y > 181 ? 2 : 1);
    return 2 * row + column + 1;
}

void TFPuzzle::DrawChoiceFrame(Color colour) {
    const Rect& f = settings_.ChoiceFrame;
    const std::array<Point, 5> outline{{{f.Left, f.Bottom},
                                        {f.Left, f.Top},
                                        {f.Right, f.Top},
                                        {f.Right, f.Bottom},
                                        {f.Left, f.Bottom}}};
    ImWybor->Picture().Polyline(outline, colour);
    ImWybor->Changed();
}

void TFPuzzle::MoveChoiceFrame() {
    DrawChoiceFrame(kBlack);
    const int n = settings_.PictureNumber;
    const int left = n % 2 == 1 ? 1 : 91;
    const int top = n <= 2 ? 1 : (n <= 4 ? 92 : 184);
    settings_.ChoiceFrame = Rect{left, top, left + 89, top + 89};
    DrawChoiceFrame(kLabelWhite);
}

void TFPuzzle::ImWyborMouseDown(int x, int y) {
    if (BoardBusy()) return;
    settings_.PictureNumber = PictureAtPoint(x, y);
    MoveChoiceFrame();
    PWybor->SetVisible(false);
    LWybor->SetFontColor(kLabelWhite);
    platform_.pump.ProcessMessages();
    settings_.Playing = false;
    game_->RefreshBoardPicture();
}

void TFPuzzle::InnaPlanszaButClick() {
    if (BoardBusy()) return;
    settings_.PictureNumber = 1;
    settings_.PictureSet =
        settings_.PictureSet < settings_.PackCount + 3 ? settings_.PictureSet + 1 : 1;
    if (settings_.PictureSet <= 3) {
        LoadJpegResource(store_,
                         kChoicePictures.at(static_cast<std::size_t>(settings_.PictureSet - 1)),
                         game_->WorkBitmap());
        ImWybor->Assign(game_->WorkBitmap());
    } else {
        Bitmap choice(186, 279);
        packs_.LoadPackChoicePicture(settings_, settings_.PictureSet - 4, choice);
        ImWybor->Assign(choice);
    }
    MoveChoiceFrame();
    settings_.Playing = false;
    game_->RefreshBoardPicture();
}

// --- the picture board's view ---

Bitmap& TFPuzzle::BoardImage() {
    return ImObraz->Picture();
}

void TFPuzzle::BoardImageChanged() {
    ImObraz->Changed();
}

void TFPuzzle::SetBoardImage(const Bitmap& bitmap) {
    ImObraz->Assign(bitmap);
}

void TFPuzzle::SetMiniature(const Bitmap& bitmap) {
    ImMaly->Assign(bitmap);
}

void TFPuzzle::ShowBoardPanels() {
    if (!PMaly->Visible()) PMaly->SetVisible(true);
    PGlowny->SetVisible(true);
}

void TFPuzzle::LoadPackPicture(int packIndex, int pictureNumber) {
    Bitmap board(420, 420);
    Bitmap miniature(105, 105);
    // Throws before anything is handed over: a pack that fails leaves the board as it was.
    packs_.LoadPackPicture(settings_, packIndex, pictureNumber, board, miniature);
    ImMaly->Assign(miniature);
    ImObraz->Assign(board);
    platform_.pump.ProcessMessages();
    platform_.sleeper.Sleep(10);
    ShowBoardPanels();
}
