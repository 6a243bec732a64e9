/*
 * Builds the main window, passes its clicks and drags to the picture game and the modes, and shows
 * what the games report back. The controls' texts stand in kControls; controls_ has one slot for
 * each row, which Own fills as the control is made and ApplyControlTexts reads at the end. AddMode
 * then brings the modes, of which the one at active_ answers for levels, new games and settings.
 * Player actions that change a game ask Accepts first, which asks all modes. closing_,
 * startingGame_ and newGameLocked_ hold back callbacks that come at the wrong moment.
 */
#include "app/UPuzzle.h"

#include <QApplication>
#include <QTimer>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "app/ChoicePanel.h"
#include "app/FormParts.h"
#include "app/HelpForm.h"
#include "app/LevelSlider.h"
#include "app/OptionsForm.h"
#include "app/ResultsBox.h"
#include "app/ScoreKeeper.h"
#include "app/TileNumbers.h"
#include "app/Unit1.h"
#include "images/Art.h"
#include "toolkit/Accessibility.h"
#include "toolkit/MessageBox.h"
#include "toolkit/ReaderNews.h"

namespace {

const Color kPanelGreen = RGB(87, 139, 85);

// Said both by SwitchTo and by HoverText. Only marked for the catalogue here; tr() translates it
// where it is used.
const char* const kThisMode = QT_TRANSLATE_NOOP("TFPuzzle", "Pracujesz właśnie w tym trybie");

// The name is set here because Own finds the control's row by it.
template <typename T>
T* Make(QWidget* parent, const char* name, int left, int top, int width, int height) {
    auto* control = new T(parent);  // owned by parent
    control->SetName(name);
    control->SetBounds(left, top, width, height);
    return control;
}

using Tab = TFPuzzle::ControlTexts::Tab;

// The window's own controls, in the order Tab walks them. A caption marked for the catalogue is
// translated; " ?" and "<->" are the same in every language.
constexpr TFPuzzle::ControlTexts kControls[] = {
    {.name = "LKlasyczna",
     .caption = QT_TRANSLATE_NOOP("TFPuzzle", "    Klockownia       klasyczna"),
     .tab = Tab::Mode},
    {.name = "LObrazkowa",
     .caption = QT_TRANSLATE_NOOP("TFPuzzle", "    Klockownia       obrazkowa"),
     .tab = Tab::Mode},
    {.name = "LPoziom",
     .caption = QT_TRANSLATE_NOOP("TFPuzzle", " Poziom"),
     .hover =
         QT_TRANSLATE_NOOP("TFPuzzle", "Otwiera i zamyka okno, w którym możesz zmienić poziom gry"),
     .tab = Tab::Walk},
    {.name = "LWybor",
     .caption = QT_TRANSLATE_NOOP("TFPuzzle", "      Wybór obrazka"),
     .hover = QT_TRANSLATE_NOOP("TFPuzzle", "Wybór obrazka, gdy gramy w trybie obrazkowym"),
     .tab = Tab::Walk},
    {.name = "ImWybor",
     .hover = QT_TRANSLATE_NOOP("TFPuzzle", "Wybierz interesujący Cię obrazek"),
     .tab = Tab::Walk},
    {.name = "InnaPlanszaBut",
     .caption = "<->",
     .hint = QT_TRANSLATE_NOOP("TFPuzzle", "Inne obrazki"),
     .hover = QT_TRANSLATE_NOOP("TFPuzzle", "Zmień zestaw obrazków"),
     .namedByHint = true,
     .tab = Tab::Walk},
    {.name = "LNowaPlansza",
     .caption = QT_TRANSLATE_NOOP("TFPuzzle", "Pomieszaj elementy na obrazku"),
     .hint = QT_TRANSLATE_NOOP("TFPuzzle", "Rozpoczyna grę przy aktualnych ustawieniach"),
     .hover = QT_TRANSLATE_NOOP("TFPuzzle", "Rozpoczyna nową grę przy aktualnych ustawieniach"),
     .tab = Tab::Walk},
    {.name = "LWynik",
     .readerText = QT_TRANSLATE_NOOP("GameReaders", "Pokazuje najlepsze wyniki"),
     .tab = Tab::Walk},
    {.name = "LHelp",
     .caption = " ?",
     .hover = QT_TRANSLATE_NOOP("TFPuzzle", "Krótka informacja o programie"),
     .readerName = QT_TRANSLATE_NOOP("GameReaders", "O programie"),
     .tab = Tab::Walk},
    {.name = "LOpcje",
     .caption = QT_TRANSLATE_NOOP("TFPuzzle", "Ustawienia"),
     .hint = QT_TRANSLATE_NOOP("TFPuzzle", "Ustawienia gry (klawisz O)"),
     .hover = QT_TRANSLATE_NOOP("TFPuzzle", "Ustawienia gry (klawisz O)"),
     .tab = Tab::Walk},
    {.name = "LMinimize", .hint = QT_TRANSLATE_NOOP("TFPuzzle", "Minimalizuj"), .tab = Tab::Walk},
    {.name = "LClose", .hint = QT_TRANSLATE_NOOP("TFPuzzle", "Zamknij"), .tab = Tab::Walk},
    {.name = "ImObraz", .tab = Tab::Board},
    {.name = "LKomentarz",
     .caption = QT_TRANSLATE_NOOP(
         "TFPuzzle", "Aktualne ustawienia: Klockownia graficzna, obrazek nr 1, poziom łatwy")},
};

// A name without a row throws, so a misspelt one stops the window's making instead of leaving a
// control without its texts.
std::size_t RowOf(std::string_view name) {
    for (std::size_t row = 0; row < std::size(kControls); ++row)
        if (kControls[row].name == name) return row;
    throw std::logic_error("No row for the window's control " + std::string(name));
}

// A row without a caption, such as LClose, gives an empty string.
std::string Caption(std::string_view name) {
    const char* caption = kControls[RowOf(name)].caption;
    return caption != nullptr ? TFPuzzle::tr(caption).toStdString() : std::string();
}

TImage* MakeImage(QWidget* parent, const char* name, int width, int height) {
    return Make<TImage>(parent, name, 0, 0, width, height);
}

}  // namespace

