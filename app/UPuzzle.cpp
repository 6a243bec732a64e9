#include "app/UPuzzle.h"

#include <QApplication>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <initializer_list>
#include <utility>

#include "app/ChoicePanel.h"
#include "app/GameKeys.h"
#include "app/HelpForm.h"
#include "app/LevelSlider.h"
#include "app/OptionsForm.h"
#include "app/ResultsBox.h"
#include "app/ScoreKeeper.h"
#include "app/TileNumbers.h"
#include "app/UGlowne.h"
#include "app/Unit1.h"
#include "images/Art.h"
#include "toolkit/Accessibility.h"

namespace {

const Color kPanelGreen = RGB(87, 139, 85);

const char* const kThisMode = QT_TRANSLATE_NOOP("TFPuzzle", "Pracujesz właśnie w tym trybie");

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

}  // namespace

TFPuzzle::TFPuzzle(GameSettings& settings, Platform& platform, const ResourceStore& store)
    : settings_(settings),
      platform_(platform),
      store_(store),
      game_(std::make_unique<PictureGame>(platform, store, *this)) {
    WireGame(*game_);
    SetName("FPuzzle");
    SetTitle("Klockownia");
    SetColor(RGB(0, 64, 0));
    SetBounds(0, 0, 802, 583);
    options_ = std::make_unique<OptionsKeeper>(platform_.worker, std::filesystem::path{});
    CreateControls();
    WireEvents();
    // A ball with the keyboard cursor names its level on the status line, as the mouse's does.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        for (LevelSlider* levels : {pictureLevels_.get(), classicLevels_.get()})
            if (levels->IsBall(now) && levels->Panel->Visible())
                Status(static_cast<TLabel*>(now)->Hint());
    });
    ApplyArtScale();
}

TFPuzzle::~TFPuzzle() = default;

