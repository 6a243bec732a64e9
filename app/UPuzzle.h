#pragma once
// TFPuzzle is the main window: PTlo the centred background panel with ImTlo; PGlowny/ImObraz the
// picture board and PMaly/ImMaly its miniature; PWybor/ImWybor the picture choice panel with
// InnaPlanszaBut; the labels are the commands and LKomentarz the status line. The modes
// (WindowMode) bring their games, level sliders and boards; the window goes over their list.
#include <QCoreApplication>

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "app/GameKeys.h"
#include "app/GameOptions.h"
#include "app/LabelColors.h"
#include "app/WindowFrame.h"
#include "app/WindowMode.h"
#include "board/Rect.h"
#include "gamedata/Platform.h"
#include "images/ResourceStore.h"
#include "picture/PictureGame.h"
#include "toolkit/Forms.h"

class BoardReading;
class ChoicePanel;
class HelpForm;
class OptionsForm;
class LevelSlider;
class ReaderNews;
class ScoreKeeper;
class TForm1;
class TileNumbers;

// What the window tells the memory of the game between runs (GameMemory).
class WindowMemory {
public:
    virtual ~WindowMemory() = default;
    /// The start, before the first picture: true when the memory has seen to the picture (a
    /// kept game's) or none is to be loaded (a classic start).
    virtual bool StartPicture() = 0;
    /// A choice, an option or a game changed.
    virtual void Changed() = 0;
    /// The close, before the games end.
    virtual void Close() = 0;
};

class TFPuzzle : public TForm, public PictureView {
    Q_DECLARE_TR_FUNCTIONS(TFPuzzle)

public:
    // One of the window's own controls as the player meets it, written once in the window's
    // table (UPuzzle.cpp): its caption and tooltip, the status text while the mouse is over it
    // (which readers hear as its description), what readers hear besides, and whether Tab
    // reaches it. Texts in the window's context ("TFPuzzle"), the readers' in theirs
    // ("GameReaders"); null for none.
    struct ControlTexts {
        enum class Tab {
            None,
            // A mode's label: the window's Tab walk begins with the labels of every mode that
            // joined, in reading order.
            Mode,
            // The window's Tab walk, in the table's order; an open choice panel's walk is the
            // part of it on the panel.
            Walk,
            // A board's: the mode that is on puts it last (WindowMode::BoardStops).
            Board,
        };
        const char* name;
        const char* caption = nullptr;
        const char* hint = nullptr;
        const char* hover = nullptr;
        const char* readerName = nullptr;  // in place of its caption
        const char* readerText = nullptr;  // the description of a control with no hover text
        bool namedByHint = false;          // readers hear its tooltip as its name
        Tab tab = Tab::None;
    };
    struct Control {
        std::variant<TLabel*, TColor95Button*, TImage*> control;
        const ControlTexts* texts;
        QWidget* Widget() const;
    };
    // The window's controls, in the table's order.
    const std::vector<Control>& Controls() const { return controls_; }

    TFPuzzle(Platform& platform, const ResourceStore& store);
    ~TFPuzzle() override;

    // The about box exists only after the main window is shown; it is handed over before the
    // message loop runs any handler.
    void Attach(TForm1& about);
    // What the game remembers between runs: read at the start, told of every change, written
    // at the close. Handed over before the window is shown; without it nothing is kept.
    void Remember(WindowMemory& memory) { memory_ = &memory; }

    // A mode joins the list, after the others: M reaches it in that order, the first is on at
    // start. All join before the window is shown.
    void AddMode(std::unique_ptr<WindowMode> mode);
    const std::vector<std::unique_ptr<WindowMode>>& Modes() const { return modes_; }
    WindowMode& ModeOn() { return *modes_[active_]; }
    const WindowMode& ModeOn() const { return *modes_[active_]; }
    // The game of the mode that is on.
    ModeGame& Mode() { return ModeOn().Game(); }
    const ModeGame& Mode() const { return ModeOn().Game(); }
    std::size_t ModeIndex() const { return active_; }
    // Turns mode n (0..) on, or beeps when it is on already.
    void SwitchTo(std::size_t mode);
    // The slider whose panel is open, if any.
    LevelSlider* OpenSlider() const;
    ChoicePanel& Choice() { return *choice_; }