QWidget* TFPuzzle::Control::Widget() const {
    // A slot not filled yet holds a null pointer and gives null here, by which ApplyControlTexts
    // finds a control that was never made.
    return std::visit([](auto* made) -> QWidget* { return made; }, control);
}

// The control must already have its name. The row's index serves for controls_ as well, since
// CreateControls fills that in the table's order.
template <typename T>
T* TFPuzzle::Own(T* control) {
    controls_[RowOf(control->Name())].control = control;
    return control;
}

TLabel* TFPuzzle::MakeClickLabel(const char* name, int left, int top, int width, int height) {
    TLabel* label = Own(MakeLabel(PTlo, left, top, width, height, true, Caption(name), name));
    label->SetHandCursor(true);
    return label;
}

TFPuzzle::TFPuzzle(Platform& platform, const ResourceStore& store)
    : TForm(TopLevelKey()),
      PTlo(Make<TPanel>(this, "PTlo", 0, 0, 800, 572)),
      platform_(platform),
      store_(store),
      game_(std::make_unique<PictureGame>(platform, store, *this)),
      frame_(*this, *PTlo) {
    // The handlers set here use score_ and LNowaPlansza, which CreateControls makes further down,
    // so the game must not change state before then.
    WireGame(*game_);
    SetName("FPuzzle");
    SetTitle("Klockownia");
    SetColor(RGB(0, 64, 0));
    SetBounds(0, 0, 802, 583);
    CreateControls();
    WireEvents();
    // A ball with the keyboard cursor names its level on the status line, as its tooltip does.
    ballFocus_ = connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        // The test for a ball comes first: it is what makes the cast to TLabel right, as the focus
        // may go to any widget of the application.
        const LevelSlider* open = OpenSlider();
        if (open != nullptr && open->IsBall(now)) Status(static_cast<TLabel*>(now)->Hint());
    });
    ApplyArtScale();
}

TFPuzzle::~TFPuzzle() {
    // Focus and forms change as the window's parts go: nothing of it is the game's any more.
    closing_ = true;
    // Cut by hand: Qt would do it only in the base class's destructor, after modes_ is gone, and
    // the handler goes through modes_ in OpenSlider.
    disconnect(ballFocus_);
}