void TFPuzzle::CreateControls() {
    PTlo = Make<TPanel>(this, "PTlo", 0, 0, 800, 572);
    PMaly = Make<TPanel>(PTlo, "PMaly", 637, 64, 105, 105);
    PMaly->SetColor(kPanelGreen);
    PMaly->SetVisible(false);
    ImMaly = MakeImage(PMaly, "ImMaly", 105, 105);
    ImMaly->SetStretch(true);
    LKomentarz = MakeLabel(
        PTlo, "LKomentarz", 10, 543, 471, 17,
        tr("Aktualne ustawienia: Klockownia graficzna, obrazek nr 1, poziom łatwy").toStdString());
    ImTlo = MakeImage(PTlo, "ImTlo", 800, 572);
    ImTlo->AssignJpegOnDemand(store_, std::string(kBackgroundPicture));
    PGlowny = Make<TPanel>(PTlo, "PGlowny", 84, 79, 420, 420);
    PGlowny->SetColor(kPanelGreen);
    PGlowny->SetVisible(false);
    ImObraz = MakeImage(PGlowny, "ImObraz", 420, 420);
    PWybor = Make<TPanel>(PTlo, "PWybor", 524, 190, 186, 279);
    PWybor->SetColor(kPanelGreen);
    PWybor->SetVisible(false);
    ImWybor = MakeImage(PWybor, "ImWybor", 186, 279);
    ImWybor->SetHandCursor(true);
    LNowaPlansza = MakeClickLabel(PTlo, "LNowaPlansza", 568, 552, 209, 13,
                                  tr("Pomieszaj elementy na obrazku").toStdString());
    LNowaPlansza->SetAlignment(TAlignment::taCenter);
    LNowaPlansza->SetHint(tr("Rozpoczyna grę przy aktualnych ustawieniach").toStdString());
    LClose = MakeClickLabel(PTlo, "LClose", 752, 8, 33, 33);
    LClose->SetHint(tr("Zamknij").toStdString());

    pictureLevels_ = std::make_unique<LevelSlider>(
        PTlo, store_,
        LevelSlider::Names{"PPoziomGraf", "Image2", "PKulkaGraf", "Image3", "LGraf", "SuwakGraf"},
        kPictureLevelBalls, 0);
    pictureLevels_->Bind(PPoziomGraf, Image2, PKulkaGraf, Image3,
                         {&LGraf1, &LGraf2, &LGraf3, &LGraf4});

    LPoziom = MakeClickLabel(PTlo, "LPoziom", 720, 480, 49, 17, tr(" Poziom").toStdString());
    LPoziom->SetWordWrap(true);
    LWybor =
        MakeClickLabel(PTlo, "LWybor", 553, 474, 137, 13, tr("      Wybór obrazka").toStdString());
    choice_ = std::make_unique<ChoicePanel>(settings_, game_->Settings(), PWybor, ImWybor, LWybor);
    LKlasyczna = MakeClickLabel(PTlo, "LKlasyczna", 570, 513, 89, 33,
                                tr("    Klockownia       klasyczna").toStdString());
    LKlasyczna->SetWordWrap(true);
    LObrazkowa = MakeClickLabel(PTlo, "LObrazkowa", 682, 513, 89, 33,
                                tr("    Klockownia       obrazkowa").toStdString());
    LObrazkowa->SetWordWrap(true);
    LObrazkowa->SetFontColor(kLabelSilver);

    // The marker lies over the first four balls' labels and under the rest.
    classicLevels_ = std::make_unique<LevelSlider>(
        PTlo, store_,
        LevelSlider::Names{"PPoziomKlas", "Image1", "PKulkaKlas", "Image4", "LPoz", "SuwakKlas"},
        kClassicLevelBalls, 4);
    classicLevels_->Bind(
        PPoziomKlas, Image1, PKulkaKlas, Image4,
        {&LPoz1, &LPoz2, &LPoz3, &LPoz4, &LPoz5, &LPoz6, &LPoz7, &LPoz8, &LPoz9, &LPoz10});

    LMinimize = MakeClickLabel(PTlo, "LMinimize", 712, 16, 33, 33);
    LMinimize->SetHint(tr("Minimalizuj").toStdString());
    LHelp = MakeClickLabel(PTlo, "LHelp", 508, 536, 25, 25, " ?");
    LHelp->SetFont(16, true);
    // Between the board's frame and the status line, where no panel reaches.
    LOpcje = MakeClickLabel(PTlo, "LOpcje", 12, 518, 160, 14, tr("Ustawienia").toStdString());
    LOpcje->SetHint(tr("Ustawienia gry (klawisz O)").toStdString());

    InnaPlanszaBut = Make<TColor95Button>(PWybor, "InnaPlanszaBut", 154, 247, 25, 25);
    InnaPlanszaBut->SetCaption("<->");
    InnaPlanszaBut->SetFont(11, true, kLabelWhite);
    InnaPlanszaBut->SetColor(RGB(0, 64, 0));
    InnaPlanszaBut->SetStyle(TButtonStyle::bsGradient);
    InnaPlanszaBut->SetOptions(boShowMouseFocus | boDitherPattern | boAutoBlackWhiteText);
    InnaPlanszaBut->SetHint(tr("Inne obrazki").toStdString());
    InnaPlanszaBut->SetHandCursor(true);

    AddModes();
    score_ = std::make_unique<ScoreKeeper>(PTlo, platform_,
                                           [this]() -> const ModeGame& { return Mode(); });
    LWynik = score_->Label();

    // Panels lie over the labels by themselves; the background goes under the labels too.
    ImTlo->SendToBack();

    for (TControlMixin* stop : std::initializer_list<TControlMixin*>{
             LKlasyczna, LObrazkowa, LPoziom, LWybor, InnaPlanszaBut, LNowaPlansza, LWynik, LHelp,
             LOpcje, LMinimize, LClose, ImWybor, ImObraz})
        stop->SetTabStop(true);
    SetTabOrder([this] { return TabOrder(); });
}

