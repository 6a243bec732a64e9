#pragma once
// The classic board window: 48 numbered tiles on a panel over a green picture.
#include "app/GameSettings.h"
#include "gamedata/Platform.h"
#include "images/ResourceStore.h"
#include "toolkit/Forms.h"

class TFGlowne : public TForm {
public:
    TFGlowne(GameSettings& settings, Platform& platform, const ResourceStore& store,
             QWidget* parent = nullptr);
    ~TFGlowne() override;

    // Places the window from the main window's background panel position (its position in the
    // main window's client area, used as screen coordinates) and lays out the solved 7x7 board.
    void OpenClassicBoard(int ptloLeft, int ptloTop);
    void ChangeClassicLevel();
    void NewClassicGame();
    // A shuffle replay or a tile slide is running: level and mode changes must wait.
    bool Busy() const;

    TColor95Button* Tile(int number);  // B1..B48
};