void TFPuzzle::CreateControls() {
    // Slots for all rows, in the table's order, before the first Own writes into one by its index.
    for (const ControlTexts& texts : kControls) controls_.push_back({{}, &texts});
    PMaly = Make<TPanel>(PTlo, "PMaly", 637, 64, 105, 105);
    PMaly->SetColor(kPanelGreen);
    PMaly->SetVisible(false);
    ImMaly = MakeImage(PMaly, "ImMaly", 105, 105);
    ImMaly->SetStretch(true);
    LKomentarz = Own(MakeLabel(PTlo, 10, 543, 471, 17, true, Caption("LKomentarz"), "LKomentarz"));
    news_ = std::make_unique<ReaderNews>(LKomentarz);
    ImTlo = MakeImage(PTlo, "ImTlo", 800, 572);
    ImTlo->AssignJpegOnDemand(store_, std::string(kBackgroundPicture));
    PGlowny = Make<TPanel>(PTlo, "PGlowny", 84, 79, 420, 420);
    PGlowny->SetColor(kPanelGreen);
    PGlowny->SetVisible(false);
    ImObraz = Own(MakeImage(PGlowny, "ImObraz", 420, 420));
    PWybor = Make<TPanel>(PTlo, "PWybor", 524, 190, 186, 279);
    PWybor->SetColor(kPanelGreen);
    PWybor->SetVisible(false);
    ImWybor = Own(MakeImage(PWybor, "ImWybor", 186, 279));
    ImWybor->SetHandCursor(true);
    LNowaPlansza = MakeClickLabel("LNowaPlansza", 568, 552, 209, 13);
    LNowaPlansza->SetAlignment(TAlignment::taCenter);
    LClose = MakeClickLabel("LClose", 752, 8, 33, 33);

    LPoziom = MakeClickLabel("LPoziom", 720, 480, 49, 17);
    LPoziom->SetWordWrap(true);
    LWybor = MakeClickLabel("LWybor", 553, 474, 137, 13);
    // After ImWybor and LWybor, since it is handed their pointers as they are now.
    choice_ = std::make_unique<ChoicePanel>(game_->Settings(), PWybor, ImWybor, LWybor);
    LKlasyczna = MakeClickLabel("LKlasyczna", 570, 513, 89, 33);
    LKlasyczna->SetWordWrap(true);
    LObrazkowa = MakeClickLabel("LObrazkowa", 682, 513, 89, 33);
    LObrazkowa->SetWordWrap(true);

    LMinimize = MakeClickLabel("LMinimize", 712, 16, 33, 33);
    LHelp = MakeClickLabel("LHelp", 508, 536, 25, 25);
    LHelp->SetFont(16, true);
    // Between the board's frame and the status line, where no panel reaches.
    LOpcje = MakeClickLabel("LOpcje", 12, 518, 160, 14);

    InnaPlanszaBut = Own(Make<TColor95Button>(PWybor, "InnaPlanszaBut", 154, 247, 25, 25));
    InnaPlanszaBut->SetCaption(Caption("InnaPlanszaBut"));
    InnaPlanszaBut->SetFont(11, true, kLabelWhite);
    InnaPlanszaBut->SetColor(RGB(0, 64, 0));
    InnaPlanszaBut->SetStyle(TButtonStyle::bsGradient);
    InnaPlanszaBut->SetOptions(boShowMouseFocus | boDitherPattern | boAutoBlackWhiteText);
    InnaPlanszaBut->SetHandCursor(true);

    // Both callbacks look the modes up when they are called, so modes that AddMode brings after
    // this are found too.
    score_ = std::make_unique<ScoreKeeper>(
        PTlo, platform_, [this]() -> const ModeGame& { return Mode(); },
        [this] {
            std::vector<ResultsRow> rows;
            for (const auto& mode : modes_) {
                const std::vector<ResultsRow> own = mode->ResultsRows();
                rows.insert(rows.end(), own.begin(), own.end());
            }
            return rows;
        });
    LWynik = Own(score_->Label());

    // Panels lie over the labels by themselves; the background goes under the labels too.
    ImTlo->SendToBack();

    // Last, when each row has its control: a row still without one throws.
    ApplyControlTexts();
    // Handed over as a function, because the order changes with the panel that is open and with
    // the mode that is on.
    SetTabOrder([this] { return TabOrder(); });
}

void TFPuzzle::ApplyControlTexts() {
    for (const Control& row : controls_) {
        const ControlTexts& texts = *row.texts;
        if (row.Widget() == nullptr)
            throw std::logic_error(std::string("The window made no ") + texts.name);
        // The visit brings back the control's own type, as a QWidget has no hint or OnMouseMove to
        // set.
        std::visit(
            [this, &texts](auto* control) {
                if (texts.hint != nullptr) control->SetHint(tr(texts.hint).toStdString());
                if (texts.tab != Tab::None) control->SetTabStop(true);
                // The status line describes what the mouse is over.
                if (texts.hover != nullptr)
                    control->OnMouseMove = [this, control](int, int) {
                        HoverStatus(HoverText(control).toStdString());
                    };
            },
            row.control);
    }
}