void TFPuzzle::AddModes() {
    modes_.push_back({game_.get(), pictureLevels_.get(), LObrazkowa,
                      QT_TR_NOOP("Aktualne ustawienia: Klockownia obrazkowa, poziom: %1"),
                      QT_TR_NOOP("Ustawia planszę obrazkową - układamy fragmenty obrazka"),
                      [this] { EnterPictureMode(); }, [this] { LeavePictureMode(); }});
    modes_.push_back({nullptr, classicLevels_.get(), LKlasyczna,
                      QT_TR_NOOP("Aktualne ustawienia: Klockownia klasyczna,  poziom: %1"),
                      QT_TR_NOOP("Ustawia planszę klasyczną - liczbową"),
                      [this] { EnterClassicMode(); }, [this] { classic_->Close(); }});
}

void TFPuzzle::WireGame(ModeGame& game) {
    game.OnStateChanged = [this](PlayState) {
        UpdateNewGameLabel();
        score_->Update();
        if (OnGameStateChanged) OnGameStateChanged();
    };
    game.OnScoreChanged = [this] { score_->Update(); };
}

void TFPuzzle::WireEvents() {
    ImTlo->OnClick = [this] { ImTloClick(); };
    OnKeyDown = [this](int key, Qt::KeyboardModifiers modifiers) { KeyDown(key, modifiers); };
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
    LOpcje->OnClick = [this] { LOpcjeClick(); };
    LOpcje->OnMouseMove = [this](int, int) { LOpcjeMouseMove(); };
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

void TFPuzzle::Attach(TForm1& about, TFGlowne& classic) {
    about_ = &about;
    classic_ = &classic;
    about_->SetBoardPanel(PGlowny);
    modes_[kClassicMode].game = &classic_->Game();
    WireGame(classic_->Game());
    ApplyOptions();
    classic_->OnKeyDown = [this](int key, Qt::KeyboardModifiers modifiers) {
        KeyDown(key, modifiers);
    };
}

std::vector<QWidget*> TFPuzzle::TabOrder() const {
    if (PPoziomGraf->Visible()) return pictureLevels_->TabStops();
    if (PPoziomKlas->Visible()) return classicLevels_->TabStops();
    if (PWybor->Visible()) return {ImWybor, InnaPlanszaBut};
    std::vector<QWidget*> order{LKlasyczna,     LObrazkowa,   LPoziom, LWybor,
                                InnaPlanszaBut, LNowaPlansza, LWynik,  LHelp,
                                LOpcje,         LMinimize,    LClose};
    if (PictureOn() || classic_ == nullptr) {
        order.push_back(ImObraz);
    } else {
        const std::vector<QWidget*> tiles = classic_->TilesInReadingOrder();
        order.insert(order.end(), tiles.begin(), tiles.end());
    }
    return order;
}

bool TFPuzzle::ArrowInPanel(GameKey key) {
    const bool levels = PPoziomGraf->Visible() || PPoziomKlas->Visible();
    if (!levels && !PWybor->Visible()) return false;
    const int columns = key == GameKey::Left ? -1 : key == GameKey::Right ? 1 : 0;
    const int rows = key == GameKey::Up ? -1 : key == GameKey::Down ? 1 : 0;
    if (!levels)
        choice_->MoveSelection(columns, rows);
    else if (rows != 0)  // the harder levels lie higher up the slider
        (PPoziomGraf->Visible() ? pictureLevels_ : classicLevels_)->MoveFocus(-rows);
    return true;
}

void TFPuzzle::ToggleTileNumbers() {
    numbersShown_ = !numbersShown_;
    if (numbers_ == nullptr)
        numbers_ =
            new TileNumbers(ImObraz, [this]() -> const SlidingBoard& { return game_->Board(); });
    numbers_->setVisible(numbersShown_);
    classic_->ShowFixedMarks(numbersShown_);
    if (optionsForm_) optionsForm_->Refresh(Options(), numbersShown_);
    Status((numbersShown_ ? tr("Numery klocków włączone (klawisz N)")
                          : tr("Numery klocków wyłączone (klawisz N)"))
               .toStdString());
}

void TFPuzzle::KeyDown(int key, Qt::KeyboardModifiers modifiers) {
    const auto gameKey = GameKeyOf(key, modifiers);
    if (!gameKey) return;
    ModeGame& mode = Mode();
    const bool arrow = *gameKey == GameKey::Left || *gameKey == GameKey::Right ||
                       *gameKey == GameKey::Up || *gameKey == GameKey::Down;
    if (arrow && ArrowInPanel(*gameKey)) return;
    switch (*gameKey) {
        case GameKey::Left:
            mode.Arrow(SlideDirection::Left);
            break;
        case GameKey::Right:
            mode.Arrow(SlideDirection::Right);
            break;
        case GameKey::Up:
            mode.Arrow(SlideDirection::Up);
            break;
        case GameKey::Down:
            mode.Arrow(SlideDirection::Down);
            break;
        case GameKey::Undo:
            mode.Play().Undo();
            break;
        case GameKey::Redo:
            mode.Play().Redo();
            break;
        case GameKey::Hint:
            mode.Play().Hint();
            break;
        case GameKey::Results:
            score_->ShowResults();
            break;
        case GameKey::NewGame:
            LNowaPlanszaClick();
            break;
        case GameKey::Help:
            ShowHelp();
            break;
        case GameKey::Options:
            LOpcjeClick();
            break;
        case GameKey::Sound:
            ToggleSound();
            break;
        case GameKey::ZoomIn:
        case GameKey::ZoomOut:
        case GameKey::ZoomReset: {
            GameOptions next = Options();
            next.fitScreen = false;
            next.zoom =
                *gameKey == GameKey::ZoomReset
                    ? 0
                    : std::clamp(next.zoom + (*gameKey == GameKey::ZoomIn ? 1 : -1), 0, kMaxZoom);
            SetOptions(next);
            break;
        }
        case GameKey::PictureChoice:
            LWyborClick();
            break;
        case GameKey::Level:
            LPoziomClick();
            break;
        case GameKey::OtherMode:
            SwitchTo((active_ + 1) % modes_.size());
            break;
        case GameKey::TileNumbers:
            ToggleTileNumbers();
            break;
        case GameKey::Escape:
            if (PPoziomGraf->Visible() || PPoziomKlas->Visible() || PWybor->Visible())
                ImTloClick();
            else if (score_->Box() != nullptr && score_->Box()->isVisible())
                score_->Box()->Close();  // the box is up, the keyboard left it for the window
            else if (help_ && help_->isVisible())
                help_->Close();
            else if (optionsForm_ && optionsForm_->isVisible())
                optionsForm_->Close();
            break;
    }
}

void TFPuzzle::KeepOptionsIn(const std::filesystem::path& file) {
    options_ = std::make_unique<OptionsKeeper>(platform_.worker, file);
    ApplyOptions();
}

const GameOptions& TFPuzzle::Options() const {
    return options_->Options();
}

void TFPuzzle::SetOptions(const GameOptions& options) {
    options_->Keep(options);
    ApplyOptions();
}

void TFPuzzle::ApplyOptions() {
    const GameOptions& options = Options();
    platform_.sound.SetOn(options.sound);
    for (const ModeFront& mode : modes_)
        if (mode.game != nullptr) mode.game->Play().SetRuns(options.runs);
    if (optionsForm_) optionsForm_->Refresh(options, numbersShown_);
}

void TFPuzzle::LOpcjeClick() {
    if (!optionsForm_) {
        optionsForm_ = std::make_unique<OptionsForm>(*this);
        optionsForm_->OnChange = [this](const GameOptions& options) {
            const GameOptions before = Options();
            SetOptions(options);
            // The change told, as the keys tell theirs: a reader hears it too.
            const auto told = [this](OptionsForm::Check check, bool on) {
                Status(
                    tr("%1: %2")
                        .arg(OptionsForm::CheckName(check), on ? tr("włączone") : tr("wyłączone"))
                        .toStdString());
            };
            if (options.sound != before.sound) told(OptionsForm::kSound, options.sound);
            if (options.runs != before.runs) told(OptionsForm::kRuns, options.runs);
            if (options.drag != before.drag) told(OptionsForm::kDrag, options.drag);
            if (options.fitScreen != before.fitScreen)
                told(OptionsForm::kFitScreen, options.fitScreen);
            if (options.zoom != before.zoom)
                Status(OptionsForm::ZoomText(options.zoom).toStdString());
        };
        optionsForm_->OnNumbers = [this] { ToggleTileNumbers(); };
    }
    if (optionsForm_->isVisible())
        optionsForm_->Close();
    else
        optionsForm_->ShowOptions(Options(), numbersShown_);
}

void TFPuzzle::LOpcjeMouseMove() {
    Status(HoverText(LOpcje).toStdString());
}

void TFPuzzle::ToggleSound() {
    GameOptions next = Options();
    next.sound = !next.sound;
    SetOptions(next);
    Status((next.sound ? tr("Dźwięk włączony (klawisz S)") : tr("Dźwięk wyłączony (klawisz S)"))
               .toStdString());
}

void TFPuzzle::ShowHelp() {
    if (!help_) help_ = std::make_unique<HelpForm>(*this);
    help_->Show();
}

TLabel* TFPuzzle::LGraf(int level) const {
    return pictureLevels_->Label(level);
}

TLabel* TFPuzzle::LPoz(int level) const {
    return classicLevels_->Label(level);
}

// --- start-up and close ---

void TFPuzzle::FitToWorkArea(Rect workArea) {
    SetBounds(workArea.Left, workArea.Top, workArea.Right - workArea.Left,
              workArea.Bottom - workArea.Top);
    CentrePanel();
}

void TFPuzzle::AskMaximized() {
    maximized_ = true;
    // The whole screen until the desktop answers, and for one that does not maximise.
    const Point screen = Application::ScreenSize();
    resize(screen.X, screen.Y);
    setWindowState(windowState() | Qt::WindowMaximized);
    CentrePanel();
}

void TFPuzzle::CentrePanel() {
    // Half-way values go to the even neighbour, as the default rounding mode does.
    PTlo->SetLeft(static_cast<int>(std::nearbyint((Width() - 800) / 2.0)));
    PTlo->SetTop(static_cast<int>(std::nearbyint((Height() - 572) / 2.0)));
}

bool TFPuzzle::event(QEvent* event) {
    if (event->type() == QEvent::ChildPolished) {
        QObject* child = static_cast<QChildEvent*>(event)->child();
        if (dynamic_cast<TForm*>(child) != nullptr && child != classic_)
            child->installEventFilter(this);
    }
    return TForm::event(event);
}

bool TFPuzzle::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show || event->type() == QEvent::Hide) UpdateClock();
    return TForm::eventFilter(watched, event);
}