    // The picture game, whose view the window is; the choice panel and the player's photos
    // are its alone.
    PictureGame& Game() { return *game_; }
    bool PictureOn() const { return &Mode() == game_.get(); }
    void SwitchToPicture();
    // The counter in the top bar and the best results.
    ScoreKeeper& Score() { return *score_; }
    // News for a listening screen reader.
    ReaderNews& News() { return *news_; }
    // The board as a blind player walks it, once all modes are there; it hooks itself in.
    BoardReading* Reading() const { return reading_; }
    void SetReading(BoardReading* reading) { reading_ = reading; }
    // A key the reading cursor or a reading key answers: true if it was one.
    std::function<bool(GameKey)> ReaderKey;
    // After a game's state or score changed, the counter already up to date.
    std::function<void(const ModeGame&)> OnPlayChanged;
    // What the modes build their parts from.
    const ResourceStore& Store() const { return store_; }
    // The folder the game was started from (its Obrazy holds the packs); empty when it is gone.
    const std::string& StartDir() const { return startDir_; }
    Platform& GamePlatform() { return platform_; }

    // Where the window and PTlo lie, with every form inside the window, and the art's scale.
    WindowFrame& Frame() { return frame_; }
    const WindowFrame& Frame() const { return frame_; }

    // Start-up, close and the three edge labels.
    void FormShow() override;
    void FormClose() override;
    // The scale of the game's own art and bitmaps follows the screen the window is on.
    void ScreenChanged() override;
    void LCloseClick();
    void LMinimizeClick();
    void LHelpClick();
    // F1: the keys' list, a form inside the window; made at its first showing.
    void ShowHelp();
    HelpForm* Help() const { return help_.get(); }
    // The player's options: put in place as the memory read them, without a change to keep.
    void UseOptions(const GameOptions& options);
    const GameOptions& Options() const { return options_; }
    // Applies the options and has the memory keep them; the options form shows them.
    void SetOptions(const GameOptions& options);
    // O or LOpcje: the options form, open or closed.
    void LOpcjeClick();
    OptionsForm* OptionsBox() const { return optionsForm_.get(); }
    // S: the sound on or off, told on the status line.
    void ToggleSound();
    // Ctrl+plus (+1) and Ctrl+minus (-1): the next zoom step up or down from the one shown,
    // refused with a beep where there is none or the screen does not fit it. Either turns
    // "fit the screen" off: the player chose a size.
    void ZoomBy(int steps);

    // Shared steps of the controls.
    // Whether a command may run now: no game is loading, shuffling, sliding or in its finale.
    bool Accepts(PlayCommand command) const;
    // Whether a game of any mode is being played: the player's moves, not a set-up or a finale.
    bool InPlay() const;
    void ClosePanels();
    void HidePictureBoard();

    void LPoziomClick();
    // Ball 1.. of the slider of the mode that is on.
    void LevelClick(int ball);
    void LWyborClick();
    void LNowaPlanszaClick();
    void ImTloClick();
    // The controls Tab walks now: an open panel's own, else the window's with the board last.
    std::vector<QWidget*> TabOrder() const;
    // The aid for seeing the board: numbers on the picture tiles, a notch on the fixed ones.
    void ToggleTileNumbers();
    bool TileNumbersShown() const { return numbersShown_; }
    // The picture board's numbers, for the picture mode.
    void ShowBoardNumbers(bool on);

    // The status text the mouse writes over control (empty for one that writes none); screen
    // readers hear it as the control's description.
    QString HoverText(const QWidget* control) const;