void TFPuzzle::AddMode(std::unique_ptr<WindowMode> mode) {
    // The index, not the mode, goes into the click handler, because SwitchTo compares it with
    // active_. It stays right only as long as modes are appended and never removed or reordered.
    const std::size_t index = modes_.size();
    WindowMode& added = *modes_.emplace_back(std::move(mode));
    // For the mode that plays game_ this repeats the wiring done in the constructor; the same
    // handlers simply replace the earlier ones.
    WireGame(added.Game());
    // ApplyOptions reaches only the modes already added, so one that comes later takes the options
    // as they stand.
    added.Game().Play().SetRuns(Options().runs);
    added.Game().Play().SetDrag(Options().drag);
    TLabel* label = added.Label();
    label->SetTabStop(true);
    label->OnClick = [this, index] { SwitchTo(index); };
    label->OnMouseMove = [this, label](int, int) { HoverStatus(HoverText(label).toStdString()); };
    LevelSlider& levels = added.Levels();
    levels.Picture->OnMouseMove = [this, picture = levels.Picture](int, int) {
        HoverStatus(HoverText(picture).toStdString());
    };
    // Balls are numbered from 1. The handler passes on only the ball; LevelClick applies it to the
    // mode that is on.
    for (int ball = 1; ball <= levels.Count(); ++ball)
        levels.Label(ball)->OnClick = [this, ball] { LevelClick(ball); };
    // The label of the mode that is on is silver.
    label->SetFontColor(index == active_ ? kLabelSilver : kLabelWhite);
}

void TFPuzzle::WireGame(ModeGame& game) {
    game.OnWon = [this, &game] { score_->Record(game); };
    // A change of state may end a loading or a shuffle, so the new game label is looked at here
    // and not on a change of score. memory_ and the window's own handlers may be unset.
    game.OnStateChanged = [this, &game](PlayState) {
        UpdateNewGameLabel();
        score_->Update();
        if (memory_ != nullptr) memory_->Changed();
        if (OnPlayChanged) OnPlayChanged(game);
        if (OnGameStateChanged) OnGameStateChanged();
    };
    game.OnScoreChanged = [this, &game] {
        score_->Update();
        if (memory_ != nullptr) memory_->Changed();
        if (OnPlayChanged) OnPlayChanged(game);
    };
}

void TFPuzzle::WireEvents() {
    ImTlo->OnClick = [this] { ImTloClick(); };
    // The left button may drag a tile (drag to slide); the others press at once.
    ImObraz->OnMouseDown = [this](TMouseButton button, int x, int y) {
        const int cell = game_->Geometry().CellAt(x, y);
        // The press gives the cell and the point, as a drag needs both; mouse moves then go on as
        // points alone, and only the left button's release ends it.
        if (button == TMouseButton::mbLeft)
            game_->PointerDown(cell, x, y);
        else
            game_->PressCell(cell);
    };
    ImObraz->OnMouseMove = [this](int x, int y) { game_->PointerMove(x, y); };
    ImObraz->OnMouseUp = [this](TMouseButton button, int x, int y) {
        if (button == TMouseButton::mbLeft) game_->PointerUp(x, y);
    };
    ImWybor->OnMouseDown = [this](TMouseButton, int x, int y) { ImWyborMouseDown(x, y); };
    InnaPlanszaBut->OnClick = [this] { InnaPlanszaButClick(); };
    LNowaPlansza->OnClick = [this] { LNowaPlanszaClick(); };
    LClose->OnClick = [this] { LCloseClick(); };
    LMinimize->OnClick = [this] { LMinimizeClick(); };
    LHelp->OnClick = [this] { LHelpClick(); };
    LOpcje->OnClick = [this] { LOpcjeClick(); };
    LPoziom->OnClick = [this] { LPoziomClick(); };
    LWybor->OnClick = [this] { LWyborClick(); };
    // Over the background the status line tells the settings of the mode that is on.
    ImTlo->OnMouseMove = [this](int, int) { HoverStatus(HoverText(ImTlo).toStdString()); };
}

// To be called before the help label can be clicked, as LHelpClick uses about_ without a check.
void TFPuzzle::Attach(TForm1& about) {
    about_ = &about;
    about_->SetBoardPanel(PGlowny);
}

std::vector<QWidget*> TFPuzzle::TabOrder() const {
    // One of three orders: an open level slider gives its own stops and nothing else; an open
    // choice panel gives the controls inside it; otherwise come the mode labels, the window's
    // controls and the board, in that order.
    if (const LevelSlider* open = OpenSlider()) return open->TabStops();
    const bool choosing = PWybor->Visible();
    std::vector<QWidget*> order;
    if (!choosing) {
        std::vector<TLabel*> labels;
        for (const auto& mode : modes_) labels.push_back(mode->Label());
        // By place, whatever order the modes were added in: of two labels with Top 513, the one
        // with Left 570 comes before the one with Left 682.
        std::stable_sort(labels.begin(), labels.end(), [](const TLabel* a, const TLabel* b) {
            return std::pair(a->Top(), a->Left()) < std::pair(b->Top(), b->Left());
        });
        order.assign(labels.begin(), labels.end());
    }
    // While a picture is being chosen, only ImWybor and InnaPlanszaBut pass, the two Tab::Walk
    // controls made inside PWybor.
    for (const Control& row : controls_)
        if (row.texts->tab == Tab::Walk && (!choosing || PWybor->isAncestorOf(row.Widget())))
            order.push_back(row.Widget());
    if (choosing) return order;
    const std::vector<QWidget*> board = ModeOn().BoardStops();
    order.insert(order.end(), board.begin(), board.end());
    return order;
}