void TFPuzzle::changeEvent(QEvent* event) {
    TForm::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange) UpdateClock();
}

void TFPuzzle::UpdateClock() {
    bool covered = isMinimized();
    for (QObject* child : children())
        if (auto* form = dynamic_cast<TForm*>(child); form && form != classic_ && form->isVisible())
            covered = true;
    for (const ModeFront& mode : modes_)
        if (mode.game != nullptr) mode.game->Play().PauseClock(covered);
    if (score_) score_->Update();
}

void TFPuzzle::resizeEvent(QResizeEvent* event) {
    TForm::resizeEvent(event);
    // A window the game placed itself keeps the panel where the work area put it.
    if (maximized_) CentrePanel();
}

void TFPuzzle::ScreenChanged() {
    ApplyArtScale();
}

void TFPuzzle::ApplyArtScale() {
    const int scale = ArtScaleFor(devicePixelRatioF());
    if (scale == artScale_) return;
    artScale_ = scale;
    for (TImage* image : {ImObraz, ImMaly, ImWybor}) image->SetPictureScale(scale);
    RunHandler([this, scale] {
        game_->SetPixelScale(scale);
        // The choice picture, once there, is made again with its frame.
        if (!ImWybor->Picture().Empty()) RefreshChoicePicture();
        // A miniature of the old scale is stretched meanwhile; the next load brings its own.
    });
}

