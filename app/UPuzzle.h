#pragma once
// The main window: the picture board, the miniature and every control of the game.
#include <memory>
#include <string>

#include "app/GameSettings.h"
#include "gamedata/Platform.h"
#include "images/Rect.h"
#include "images/ResourceStore.h"
#include "images/UPaker.h"
#include "picture/PictureGame.h"
#include "toolkit/Forms.h"

class TForm1;
class TFGlowne;

// The label colours that show a state.
inline constexpr Color kLabelWhite = RGB(255, 255, 255);
inline constexpr Color kLabelSilver = RGB(192, 192, 192);
inline constexpr Color kLabelGray = RGB(128, 128, 128);

class TFPuzzle : public TForm, public PictureView {
public:
    TFPuzzle(GameSettings& settings, Platform& platform, const ResourceStore& store,
             QWidget* parent = nullptr);
    ~TFPuzzle() override;

    // The about box and the classic window exist only after the main window; they are handed
    // over once all three are made.
    void Attach(TForm1* about, TFGlowne* classic);

    PictureGame& Game() { return *game_; }

    // Lays the window over the work area (edges, right and bottom exclusive) and centres PTlo.
    void FitToWorkArea(Rect workArea);

    // Start-up, close and the three edge labels.
    void FormShow() override;
    void FormClose() override;
    void LCloseClick();
    void LMinimizeClick();
    void LHelpClick();

    // Shared steps of the controls.
    void ClosePanels();
    void ClosePictureLevelPanel();
    void ApplyClassicLevel();
    void HidePictureBoard();

    void LKlasycznaClick();
    void LObrazkowaClick();
    void LPoziomClick();
    void LGrafClick(int level);  // 1..4
    void LPozClick(int level);   // 1..10
    void LGraf1Click() { LGrafClick(1); }
    void LGraf2Click() { LGrafClick(2); }
    void LGraf3Click() { LGrafClick(3); }
    void LGraf4Click() { LGrafClick(4); }
    void LPoz1Click() { LPozClick(1); }
    void LPoz2Click() { LPozClick(2); }
    void LPoz3Click() { LPozClick(3); }
    void LPoz4Click() { LPozClick(4); }
    void LPoz5Click() { LPozClick(5); }
    void LPoz6Click() { LPozClick(6); }
    void LPoz7Click() { LPozClick(7); }
    void LPoz8Click() { LPozClick(8); }
    void LPoz9Click() { LPozClick(9); }
    void LPoz10Click() { LPozClick(10); }
    void LWyborClick();
    void LNowaPlanszaClick();
    void ImTloClick();
    void ImObrazMouseDown(int x, int y);

    // The status texts written while the mouse moves over a control.
    void ImTloMouseMove();
    void LPoziomMouseMove();
    void Image2MouseMove();
    void LWyborMouseMove();
    void LNowaPlanszaMouseMove();
    void LKlasycznaMouseMove();
    void LObrazkowaMouseMove();
    void LHelpMouseMove();
    void InnaPlanszaButMouseMove();
    void ImWyborMouseMove();

    // The picture choice panel.
    static int PictureAtPoint(int x, int y);
    void DrawChoiceFrame(Color colour);
    void MoveChoiceFrame();
    void ImWyborMouseDown(int x, int y);
    void InnaPlanszaButClick();

    // PictureView: the board image, the miniature and their panels.
    Bitmap& BoardImage() override;
    void BoardImageChanged() override;
    void SetBoardImage(const Bitmap& bitmap) override;
    void SetMiniature(const Bitmap& bitmap) override;
    void ShowBoardPanels() override;
    void LoadPackPicture(int packIndex, int pictureNumber) override;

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
    TPanel* PPoziomGraf;
    TImage* Image2;
    TPanel* PKulkaGraf;
    TImage* Image3;
    TLabel* LGraf1;
    TLabel* LGraf2;
    TLabel* LGraf3;
    TLabel* LGraf4;
    TLabel* LPoziom;
    TLabel* LWybor;
    TLabel* LKlasyczna;
    TLabel* LObrazkowa;
    TPanel* PPoziomKlas;
    TImage* Image1;
    TLabel* LPoz1;
    TLabel* LPoz2;
    TLabel* LPoz3;
    TLabel* LPoz4;
    TPanel* PKulkaKlas;
    TImage* Image4;
    TLabel* LPoz5;
    TLabel* LPoz6;
    TLabel* LPoz7;
    TLabel* LPoz8;
    TLabel* LPoz9;
    TLabel* LPoz10;
    TLabel* LMinimize;
    TLabel* LHelp;
    TColor95Button* InnaPlanszaBut;

    TLabel* LGraf(int level) const;  // 1..4
    TLabel* LPoz(int level) const;   // 1..10

private:
    void CreateControls();
    void WireEvents();
    void PreparePictureDefaults();
    void ReportMissingGraphics();
    void DiscoverPacks();
    void ReleasePacks();
    void Status(const std::string& text);
    // A shuffle replay or a classic slide is running; the controls that would change the board
    // under it are ignored until it ends.
    bool BoardBusy() const;

    GameSettings& settings_;
    Platform& platform_;
    const ResourceStore& store_;
    std::unique_ptr<PictureGame> game_;
    PicturePacks packs_;
    TForm1* about_ = nullptr;
    TFGlowne* classic_ = nullptr;
};
