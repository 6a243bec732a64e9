#pragma once
// Where the main window and its background panel lie, at what zoom the panel is shown and at
// what scale the game's art is drawn there. The game lays the window over the work area itself,
// or, where it cannot learn it (Wayland), asks the desktop to maximise it and keeps the panel
// centred in each size it gives. Whatever form lies inside the window moves with the panel, shown
// or hidden, so each stays at its place on the panel whenever the window's size or the zoom
// changes.
#include <array>

#include "board/Rect.h"

class TForm;
class TPanel;

// The zooms the player may choose: the panel as laid out, and larger steps that draw from the
// 2x art.
inline constexpr std::array<double, 5> kZoomSteps{1.0, 1.25, 1.5, 1.75, 2.0};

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
    // 1.5 or at any zoom, else 1. True when it changed.
    bool UpdateArtScale();
    int ArtScale() const { return artScale_; }

    // The zoom the panel is shown at: the player's, or the largest step that fits the window
    // when "fit the screen" is on or the player's does not fit (a smaller screen).
    double Zoom() const { return zoom_; }
    // Whether the panel at zoom fits in the window.
    bool Fits(double zoom) const;
    // The player's zoom (a step of kZoomSteps) and whether the largest that fits is wanted
    // instead; the zoom shown follows at once. True when the zoom shown changed.
    bool Want(double zoom, bool fitScreen);
    double Wanted() const { return wanted_; }

private:
    double ZoomToShow() const;
    // Shows the zoom the window's size allows; true when it changed.
    bool FollowZoom();
    void CentrePanel();

    TForm& window_;
    TPanel& panel_;
    bool maximized_ = false;
    int artScale_ = 1;
    double zoom_ = 1.0;
    double wanted_ = 1.0;
    bool fitScreen_ = false;
};