void TFPuzzle::FormShow() {
    if (Application::PlacesWindows())
        FitToWorkArea(Application::WorkArea());
    else
        AskMaximized();
    game_->Settings().PictureSet = 1;
    game_->Settings().PictureNumber = 1;
    PreparePictureDefaults();
    game_->PrepareEmptyTiles();
    active_ = kPictureMode;
    game_->RefreshBoardPicture();
    game_->DiscoverPacks(settings_.StartDir);
}

void TFPuzzle::PreparePictureDefaults() {
    try {
        LoadArtResource(store_, kChoicePictures[0], artScale_, game_->WorkBitmap());
        ImWybor->Assign(game_->WorkBitmap());
    } catch (const std::exception&) {
        ReportMissingGraphics();
    }
    settings_.ChoiceFrame = Rect{1, 1, 89, 89};
    DrawChoiceFrame(kLabelWhite);
    game_->Settings().PictureSize = 4;
    settings_.StartDir = std::filesystem::current_path().string();
}

void TFPuzzle::ReportMissingGraphics() {
    platform_.messageBox.Show(
        tr("Brak jednego z plików graficznych. Nastąpi zamknięcie programu").toStdString(),
        tr("Błąd").toStdString());
    Application::Terminate();
}

void TFPuzzle::FormClose() {
    // A shuffle under way ends here: no step of it runs after the close.
    for (const ModeFront& mode : modes_)
        if (mode.game != nullptr) mode.game->EndGame();
    game_->WorkBitmap() = Bitmap{};
    game_->ReleasePacks();
}