// Null when no slider is shown; TabOrder, ClosePanels and the focus handler rely on that to tell
// the cases apart.
LevelSlider* TFPuzzle::OpenSlider() const {
    for (const auto& mode : modes_)
        if (mode->Levels().Panel->Visible()) return &mode->Levels();
    return nullptr;
}

void TFPuzzle::HideSliders() {
    for (const auto& mode : modes_) mode->Levels().Panel->SetVisible(false);
}

void TFPuzzle::ToggleTileNumbers() {
    // One switch for all modes, not only the one that is on, so the aid stays as it was after a
    // change of mode.
    numbersShown_ = !numbersShown_;
    for (const auto& mode : modes_) mode->ShowTileNumbers(numbersShown_);
    if (optionsForm_) optionsForm_->Refresh(Options(), numbersShown_);
    if (memory_ != nullptr) memory_->Changed();
    Status((numbersShown_ ? tr("Numery klocków włączone (klawisz N)")
                          : tr("Numery klocków wyłączone (klawisz N)"))
               .toStdString());
}

void TFPuzzle::ShowBoardNumbers(bool on) {
    // Made when first asked for and owned by ImObraz; later calls only show or hide it. Its
    // callbacks fetch the board at each paint, so a new game needs no new widget.
    if (numbers_ == nullptr)
        numbers_ = new TileNumbers(
            ImObraz, [this]() -> const SlidingBoard& { return game_->Board(); },
            [this] { return game_->Play().Dragged(); });
    numbers_->setVisible(on);
}

// Sets and applies the options without telling memory_. SetOptions is the way for changes that
// memory_ has to hear of.
void TFPuzzle::UseOptions(const GameOptions& options) {
    options_ = options;
    ApplyOptions();
}

void TFPuzzle::SetOptions(const GameOptions& options) {
    // Equal options end here, so nothing is applied again and memory_ is not told of a change.
    if (options == options_) return;
    UseOptions(options);
    if (memory_ != nullptr) memory_->Changed();
}

void TFPuzzle::ApplyOptions() {
    const GameOptions& options = Options();
    platform_.sound.SetOn(options.sound);
    // The option is in percent and the frame takes a factor: 150 becomes 1.5.
    frame_.Want(options.zoom / 100.0, options.fitScreen);
    ApplyArtScale();
    for (const auto& mode : modes_) {
        mode->Game().Play().SetRuns(options.runs);
        mode->Game().Play().SetDrag(options.drag);
    }
    if (optionsForm_) optionsForm_->Refresh(options, numbersShown_);
}

void TFPuzzle::LOpcjeClick() {
    if (!optionsForm_) {
        optionsForm_ = std::make_unique<OptionsForm>(*this);
        optionsForm_->OnChange = [this](const GameOptions& options) {
            // Kept before SetOptions replaces options_, since the comparisons below need the old
            // values to tell which option changed.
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
        };
        optionsForm_->OnNumbers = [this] { ToggleTileNumbers(); };
    }
    // The same label opens and closes the form, which is made at the first click and kept. Each
    // opening hands it the options as they stand now.
    if (optionsForm_->isVisible())
        optionsForm_->Close();
    else
        optionsForm_->ShowOptions(Options(), numbersShown_);
}

void TFPuzzle::ToggleSound() {
    GameOptions next = Options();
    next.sound = !next.sound;
    SetOptions(next);
    Status((next.sound ? tr("Dźwięk włączony (klawisz S)") : tr("Dźwięk wyłączony (klawisz S)"))
               .toStdString());
}

void TFPuzzle::ZoomBy(int steps) {
    const double shown = frame_.Zoom();
    double next = shown;
    // Needs kZoomSteps in rising order. Upwards the first larger step is kept, downwards the last
    // smaller one. With steps 1, 1.5 and 2, going up from 1 takes 1.5 and leaves 2 alone; going
    // down from 2 takes 1, then 1.5. Only the sign of steps counts.
    for (const double step : kZoomSteps)
        if (steps > 0 ? step > shown && next == shown : step < shown) next = step;
    // next is still the shown zoom when there is no step further that way; a step that does not
    // fit is refused the same way, and the options stay untouched.
    if (next == shown || !frame_.Fits(next)) {
        platform_.beeper.Beep();
        Status((steps > 0 ? tr("Większa gra nie zmieści się na ekranie")
                          : tr("Gra ma już swoją zwykłą wielkość"))
                   .toStdString());
        return;
    }
    GameOptions options = Options();
    // Rounded, not cut: 1.15 * 100 comes out just under 115 in binary and would be cut to 114.
    options.zoom = static_cast<int>(std::lround(next * 100));
    // A zoom picked by hand takes the place of fitting to the screen.
    options.fitScreen = false;
    SetOptions(options);
    Status(tr("Powiększenie: %1% (Ctrl+plus, Ctrl+minus)").arg(options.zoom).toStdString());
}

