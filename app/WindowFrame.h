#pragma once
// Where the main window and its background panel lie, and at what scale the game's art is drawn
// there. The game lays the window over the work area itself, or, where it cannot learn it
// (Wayland), asks the desktop to maximise it and keeps the panel centred in each size it gives.
// Whatever form lies inside the window moves with the panel, shown or hidden, so each stays at
// its place on the panel whenever the window's size changes.
#include "board/Rect.h"

class TForm;
class TPanel;

class WindowFrame {
public:
    WindowFrame(TForm& window, TPanel& panel) : window_(window), panel_(panel) {}

    // Lays the window over the work area (edges, right and bottom exclusive) and centres the
    // panel.
    void FitToWorkArea(Rect workArea);
    // Asks the desktop to maximise the window; the panel stays centred now and later.
    void AskMaximized();
    // The window's size changed.
    void Resized();
    // The scale of the game's own art on the window's screen: 2 from a device pixel ratio of
    // 1.5, else 1. True when it changed.
    bool UpdateArtScale();
    int ArtScale() const { return artScale_; }

private:
    void CentrePanel();

    TForm& window_;
    TPanel& panel_;
    bool maximized_ = false;
    int artScale_ = 1;
};