void TFPuzzle::LCloseClick() {
    Application::Terminate();
}

void TFPuzzle::LMinimizeClick() {
    Application::Minimize();
}

void TFPuzzle::LHelpClick() {
    about_->ShowModal();
}

// --- shared steps ---

void TFPuzzle::Status(const std::string& text) {
    platform_.status.SetText(text);
}

bool TFPuzzle::Accepts(PlayCommand command) const {
    return std::all_of(modes_.begin(), modes_.end(), [command](const ModeFront& mode) {
        return mode.game == nullptr || Decide(mode.game->State(), command) == PlayAnswer::Run;
    });
}

bool TFPuzzle::InPlay() const {
    return std::any_of(modes_.begin(), modes_.end(), [](const ModeFront& mode) {
        return mode.game != nullptr && mode.game->State() == PlayState::Playing;
    });
}

void TFPuzzle::LockNewGameLabel() {
    newGameLocked_ = true;
    const bool hadKeyboard = LNowaPlansza->hasFocus();
    LNowaPlansza->SetFontColor(kLabelSilver);
    LNowaPlansza->SetEnabled(false);
    // Qt sends the keyboard of a disabled control on to the next one, where a second Space would
    // not shuffle again; the window holds it, keys and all, till the label is back.
    keyboardParked_ = hadKeyboard;
    if (hadKeyboard) setFocus(Qt::OtherFocusReason);
}

void TFPuzzle::UpdateNewGameLabel() {
    const auto settingUp = [](const ModeFront& mode) {
        if (mode.game == nullptr) return false;
        const PlayState s = mode.game->State();
        return s == PlayState::Loading || s == PlayState::Shuffling;
    };
    if (!newGameLocked_ || startingGame_ || std::any_of(modes_.begin(), modes_.end(), settingUp))
        return;
    newGameLocked_ = false;
    LNowaPlansza->SetFontColor(kLabelWhite);
    LNowaPlansza->SetEnabled(true);
    // Unless the player took the keyboard elsewhere meanwhile.
    if (std::exchange(keyboardParked_, false) && focusWidget() == this)
        LNowaPlansza->setFocus(Qt::OtherFocusReason);
}

void TFPuzzle::ClosePanels() {
    if (PPoziomGraf->Visible()) pictureLevels_->Close(LPoziom);
    if (PWybor->Visible()) choice_->Close();
    if (PPoziomKlas->Visible()) classicLevels_->Close(LPoziom);
}

void TFPuzzle::ClosePictureLevelPanel() {
    pictureLevels_->Close(LPoziom);
}

void TFPuzzle::ApplyClassicLevel() {
    classicLevels_->Close(LPoziom);
    classic_->Game().ChangeClassicLevel();
}

void TFPuzzle::HidePictureBoard() {
    PGlowny->SetVisible(false);
    PMaly->SetVisible(false);
}

// --- mode, level and new game ---