void TFPuzzle::ShowHelp() {
    if (!help_) help_ = std::make_unique<HelpForm>(*this);
    help_->Show();
}

bool TFPuzzle::event(QEvent* event) {
    // Not ChildAdded: that one comes while the child is still being constructed, when the cast
    // could not yet tell a TForm. The modes' board forms are left out, as showing them is play and
    // not a reason to pause.
    if (event->type() == QEvent::ChildPolished) {
        QObject* child = static_cast<QChildEvent*>(event)->child();
        if (dynamic_cast<TForm*>(child) != nullptr && !IsBoardForm(child))
            child->installEventFilter(this);
    }
    return TForm::event(event);
}

bool TFPuzzle::eventFilter(QObject* watched, QEvent* event) {
    // While the window is being destroyed its forms hide too, and UpdateClock would then go
    // through modes that may be gone.
    if (!closing_ && (event->type() == QEvent::Show || event->type() == QEvent::Hide))
        UpdateClock();
    return TForm::eventFilter(watched, event);
}

void TFPuzzle::changeEvent(QEvent* event) {
    TForm::changeEvent(event);
    if (!closing_ && event->type() == QEvent::WindowStateChange) UpdateClock();
}

bool TFPuzzle::IsBoardForm(const QObject* form) const {
    return std::any_of(modes_.begin(), modes_.end(),
                       [form](const auto& mode) { return mode->BoardForm() == form; });
}

void TFPuzzle::UpdateClock() {
    // The clock stands while the window is minimised or a form other than a board lies open over
    // it. The state is worked out afresh each time, so closing one of two open forms does not
    // start the clock.
    bool covered = isMinimized();
    for (QObject* child : children())
        if (auto* form = dynamic_cast<TForm*>(child);
            form && !IsBoardForm(form) && form->isVisible())
            covered = true;
    for (const auto& mode : modes_) mode->Game().Play().PauseClock(covered);
    // The counter may not be made yet when the first window events come.
    if (score_) score_->Update();
}

// --- start-up and close ---

void TFPuzzle::resizeEvent(QResizeEvent* event) {
    TForm::resizeEvent(event);
    // The frame takes the new size first, as the art's scale is worked out from it.
    frame_.Resized();
    ApplyArtScale();
}

void TFPuzzle::ScreenChanged() {
    ApplyArtScale();
}

void TFPuzzle::ApplyArtScale() {
    // False when the scale is the same as before; this runs at each resize, and the pictures are
    // remade only when the scale changes.
    if (!frame_.UpdateArtScale()) return;
    const int scale = frame_.ArtScale();
    RunHandler([this, scale] {
        game_->SetPixelScale(scale);
        // The choice picture, once there, is made again with its frame.
        if (!ImWybor->Picture().Empty()) RefreshChoicePicture();
        // A miniature of the old scale is stretched meanwhile; the next load brings its own.
    });
}

void TFPuzzle::FormShow() {
    if (Application::PlacesWindows())
        frame_.FitToWorkArea(Application::WorkArea());
    else
        frame_.AskMaximized();
    ApplyArtScale();
    // The order matters: the set is chosen before its pictures are needed, and
    // PreparePictureDefaults finds startDir_, which the search for packs and the check further
    // down both use.
    game_->ChooseSet(1);
    PreparePictureDefaults();
    game_->PrepareEmptyTiles();
    active_ = 0;
    // The kept game's picture or the last one chosen; a classic start loads none.
    if (memory_ == nullptr || !memory_->StartPicture()) game_->RefreshBoardPicture();
    if (!game_->PacksDiscovered()) game_->DiscoverPacks(startDir_);
    if (!startDir_.empty()) return;
    // Started from a folder deleted meanwhile: no Obrazy to look in, no packs. Told once the
    // window is up with its board drawn.
    QTimer::singleShot(0, this, [this] {
        platform_.messageBox.Show(
            tr("Folderu, z którego uruchomiono grę, już nie ma, więc nie ma też paczek obrazków z "
               "jego folderu Obrazy. Gra toczy się dalej.")
                .toStdString(),
            Application::Title());
    });
}