    // The picture choice panel.
    static int PictureAtPoint(int x, int y);
    void DrawChoiceFrame(Color colour);
    void MoveChoiceFrame();
    void ImWyborMouseDown(int x, int y);
    // Picture 1..6 of the set on the panel, as a click on its thumbnail chooses it.
    void ChooseThumbnail(int picture);
    void InnaPlanszaButClick();
    // Set 1..: its thumbnails with the frame on picture 1, and picture 1 on the board.
    void ShowPictureSet(int set);
    // The current set's thumbnails again, as its photos arrive; the frame stays.
    void RefreshChoicePicture();
    // Called after either game's play state changed.
    std::function<void()> OnGameStateChanged;

    // PictureView: the board image, the miniature and their panels.
    Bitmap& BoardImage() override;
    void BoardImageChanged() override;
    void SetBoardImage(const Bitmap& bitmap) override;
    void SetMiniature(const Bitmap& bitmap) override;
    void ShowBoardPanels() override;
    void RepaintNow() override;

    // The controls, in the order the window declares them.
    TPanel* PTlo;
    TPanel* PMaly;
    TImage* ImMaly;
    TLabel* LKomentarz;
    TImage* ImTlo;
    TPanel* PGlowny;
    TImage* ImObraz;
    TPanel* PWybor;
    TImage* ImWybor;
    TLabel* LNowaPlansza;
    TLabel* LClose;
    TLabel* LPoziom;
    TLabel* LWybor;
    TLabel* LKlasyczna;
    TLabel* LObrazkowa;
    TLabel* LMinimize;
    TLabel* LHelp;
    TColor95Button* InnaPlanszaBut;
    TLabel* LWynik;
    TLabel* LOpcje;

private:
    // The game's changes reach the new-game label, the counter and OnGameStateChanged.
    void WireGame(ModeGame& game);
    void HideSliders();
    void CreateControls();
    // A control made from the table's row of its name: kept in the list, its caption given.
    template <typename T>
    T* Own(T* control);
    TLabel* MakeClickLabel(const char* name, int left, int top, int width, int height);
    // The rest of each row: tooltips, Tab stops and the status texts of the mouse.
    void ApplyControlTexts();
    void WireEvents();
    void PreparePictureDefaults();
    void ReportMissingGraphics();
    void ApplyArtScale();
    void Status(const std::string& text);
    void ApplyOptions();
    // What the pointer is over: no news for a screen reader.
    void HoverStatus(const std::string& text);
    // The new-game label is silver and deaf while the game it started is set up.
    void LockNewGameLabel();
    void UpdateNewGameLabel();
    void resizeEvent(QResizeEvent* event) override;
    // The game's clock stands while a box or list covers the game or the window is minimised:
    // the forms inside the window are watched from their first showing.
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void UpdateClock();
    bool IsBoardForm(const QObject* form) const;
    QMetaObject::Connection ballFocus_;
    bool closing_ = false;

    Platform& platform_;
    const ResourceStore& store_;
    std::unique_ptr<PictureGame> game_;
    WindowFrame frame_;
    std::unique_ptr<ChoicePanel> choice_;
    std::unique_ptr<ScoreKeeper> score_;
    std::unique_ptr<HelpForm> help_;
    GameOptions options_;
    std::unique_ptr<OptionsForm> optionsForm_;
    std::unique_ptr<ReaderNews> news_;
    std::vector<Control> controls_;
    BoardReading* reading_ = nullptr;
    std::vector<std::unique_ptr<WindowMode>> modes_;
    std::size_t active_ = 0;
    bool newGameLocked_ = false;
    bool keyboardParked_ = false;  // the locked new-game label's keyboard, held by the window
    bool startingGame_ = false;
    bool numbersShown_ = false;
    TileNumbers* numbers_ = nullptr;  // owned by ImObraz, made when first shown
    TForm1* about_ = nullptr;
    WindowMemory* memory_ = nullptr;
    std::string startDir_;
};