void TFPuzzle::SwitchTo(std::size_t mode) {
    PPoziomGraf->SetVisible(false);
    PPoziomKlas->SetVisible(false);
    if (mode == active_) {
        platform_.beeper.Beep();
        Status(tr(kThisMode).toStdString());
        return;
    }
    if (!Accepts(PlayCommand::Change)) return;
    const ModeFront& from = modes_[active_];
    from.game->EndGame();
    ClosePanels();
    from.leave();
    from.label->SetFontColor(kLabelWhite);
    modes_[mode].label->SetFontColor(kLabelSilver);
    active_ = mode;
    modes_[mode].enter();
}

void TFPuzzle::EnterPictureMode() {
    LWybor->SetFontColor(kLabelWhite);
    game_->RefreshBoardPicture();
}

void TFPuzzle::LeavePictureMode() {
    LWybor->SetFontColor(kLabelSilver);
    HidePictureBoard();
}

void TFPuzzle::EnterClassicMode() {
    // Every visit to classic mode starts at the 7x7 board.
    classic_->Game().Settings().ClassicLevel = kClassicLevelBalls[4].level;
    classicLevels_->Mark(5);
    classic_->OpenClassicBoard(PTlo->Left(), PTlo->Top());
    classic_->Show();
}

void TFPuzzle::LKlasycznaClick() {
    SwitchTo(kClassicMode);
}

void TFPuzzle::LObrazkowaClick() {
    SwitchTo(kPictureMode);
}

void TFPuzzle::LPoziomClick() {
    if (PWybor->Visible()) PWybor->SetVisible(false);
    modes_[active_].levels->Toggle(LPoziom);
}

void TFPuzzle::LGrafClick(int level) {
    if (!Accepts(PlayCommand::Change)) return;
    game_->Settings().PictureSize = pictureLevels_->Ball(level).level;
    pictureLevels_->Mark(level);
    ClosePictureLevelPanel();
    game_->RefreshBoardPicture();
}

void TFPuzzle::LPozClick(int level) {
    if (!Accepts(PlayCommand::Change)) return;
    const LevelBall& ball = classicLevels_->Ball(level);
    ClassicSettings& classic = classic_->Game().Settings();
    classic.ClassicLevel = ball.level;
    if (ball.hardLevelId != 0) classic.HardLevelId = ball.hardLevelId;
    classicLevels_->Mark(level);
    ApplyClassicLevel();
}

void TFPuzzle::LWyborClick() {
    PPoziomGraf->SetVisible(false);
    PPoziomKlas->SetVisible(false);
    if (PictureOn()) {
        choice_->Toggle();
    } else {
        platform_.beeper.Beep();
        Status(tr("W trybie klasycznym ta opcja jest nieaktywna").toStdString());
    }
}

void TFPuzzle::LNowaPlanszaClick() {
    if (!Accepts(PlayCommand::NewGame)) return;
    PPoziomGraf->SetVisible(false);
    PPoziomKlas->SetVisible(false);
    LockNewGameLabel();
    // White again once the game is set up, or at once when it could not start; the old game
    // ending on the way is no reason.
    startingGame_ = true;
    struct Unlock {
        TFPuzzle* window;
        ~Unlock() {
            window->startingGame_ = false;
            window->UpdateNewGameLabel();
        }
    } unlock{this};
    ClosePanels();
    Mode().NewGame();
}

void TFPuzzle::ImTloClick() {
    ClosePanels();
}

void TFPuzzle::ImObrazMouseDown(int x, int y) {
    game_->ImObrazMouseDown(x, y);
}

// --- status texts of the mouse moves ---

QString TFPuzzle::HoverText(const QWidget* control) const {
    if (control == ImTlo) {
        const ModeFront& mode = modes_[active_];
        return tr(mode.settingsText).arg(mode.levels->LevelName());
    }
    if (control == LPoziom) return tr("Otwiera i zamyka okno, w którym możesz zmienić poziom gry");
    if (control == Image2 || control == Image1)
        return tr("Klikając na zielone kulki wybierasz poziom gry. Czytaj dymki podpowiedzi.");
    if (control == LWybor) return tr("Wybór obrazka, gdy gramy w trybie obrazkowym");
    if (control == LNowaPlansza) return tr("Rozpoczyna nową grę przy aktualnych ustawieniach");
    for (std::size_t mode = 0; mode < modes_.size(); ++mode)
        if (control == modes_[mode].label)
            return tr(mode == active_ ? kThisMode : modes_[mode].offerText);
    if (control == LHelp) return tr("Krótka informacja o programie");
    if (control == LOpcje) return tr("Ustawienia gry (klawisz O)");
    if (control == InnaPlanszaBut) return tr("Zmień zestaw obrazków");
    if (control == ImWybor) return tr("Wybierz interesujący Cię obrazek");
    return {};
}