void TFPuzzle::PreparePictureDefaults() {
    try {
        // The game's work bitmap serves as a buffer here; ImWybor takes the picture from it. A
        // failed load is reported, and when the report returns the steps after the catch still
        // run, so the side and startDir_ are set either way.
        LoadArtResource(store_, kChoicePictures[0], frame_.ArtScale(), game_->WorkBitmap());
        ImWybor->Assign(game_->WorkBitmap());
    } catch (const std::exception&) {
        ReportMissingGraphics();
    }
    choice_->StartFrame();
    game_->SetSide(kPictureLevelBalls[0].level);
    std::error_code gone;
    // The error code form does not throw when the folder no longer exists. startDir_ is then left
    // empty, which FormShow takes as the sign to tell the player.
    const std::filesystem::path start = std::filesystem::current_path(gone);
    startDir_ = gone ? std::string() : start.string();
}

void TFPuzzle::ReportMissingGraphics() {
    platform_.messageBox.Show(
        tr("Brak jednego z plików graficznych. Nastąpi zamknięcie programu").toStdString(),
        tr("Błąd").toStdString());
    Application::Terminate();
}

void TFPuzzle::FormClose() {
    // The game as it stands is kept before the close ends it.
    if (memory_ != nullptr) memory_->Close();
    // A shuffle under way ends here: no step of it runs after the close.
    for (const auto& mode : modes_) mode->Game().EndGame();
    // Let go only after each mode's game has ended, so that no step of a game still needs the
    // bitmap or the packs.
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

void TFPuzzle::HoverStatus(const std::string& text) {
    platform_.status.SetHoverText(text);
}

// All modes must agree, the hidden ones too: a mode still busy blocks a change in the one that is
// on.
bool TFPuzzle::Accepts(PlayCommand command) const {
    return std::all_of(modes_.begin(), modes_.end(), [command](const auto& mode) {
        return Decide(mode->Game().State(), command) == PlayAnswer::Run;
    });
}

bool TFPuzzle::InPlay() const {
    return std::any_of(modes_.begin(), modes_.end(),
                       [](const auto& mode) { return mode->Game().State() == PlayState::Playing; });
}

void TFPuzzle::LockNewGameLabel() {
    newGameLocked_ = true;
    // Read before the label is disabled, since disabling it takes the keyboard away.
    const bool hadKeyboard = LNowaPlansza->hasFocus();
    LNowaPlansza->SetFontColor(kLabelSilver);
    LNowaPlansza->SetEnabled(false);
    // Qt sends the keyboard of a disabled control on to the next one, where a second Space would
    // not shuffle again; the window holds it, keys and all, till the label is back.
    keyboardParked_ = hadKeyboard;
    if (hadKeyboard) setFocus(Qt::OtherFocusReason);
}

void TFPuzzle::UpdateNewGameLabel() {
    const auto settingUp = [](const auto& mode) {
        const PlayState s = mode->Game().State();
        return s == PlayState::Loading || s == PlayState::Shuffling;
    };
    // Called at each change of state in any game, so it must do nothing unless the label is
    // locked, no new game is just being started and no mode is loading or shuffling.
    if (!newGameLocked_ || startingGame_ || std::any_of(modes_.begin(), modes_.end(), settingUp))
        return;
    newGameLocked_ = false;
    LNowaPlansza->SetFontColor(kLabelWhite);
    // Enabled before the keyboard comes back, because Qt gives no focus to a disabled widget. The
    // parked flag is cleared even if the keyboard has gone elsewhere, so a later unlock cannot
    // fetch it back.
    LNowaPlansza->SetEnabled(true);
    // Unless the player took the keyboard elsewhere meanwhile.
    if (std::exchange(keyboardParked_, false) && focusWidget() == this)
        LNowaPlansza->setFocus(Qt::OtherFocusReason);
}

void TFPuzzle::ClosePanels() {
    if (LevelSlider* open = OpenSlider()) open->Close(LPoziom);
    if (PWybor->Visible()) choice_->Close();
}

void TFPuzzle::HidePictureBoard() {
    PGlowny->SetVisible(false);
    PMaly->SetVisible(false);
}

// --- mode, level and new game ---

void TFPuzzle::SwitchTo(std::size_t mode) {
    // Hidden before the checks, so a click on a mode's label closes the sliders even when the
    // switch is then refused.
    HideSliders();
    if (mode == active_) {
        platform_.beeper.Beep();
        Status(tr(kThisMode).toStdString());
        return;
    }
    if (!Accepts(PlayCommand::Change)) return;
    // The old mode ends its game and leaves while active_ still names it. active_ changes before
    // Enter, so whatever Enter sets off finds the new mode as the one that is on.
    WindowMode& from = ModeOn();
    from.Game().EndGame();
    ClosePanels();
    from.Leave();
    from.Label()->SetFontColor(kLabelWhite);
    modes_[mode]->Label()->SetFontColor(kLabelSilver);
    active_ = mode;
    modes_[mode]->Enter();
}

void TFPuzzle::SwitchToPicture() {
    // Found by its game, not by a fixed index, so the order of the AddMode calls does not matter.
    // When picture mode is already on, SwitchTo beeps and says so.
    for (std::size_t mode = 0; mode < modes_.size(); ++mode)
        if (&modes_[mode]->Game() == game_.get()) SwitchTo(mode);
}

void TFPuzzle::LPoziomClick() {
    // The choice panel goes first, so that it and the levels are not open together; LWyborClick
    // does the same the other way round.
    if (PWybor->Visible()) PWybor->SetVisible(false);
    ModeOn().Levels().Toggle(LPoziom);
}

void TFPuzzle::LevelClick(int ball) {
    // A refused click leaves the slider open and its mark where it was. An accepted one marks the
    // ball and closes the slider before the mode takes the level.
    if (!Accepts(PlayCommand::Change)) return;
    WindowMode& mode = ModeOn();
    mode.Levels().Mark(ball);
    mode.Levels().Close(LPoziom);
    mode.PickLevel(ball);
}

void TFPuzzle::LWyborClick() {
    HideSliders();
    if (PictureOn()) {
        choice_->Toggle();
    } else {
        platform_.beeper.Beep();
        Status(tr("W trybie klasycznym ta opcja jest nieaktywna").toStdString());
    }
}

void TFPuzzle::LNowaPlanszaClick() {
    if (!Accepts(PlayCommand::NewGame)) return;
    HideSliders();
    // Locked only after Accepts, so a refused click leaves the label as it is. A second click
    // during the setup finds it disabled.
    LockNewGameLabel();
    // White again once the game is set up, or at once when it could not start; the old game
    // ending on the way is no reason.
    startingGame_ = true;
    // A destructor, so the label is released on each way out, an exception from NewGame included.
    // If the game is still loading or shuffling by then, UpdateNewGameLabel leaves it locked and a
    // later change of state frees it.
    struct Unlock {
        TFPuzzle* window;
        ~Unlock() {
            // Cleared first, as UpdateNewGameLabel does nothing while it is set.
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

// --- status texts of the mouse moves ---

QString TFPuzzle::HoverText(const QWidget* control) const {
    // The background and the modes come before the table, since their texts depend on the mode
    // that is on. A control with no text of its own gives an empty string.
    if (control == ImTlo) return ModeOn().SettingsText();
    for (std::size_t mode = 0; mode < modes_.size(); ++mode) {
        if (control == modes_[mode]->Levels().Picture)
            return tr("Klikając na zielone kulki wybierasz poziom gry. Czytaj dymki podpowiedzi.");
        if (control == modes_[mode]->Label())
            return mode == active_ ? tr(kThisMode) : modes_[mode]->OfferText();
    }
    for (const Control& row : controls_)
        if (row.Widget() == control && row.texts->hover != nullptr) return tr(row.texts->hover);
    return {};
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
    ChooseThumbnail(PictureAtPoint(x, y));
}

void TFPuzzle::ChooseThumbnail(int picture) {
    // When a change is refused, the panel stays open with its frame where it was.
    if (!Accepts(PlayCommand::Change)) return;
    if (picture > game_->PictureCount()) return;  // an empty place of a short photo set
    // The choice is set first; the frame and the board's picture are brought up to it afterwards.
    game_->ChoosePicture(picture);
    MoveChoiceFrame();
    choice_->Close();
    game_->RefreshBoardPicture();
}

void TFPuzzle::InnaPlanszaButClick() {
    if (!Accepts(PlayCommand::Change)) return;
    ShowPictureSet(game_->NextSet());
}

void TFPuzzle::ShowPictureSet(int set) {
    // The set is changed before the refresh, whose thumbnails come back through the callback and
    // go to the panel.
    game_->ChooseSet(set);
    game_->RefreshSet([this](const Bitmap& thumbnails) { choice_->ShowSet(thumbnails); });
}

void TFPuzzle::RefreshChoicePicture() {
    // Loads the thumbnails of the current set again without changing the set; used when the art's
    // scale has changed.
    Bitmap thumbnails;
    game_->LoadChoicePicture(thumbnails);
    choice_->ShowSet(thumbnails);
}

// --- the picture board's view ---

Bitmap& TFPuzzle::BoardImage() {
    // The picture itself, open to writing. Whoever draws into it has to call BoardImageChanged
    // afterwards, as the control cannot know that its pixels changed.
    return ImObraz->Picture();
}

void TFPuzzle::BoardImageChanged() {
    ImObraz->Changed();
    // The numbers are a widget of their own over the picture, so they are asked to repaint as
    // well; there are none until the aid is first used.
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
    // repaint() draws before it returns, where update() would wait for the event loop, so the
    // board and the status line are current even if the caller goes on working.
    ImObraz->repaint();
    LKomentarz->repaint();
}