void TFPuzzle::ImTloMouseMove() {
    Status(HoverText(ImTlo).toStdString());
}

void TFPuzzle::LPoziomMouseMove() {
    Status(HoverText(LPoziom).toStdString());
}

void TFPuzzle::Image2MouseMove() {
    Status(HoverText(Image2).toStdString());
}

void TFPuzzle::LWyborMouseMove() {
    Status(HoverText(LWybor).toStdString());
}

void TFPuzzle::LNowaPlanszaMouseMove() {
    Status(HoverText(LNowaPlansza).toStdString());
}

void TFPuzzle::LKlasycznaMouseMove() {
    Status(HoverText(LKlasyczna).toStdString());
}

void TFPuzzle::LObrazkowaMouseMove() {
    Status(HoverText(LObrazkowa).toStdString());
}

void TFPuzzle::LHelpMouseMove() {
    Status(HoverText(LHelp).toStdString());
}

void TFPuzzle::InnaPlanszaButMouseMove() {
    Status(HoverText(InnaPlanszaBut).toStdString());
}

void TFPuzzle::ImWyborMouseMove() {
    Status(HoverText(ImWybor).toStdString());
}

// --- picture choice panel ---

int TFPuzzle::PictureAtPoint(int x, int y) {
    return ChoicePanel::PictureAtPoint(x, y);
}

void TFPuzzle::DrawChoiceFrame(Color colour) {
    choice_->DrawFrame(colour);
}

void TFPuzzle::MoveChoiceFrame() {
    choice_->MoveFrame();
}

void TFPuzzle::ImWyborMouseDown(int x, int y) {
    if (!Accepts(PlayCommand::Change)) return;
    const int picture = PictureAtPoint(x, y);
    if (picture > game_->PictureCount()) return;  // an empty place of a short photo set
    game_->Settings().PictureNumber = picture;
    MoveChoiceFrame();
    choice_->Close();
    game_->RefreshBoardPicture();
}

void TFPuzzle::InnaPlanszaButClick() {
    if (!Accepts(PlayCommand::Change)) return;
    ShowPictureSet(game_->NextSet());
}

void TFPuzzle::ShowPictureSet(int set) {
    game_->Settings().PictureNumber = 1;
    game_->Settings().PictureSet = set;
    Bitmap thumbnails;
    game_->LoadChoicePicture(thumbnails);
    choice_->ShowSet(thumbnails);
    game_->RefreshBoardPicture();
}

void TFPuzzle::RefreshChoicePicture() {
    Bitmap thumbnails;
    game_->LoadChoicePicture(thumbnails);
    choice_->ShowSet(thumbnails);
}

// --- the picture board's view ---

Bitmap& TFPuzzle::BoardImage() {
    return ImObraz->Picture();
}

void TFPuzzle::BoardImageChanged() {
    ImObraz->Changed();
    if (numbers_ != nullptr) numbers_->update();
    ItemsChangedForReaders(ImObraz);
}

void TFPuzzle::SetBoardImage(const Bitmap& bitmap) {
    ImObraz->Assign(bitmap);
    ItemsChangedForReaders(ImObraz);
}

void TFPuzzle::SetMiniature(const Bitmap& bitmap) {
    ImMaly->Assign(bitmap);
}

void TFPuzzle::ShowBoardPanels() {
    if (!PMaly->Visible()) PMaly->SetVisible(true);
    PGlowny->SetVisible(true);
}

void TFPuzzle::RepaintNow() {
    ImObraz->repaint();
    LKomentarz->repaint();
}
